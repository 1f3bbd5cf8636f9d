/*
 * Runs the level solver over the stored layouts and checks it against independent answers: a
 * station that is really turned, the design tool's proved move counts, and moves counted from the
 * pieces themselves. ForEachLayout builds each layout and passes its session and LevelTester to a
 * visitor. The tester leaves its results in its own fields, so a test copies what it needs before
 * the next search. Hints also leave flags on the pieces, which ClearHints resets between searches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/TrackMotion.h"
#include "ride/LevelTester.h"
#include "ride/StoredLayouts.h"

namespace loopvard {
namespace {

using test::LayoutScene;
using test::StoredLayout;

// Both searches get the same limit, so their step counts and solutions can be compared even when
// the limit cuts them short.
constexpr int SWAP_CHECK_STEPS = 20000;
// Most layouts' full tests end well within this; the few that take longer,
// or hit the game's cap, are left out to keep the suite quick.
constexpr int FULL_TEST_STEPS = 60000;

bool Near(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance(a, b) < LevelTester::SAME_POSITION_DISTANCE;
}

// References from MAX_TRACK_PIECES upwards stand for the nested lower piece of a crossing; smaller
// ones are child indexes of the track.
bool HasCrossing(const LevelTester& tester) {
    for (int reference : tester.trackIndexList) {
        if (reference >= LevelTester::MAX_TRACK_PIECES) {
            return true;
        }
    }
    return false;
}

void ClearHints(GameManager& session) {
    for (RotateTrack* piece :
         session.GetTrackTransform()->gameObject()->GetComponentsInChildren<RotateTrack>(true)) {
        piece->movingToHint = false;
        piece->showNextMove = false;
    }
}

// Visits every stored layout built at its start pose in its world scene,
// until the visit answers false.
template <class Visit>
void ForEachLayout(Visit visit) {
    // The variant is the outer loop because one LayoutScene serves all layouts of its variant.
    for (const catalogue::Layout variants :
         {catalogue::Layout::Default, catalogue::Layout::Alternative}) {
        LayoutScene scene(variants);
        for (const StoredLayout& layout : test::AllStoredLayouts()) {
            if (layout.layout != variants) {
                continue;
            }
            GameManager* session = scene.Build(layout);
            auto* tester = FindInRoot<LevelTester>("RuntimeScripts");
            // A layout that cannot be built is passed over without a failure here;
            // StationHalfTurnIsItsEndsSwapped notices it by comparing its count of visits with the
            // number of stored layouts.
            if (session == nullptr || tester == nullptr) {
                continue;
            }
            SCOPED_TRACE(layout.Name());
            if (!visit(layout, *session, *tester)) {
                return;
            }
        }
    }
}

// The reverse hint search swaps the station's ends instead of turning it:
// on every layout a half turn of the station swaps exactly its ends, so
// both searches see the same pieces and agree step for step.
TEST(LevelTesterCatalogue, StationHalfTurnIsItsEndsSwapped) {
    int layouts = 0;
    ForEachLayout([&layouts](const StoredLayout&, GameManager& session, LevelTester& tester) {
        ++layouts;
        engine::Transform* station = tester.GetFirstTrack()->transform();
        tester.GiveHint(true, true, SWAP_CHECK_STEPS);
        // Copied now, because the second GiveHint overwrites these fields.
        const int swappedSteps = tester.stepsMade;
        const auto swappedSolutions = tester.solutionList;
        const engine::Vector3 start = tester.startPositionList[0];
        const engine::Vector3 end = tester.endPositionList[0];
        const engine::Vector3 at = station->position();
        ClearHints(session);

        station->Rotate(engine::Vector3{0.0f, 180.0f, 0.0f});
        tester.GiveHint(true, false, SWAP_CHECK_STEPS);
        // Turned back before the checks. The position lists still hold what the search recorded
        // while the station was turned.
        station->Rotate(engine::Vector3{0.0f, -180.0f, 0.0f});
        ClearHints(session);
        EXPECT_TRUE(Near(tester.startPositionList[0], start));
        EXPECT_TRUE(Near(tester.endPositionList[0], end));
        EXPECT_TRUE(Near(station->position(), at));
        EXPECT_EQ(tester.stepsMade, swappedSteps);
        EXPECT_EQ(tester.solutionList, swappedSolutions);
        return true;
    });
    EXPECT_EQ(layouts, static_cast<int>(test::AllStoredLayouts().size()));
}

// "level 3 default: circuits 1, fewest moves 19, ..." from the design tool.
std::map<std::string, int> ProvedFewestMoves(const std::string& table, bool heights) {
    // The tool is run as a child process, and --heights makes it count height moves as well,
    // matching testLevelWithHeight in the full test.
    const std::string command = std::string(LOOPVARD_LEVELDESIGN) + " prove " + LOOPVARD_TESTS_DIR +
                                "/../content/levels/" + table + ".txt" +
                                (heights ? " --heights" : "");
    std::map<std::string, int> fewest;
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    if (!out) {
        return fewest;
    }
    char line[256];
    while (std::fgets(line, sizeof line, out.get()) != nullptr) {
        int level = 0;
        char layout[32] = {};
        int circuits = 0;
        int moves = 0;
        // A line counts only if all four fields are read, so other output is skipped. The letter
        // set stops at the colon, and the width of 31 leaves room for the terminator in layout.
        if (std::sscanf(line, "level %d %31[a-z]: circuits %d, fewest moves %d", &level, layout,
                        &circuits, &moves) == 4) {
            // The key must be spelled like StoredLayout::Name(), which is what the lookups use.
            // The sample line above gives the table's name followed by "3 default", with the value
            // 19.
            fewest[table + " " + std::to_string(level) + " " + layout] = moves;
        }
    }
    return fewest;
}

TEST(LevelTesterCatalogue, FullTestFindsTheProvedFewestMoves) {
    std::map<std::string, int> proved;
    for (const StoredLayout& layout : test::AllStoredLayouts()) {
        // One run of the tool covers a whole table, so it is started only for a name not yet
        // known. merge keeps entries that are already there.
        if (proved.count(layout.Name()) == 0) {
            proved.merge(ProvedFewestMoves(layout.table, layout.difficulty > 1));
        }
    }
    ASSERT_FALSE(proved.empty());
    int compared = 0;
    ForEachLayout([&](const StoredLayout& layout, GameManager& session, LevelTester& tester) {
        // TestLevel is given only a step limit, so the kind of run is set through these fields
        // beforehand.
        tester.givingHint = false;
        tester.gettingNextMove = false;
        tester.testLevelWithHeight = layout.difficulty > 1;
        tester.TestLevel(FULL_TEST_STEPS);
        // Stops whatever routines the test started, so that none runs on into the next layout.
        session.StopAllRoutines();
        tester.StopAllRoutines();
        const auto it = proved.find(layout.Name());
        // Left out are layouts with a crossing, runs that went past the limit and may not have
        // reached their minimum, runs without a solution, and layouts the tool gave no number for.
        if (HasCrossing(tester) || tester.stepsMade > FULL_TEST_STEPS ||
            !tester.testSolutionFound || it == proved.end()) {
            return true;
        }
        ++compared;
        EXPECT_EQ(tester.minSteps, it->second);
        return true;
    });
    // Without this the test would pass even if every layout had been left out.
    EXPECT_GT(compared, 0);
}

// Slots after a crossing run ahead of the child indexes; a hint names its
// piece by slot, and the piece takes that slot's row.
TEST(LevelTesterCatalogue, CrossingSlotsRunAheadOfChildIndexes) {
    bool seen = false;
    ForEachLayout([&seen](const StoredLayout&, GameManager& session, LevelTester& tester) {
        const bool hinted = tester.GiveHint(true);
        if (!HasCrossing(tester) || !hinted) {
            ClearHints(session);
            return true;
        }
        seen = true;
        int nested = 0;
        for (std::size_t s = 0; s < tester.trackIndexList.size(); ++s) {
            const int reference = tester.trackIndexList[s];
            if (reference >= LevelTester::MAX_TRACK_PIECES) {
                ++nested;
                // A nested piece takes the slot right after its upper piece. If child 2 is the
                // first crossing, slot 2 holds 2, slot 3 holds 2 + MAX_TRACK_PIECES + 1, and slot
                // 4 holds child 3, which is 4 minus one nested slot.
                EXPECT_EQ(tester.trackIndexList[s - 1] + LevelTester::MAX_TRACK_PIECES + 1,
                          reference);
            } else {
                EXPECT_EQ(reference, static_cast<int>(s) - nested);
            }
        }
        EXPECT_GT(nested, 0);
        // The moves count the top-level rows only: a nested row, and the
        // crossing piece it stands for, cost nothing.
        int moves = 0;
        for (const auto& row : tester.solutionList.front()) {
            const int reference = tester.trackIndexList[static_cast<std::size_t>(row[0])];
            if (reference >= LevelTester::MAX_TRACK_PIECES) {
                continue;
            }
            const engine::Transform* piece = session.GetTrackTransform()->GetChild(reference);
            // A row holds slot, height and yaw. Adding 720 keeps the difference positive, since
            // fmod keeps the sign of its argument. A piece at 90 with a target of 0 gives 810,
            // then 90, so one move; a piece at 0 with a target of 90 gives 630, then 270, so
            // three. The % 4 below turns a rounded full turn into no move.
            const float turn = std::fmod(piece->eulerAngles().y - row[2] + 720.0f, 360.0f);
            moves += static_cast<int>(std::lround(turn / 90.0f)) % 4 +
                     static_cast<int>(std::lround(std::abs(piece->position().y - row[1])));
        }
        EXPECT_EQ(tester.minSteps, moves);
        for (const auto& row : tester.solutionList.front()) {
            const auto slot = static_cast<std::size_t>(row[0]);
            const int reference = tester.trackIndexList[slot];
            if (reference >= LevelTester::MAX_TRACK_PIECES) {
                continue;
            }
            auto* piece = session.GetTrackTransform()
                              ->GetChild(reference)
                              ->gameObject()
                              ->GetComponent<RotateTrack>();
            // Only a piece the hint has set moving has targets to compare; the other rows are
            // passed over.
            if (piece != nullptr && piece->movingToHint) {
                EXPECT_FLOAT_EQ(piece->hintTargetRotation, TrackMotion::HintYaw(row[2]));
                EXPECT_FLOAT_EQ(piece->hintTargetHeight, row[1]);
            }
        }
        ClearHints(session);
        // One hinted layout with a crossing is enough, so the walk ends here.
        return false;
    });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace loopvard
