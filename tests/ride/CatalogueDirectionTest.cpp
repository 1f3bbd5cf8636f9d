/*
 * Checks that the circuit leaves the station the way the level records list it. For each level a
 * search finds a solved pose, the session builds the level, the pieces are moved into that pose,
 * and a test car walks the track, first through its own completeness check and then one hop at a
 * time. A separate test loads a crash-course record and follows its waiting car onto the hill.
 * World, difficulty and level reach the scene through static values, so they must be set before it
 * loads; world and level are put back to zero afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/GameLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/SolvedPoseSearch.h"
#include "ride/VehicleMovement.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Positions closer than this count as the same place, which leaves room for rounding in the
// transforms.
constexpr float SAME = 0.05f;

// One row for each world and difficulty. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct Table {
    const char* name;
    const char* scene;
    int world;
    int difficulty;
    int levels;
    // The table states that the circuit's first hill climbs.
    bool firstHillClimbs;
    // Levels whose list starts at the station's exit.
    bool (*listedFromExit)(int level);
};

// For tables in which no level needs to be left out.
bool Every(int) {
    return true;
}
// Medium 22 and 23 list their circuit from the station's other side.
bool SeasideMediumListing(int level) {
    // A listing that starts elsewhere has no reason to put piece 1 next to the exit, so the test
    // skips these levels.
    return level != 22 && level != 23;
}
// Easy 2, 3, 5 and 6 place their pieces at stated indices.
bool SeasideEasyListing(int level) {
    return level != 2 && level != 3 && level != 5 && level != 6;
}

const Table TABLES[] = {
    {"SeasideEasy", "SeasidePark", 1, 1, 72, false, SeasideEasyListing},
    {"SeasideMedium", "SeasidePark", 1, 2, 48, false, SeasideMediumListing},
    {"SeasideHard", "SeasidePark", 1, 3, 24, false, Every},
    {"PiratesEasy", "PiratesBay", 2, 1, 48, true, Every},
    {"PiratesMedium", "PiratesBay", 2, 2, 24, false, Every},
    {"PiratesHard", "PiratesBay", 2, 3, 24, false, Every},
};

// Every catalogue level of a table built by its world scene's level session,
// its pieces put in a solved pose, and walked by the test car from the station.
class CatalogueDirectionTest : public ::testing::TestWithParam<Table> {
protected:
    void SetUp() override {
        VolatileGameValues::currentWorldNumber = GetParam().world;
        VolatileGameValues::difficultyLevel = GetParam().difficulty;
        // Only gives the scene a first level to load; Build replaces it with the level under test.
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(GetParam().scene));
        Run(2);
        session = FindInRoot<GameManager>("RuntimeScripts");
        ASSERT_NE(session, nullptr);
        cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
    }
    // The values are static and outlive the fixture, so they would carry over into the next test
    // in the same process.
    void TearDown() override {
        VolatileGameValues::currentWorldNumber = 0;
        VolatileGameValues::currentLevelNumber = 0;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }

    void Build(int level) {
        session->ClearPreviousLevel();
        // A frame passes between clearing and building, and another after building, so that the
        // pieces are looked up only once the change of level has settled.
        Run(1);
        session->currentDifficultyLevel = GetParam().difficulty;
        session->currentLevelNumber = level;
        session->BuildLevel();
        Run(1);
    }

    // The piece object of each record entry: a crossing's lower piece hangs
    // under its upper piece, so entries are found by where they stand.
    std::vector<engine::Transform*> PiecesOf(const GameLevelData& record) const {
        // An entry left null has no piece standing at its coordinates, and the caller asserts
        // against that. Call this before the pieces are posed, since it compares their positions
        // with the record's.
        std::vector<engine::Transform*> pieces(record.trackCoordinates.size(), nullptr);
        for (RotateTrack* piece :
             session->GetTrackTransform()->gameObject()->GetComponentsInChildren<RotateTrack>()) {
            const engine::Vector3 at = piece->transform()->position();
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // The distance includes height, which tells apart the two pieces of a crossing
                // that share a cell.
                if (engine::Vector3::Distance(at, record.trackCoordinates[i]) < SAME) {
                    pieces[i] = piece->transform();
                }
            }
        }
        return pieces;
    }

    // Declared before the engine because the engine's options take its path. Members are destroyed
    // in reverse order, so the engine is gone before the directory.
    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    GameManager* session = nullptr;
    engine::Transform* cars = nullptr;
};

std::string CellOf(const engine::Transform* piece) {
    return "(" + std::to_string(piece->position().x) + ", " + std::to_string(piece->position().z) +
           ")";
}

// Leaves height out, so pieces at different heights in one column count as the same cell.
bool SameCell(const engine::Transform* a, const engine::Transform* b) {
    return std::abs(a->position().x - b->position().x) < SAME &&
           std::abs(a->position().z - b->position().z) < SAME;
}

TEST_P(CatalogueDirectionTest, TheCircuitLeavesTheStationTowardPieceOne) {
    const Table& table = GetParam();
    // Counts the levels really walked, so a table whose levels were all skipped fails at the end.
    int checked = 0;
    for (int level = 1; level <= table.levels; ++level) {
        const GameLevelData record = GameLevels::GetLevelData(table.world, table.difficulty, level);
        // Piece 1 must exist to be compared with, and the crash course has its own test below.
        if (record.trackCoordinates.size() < 2 || record.levelType == "CrashCourse" ||
            !table.listedFromExit(level)) {
            continue;
        }
        SCOPED_TRACE(std::string(table.name) + " level " + std::to_string(level));
        // The search may change heights only above difficulty 1; easy levels have to be solved by
        // turning pieces alone.
        const auto solved = test::FindSolvedPose(record, {.heightMoves = table.difficulty > 1});
        ASSERT_TRUE(solved.has_value());
        Build(level);
        const std::vector<engine::Transform*> pieces = PiecesOf(record);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_NE(pieces[i], nullptr) << "piece " << i;
        }
        // Upper pieces first: a lower piece moves with the piece it hangs under.
        for (bool nested : {false, true}) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // A piece is nested when its parent is not the track itself. The first pass skips
                // nested pieces and the second skips all others, so each piece is posed once.
                if ((pieces[i]->parent() != session->GetTrackTransform()) != nested) {
                    continue;
                }
                const engine::Vector3 at = pieces[i]->position();
                pieces[i]->SetPosition({at.x, solved->height[i], at.z});
                pieces[i]->SetEulerAngles({0, solved->yaw[i], 0});
            }
        }
        Run(1);  // the curves read their moved points

        engine::GameObject* car =
            engine::Instantiate(session->rideVehicle1Prefab, engine::Vector3::zero(),
                                engine::Quaternion::identity(), cars);
        auto* walker = car->GetComponent<VehicleMovement>();
        // A result above zero means the walk got round and closed the circuit.
        EXPECT_GT(walker->IsTrackComplete(), 0);

        // The same walk again, hop by hop.
        walker->trackPieces.clear();
        // The walk above has used this car already, so its list of pieces is emptied, checking is
        // switched on again and the start is looked up afresh before the first hop.
        walker->checkingTrack = true;
        walker->FindStartReferences();
        bool hillSeen = false;
        for (int hop = 1; hop <= VehicleMovement::maxTestHops && !hillSeen; ++hop) {
            // Each hop moves the car to the end of its current piece and searches there for the
            // next one.
            walker->transform()->SetPosition(walker->currentTrackEndPosition);
            ASSERT_TRUE(walker->FindNextTrackPiece(walker->currentTrackEndPosition));
            const engine::GameObject* entered = walker->GetLastTrackXform();
            if (hop == 1) {
                EXPECT_TRUE(SameCell(entered->transform(), pieces[1]))
                    << "first piece after the station stands at " << CellOf(entered->transform())
                    << ", piece 1 at " << CellOf(pieces[1]);
                // Without a claim about the first hill, the first hop settles the level.
                if (!table.firstHillClimbs) {
                    break;
                }
            }
            if (entered->name().find("Hill") != std::string::npos) {
                hillSeen = true;
                // The half-unit margin keeps a nearly flat piece from passing as a climb.
                EXPECT_GT(walker->bezierCurve->D.y, walker->bezierCurve->A.y + 0.5f)
                    << "the first hill at " << CellOf(entered->transform()) << " descends";
            }
        }
        // Where a climb is claimed, a circuit on which no hill turned up within maxTestHops fails
        // too.
        EXPECT_TRUE(hillSeen || !table.firstHillClimbs);
        // Each level makes its own car, so this one is removed before the next is built.
        engine::Destroy(car);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The crash-course record's spawner stands at the top height facing the high
// end of a hill: its car, once tapped, runs down the hill.
TEST(CrashCourseDirectionTest, TheSpawnersCarRunsOntoTheHillAhead) {
    VolatileGameValues::currentWorldNumber = 1;
    VolatileGameValues::difficultyLevel = 2;
    // Lies beyond the 48 medium levels of the table, so the parameterised test does not reach it.
    VolatileGameValues::currentLevelNumber = 97;
    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    scenes::RegisterWorldScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene("SeasidePark"));
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    };
    run(3);
    // Cleared as soon as the scene has loaded, because a failed assertion below returns from the
    // test at once.
    VolatileGameValues::currentWorldNumber = 0;
    VolatileGameValues::currentLevelNumber = 0;
    auto* session = FindInRoot<GameManager>("RuntimeScripts");
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->gameLevelData.levelType, "CrashCourse");
    engine::Transform* track = session->GetTrackTransform();
    engine::Transform* cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
    ASSERT_EQ(cars->childCount(), 1) << "the spawner's car waits";
    auto* car = cars->GetChild(0)->gameObject()->GetComponent<VehicleMovement>();
    ASSERT_EQ(car->GetLastTrackXform(), track->GetChild(0)->gameObject());
    car->CarPressed();
    // Stops when the car changes piece, or after a second if it never does; the checks below then
    // fail.
    for (int frame = 0; frame < 60 && car->GetLastTrackXform() == track->GetChild(0)->gameObject();
         ++frame) {
        run(1);
    }
    EXPECT_FALSE(car->carInFlight);
    EXPECT_EQ(car->GetLastTrackXform(), track->GetChild(2)->gameObject());
    EXPECT_LT(car->bezierCurve->D.y, car->bezierCurve->A.y - 3.0f) << "down the hill";
}

// Makes one test for each row, named after it, so a failure shows its world and difficulty.
INSTANTIATE_TEST_SUITE_P(Tables, CatalogueDirectionTest, ::testing::ValuesIn(TABLES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace loopvard
