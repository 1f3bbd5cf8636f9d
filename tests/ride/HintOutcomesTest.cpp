#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "ride/LevelTester.h"
#include "ride/StoredLayouts.h"

namespace loopvard {
namespace {

using test::LayoutScene;
using test::StoredLayout;

const std::string GOLDEN = std::string(LOOPVARD_TESTS_DIR) + "/ride/golden/hint_outcomes.txt";

std::string Fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v) == 0.0 ? 0.0 : v);
    return text;
}

// The slot and solution row of the piece a search handed over, if any.
std::string HandedOver(const LevelTester& tester) {
    for (std::size_t s = 0; s < tester.trackIndexList.size(); ++s) {
        const int reference = tester.trackIndexList[s];
        if (reference >= LevelTester::MAX_TRACK_PIECES || tester.solutionList.empty()) {
            continue;
        }
        auto* piece =
            tester.trackTransform->GetChild(reference)->gameObject()->GetComponent<RotateTrack>();
        if (piece == nullptr || !piece->movingToHint) {
            continue;
        }
        // Judge the next search on its own.
        piece->movingToHint = false;
        for (const auto& row : tester.solutionList.front()) {
            if (static_cast<std::size_t>(row[0]) == s) {
                return " slot " + std::to_string(s) + " row " + Fixed(row[1]) + " " + Fixed(row[2]);
            }
        }
    }
    return "";
}

// One search as the hint button runs it: "moved" when it handed over a piece
// that needs a move, "placed" when the piece it handed over stands in place.
std::string Search(LevelTester& tester, bool stationReversed) {
    const bool moved = tester.GiveHint(true, stationReversed);
    const std::string piece = HandedOver(tester);
    const std::string what = moved ? "moved" : piece.empty() ? "nothing" : "placed";
    return what + piece + " steps " + std::to_string(tester.stepsMade);
}

// What the hint button finds on a fresh layout: the search with the station
// as it stands, and when that moves nothing, the reversed one.
std::string HintOutcome() {
    auto* tester = FindInRoot<LevelTester>("RuntimeScripts");
    if (tester == nullptr) {
        return "no solver";
    }
    const std::string forward = "forward " + Search(*tester, false);
    if (forward.rfind("forward moved", 0) == 0) {
        return forward;
    }
    return forward + "; reverse " + Search(*tester, true);
}

std::string AllOutcomes() {
    std::ostringstream out;
    out << "# The hint button's outcome on every stored layout from its start pose:\n"
           "# each search run (forward, then reverse when forward moved nothing), the\n"
           "# piece it handed over (solver slot, the solution row's height and yaw)\n"
           "# and its steps.\n"
           "# Regenerate: LOOPVARD_UPDATE_GOLDEN=1 build/release/tests/loopvard_tests "
           "--gtest_filter='HintOutcomes*'\n";
    for (const catalogue::Layout variants :
         {catalogue::Layout::Default, catalogue::Layout::Alternative}) {
        LayoutScene scene(variants);
        for (const StoredLayout& layout : test::AllStoredLayouts()) {
            if (layout.layout != variants) {
                continue;
            }
            GameManager* session = scene.Build(layout);
            out << layout.Name() << ": " << (session ? HintOutcome() : "not built") << "\n";
        }
    }
    return out.str();
}

TEST(HintOutcomes, EveryStoredLayoutMatchesTheGoldenFile) {
    const std::string outcomes = AllOutcomes();
    if (std::getenv("LOOPVARD_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(GOLDEN, std::ios::binary) << outcomes;
        GTEST_SKIP() << "rewrote " << GOLDEN;
    }
    std::ifstream in(GOLDEN, std::ios::binary);
    ASSERT_TRUE(in) << GOLDEN;
    std::stringstream golden;
    golden << in.rdbuf();
    // Line by line, so that a failure names the layouts that changed.
    std::istringstream want(golden.str());
    std::istringstream got(outcomes);
    std::string a;
    std::string b;
    int differing = 0;
    while (std::getline(want, a) && std::getline(got, b)) {
        if (a != b) {
            ADD_FAILURE() << "golden: " << a << "\nnow:    " << b;
            ++differing;
        }
    }
    if (differing == 0) {
        EXPECT_EQ(outcomes, golden.str()) << "layouts were added or removed";
    }
}

}  // namespace
}  // namespace loopvard
