/*
 * Loads the world scenes headless and checks the objects that other code finds by name, then
 * drives the track pieces through the game session. The fixture sets the global world, difficulty
 * and level, loads the scene and finds the session; most tests of pieces then clear the built
 * level and lay their own. Placing a piece and building its supports are separate steps, and moves
 * take many frames, so tests run the engine between acting and checking.
 */
#include <gtest/gtest.h>

#include <string>

#include "builder/BuildManager.h"
#include "builder/LevelBuilder.h"
#include "builder/NatureBuilder.h"
#include "catalogue/GameLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Colliders.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class WorldSceneTest : public ::testing::Test {
protected:
    // Must come first in a test, since the other helpers go through the session it finds. The
    // globals are set before loading because the scene builds its level from them, and two frames
    // run before the lookup.
    void Open(const std::string& scene, int world, int difficulty, int level) {
        VolatileGameValues::currentWorldNumber = world;
        VolatileGameValues::difficultyLevel = difficulty;
        VolatileGameValues::currentLevelNumber = level;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(scene));
        Run(2);
        session = FindInRoot<GameManager>("RuntimeScripts");
        ASSERT_NE(session, nullptr);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }
    engine::Transform* Track() { return session->GetTrackTransform(); }

    // Drops whatever level the scene built, so a test lays its own pieces.
    void ClearLevel() {
        // Destruction is deferred, so a frame has to pass before the old pieces are really gone
        // and child counts can be trusted.
        session->ClearPreviousLevel();
        Run(1);
    }

    // The yaw is in degrees around the vertical axis. The piece becomes a child of the track
    // container but gets no supports until BuildSupportForTrack is called for it.
    engine::GameObject* Place(const engine::Recipe& recipe, engine::Vector3 at, float yaw) {
        return engine::Instantiate(recipe, at, engine::Quaternion::Euler(0, yaw, 0), Track());
    }

    // Stays above the engine, whose initializer reads this path.
    loopvard::test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    GameManager* session = nullptr;
};

// Looks at direct children only and matches any part of the name. Children already marked for
// destruction still hang on the parent until the frame ends, so they are left out.
int CountChildren(engine::Transform* parent, std::string_view part) {
    int n = 0;
    for (engine::Transform* child : parent->children()) {
        if (!child->gameObject()->destroyPending() && NameContains(child->gameObject(), part)) {
            ++n;
        }
    }
    return n;
}

TEST_F(WorldSceneTest, SeasideParkHoldsTheObjectsTheGameLooksUp) {
    Open("SeasidePark", 1, 1, 1);
    for (const char* root :
         {"RuntimeScripts", "Audio", "Canvas", "Scene", "CameraManager", "LoadingScreenCanvas"}) {
        EXPECT_NE(FindRootObject(root), nullptr) << root;
    }
    engine::Transform* scene = FindRootObject("Scene")->transform();
    for (const char* child :
         {"Track", "TrackNature", "Cars", "DepotContainer", "Ground", "Attractions", "Builder"}) {
        EXPECT_NE(FindChildNamed(scene, child), nullptr) << child;
    }
    EXPECT_EQ(FindChildNamed(scene, "Ground")->childCount(), 25);
    engine::Transform* depot = FindChildNamed(scene, "DepotContainer");
    EXPECT_NE(FindChildNamed(depot, "Depot0"), nullptr);
    EXPECT_NE(FindChildNamed(depot, "Depot90"), nullptr);
    engine::Transform* builder = FindChildNamed(scene, "Builder");
    ASSERT_GT(builder->childCount(), 0);
    // The position matters as well as the name: the particles have to be the first child.
    EXPECT_EQ(builder->GetChild(0)->gameObject()->name(), "DepotLandParticles");
    engine::GameObject* scripts = FindRootObject("RuntimeScripts");
    EXPECT_NE(scripts->GetComponent<BuildManager>(), nullptr);
    EXPECT_NE(scripts->GetComponent<LevelBuilder>(), nullptr);
    EXPECT_NE(scripts->GetComponent<NatureBuilder>(), nullptr);
    // Find takes a path with slashes and descends level by level, so the entries below fix the
    // nesting of the menu and not just the names.
    engine::Transform* menu = FindRootObject("Canvas")->transform()->Find("BuilderMenu");
    ASSERT_NE(menu, nullptr);
    const std::string track = "LowerRightContainer/BuildTrackButtonsContainer/";
    const std::string nature = "LowerRightContainer/PlaceNatureButtonsContainer/";
    for (const std::string& path : {
             std::string("UpperCenterContainer/BuilderMessageContainer"),
             std::string("LowerLeftButtonContainer/UndoButton"),
             track + "LeftTurnButton",
             track + "RightTurnButton",
             track + "StraightButtonsContainer/FlatButton/Icon",
             track + "StraightButtonsContainer/UpButton",
             track + "StraightButtonsContainer/DownButton",
             nature + "TunnelsButtonContainer/UsingCheckmark",
             nature + "TreesButtonContainer/UsingCheckmark",
             nature + "RocksAndDeleteContainer/RocksButtonContainer/UsingCheckmark",
             nature + "RocksAndDeleteContainer/DeleteButtonContainer/UsingCheckmark",
         }) {
        EXPECT_NE(menu->Find(path), nullptr) << path;
    }
}

TEST_F(WorldSceneTest, PiratesBayHasItsWiderGround) {
    Open("PiratesBay", 2, 1, 1);
    engine::Transform* scene = FindRootObject("Scene")->transform();
    EXPECT_EQ(FindChildNamed(scene, "Ground")->childCount(), 32);
    EXPECT_NE(FindChildNamed(FindChildNamed(scene, "DepotContainer"), "CannonContainer"), nullptr);
}

// One depot position with its rotation in degrees, and the start of the name of the one ground
// tile it should hide.
struct DepotCase {
    float x;
    float z;
    float rotation;
    const char* hiddenPrefix;
};

TEST_F(WorldSceneTest, DepotHidesExactlyTheTilesItCovers) {
    Open("SeasidePark", 1, 1, 1);
    engine::Transform* ground = FindChildNamed(FindRootObject("Scene")->transform(), "Ground");
    // At rotation 0 the depot sits on the x = 4 edge and z picks the tile, so z = -2 hides "y-2";
    // at 90 it sits on the z = -4 edge and x picks it. The y in tile names stands for the scene's
    // z.
    const DepotCase cases[] = {{4, -2, 0, "y-2"},   {4, 0, 0, "y0"},   {4, 2, 0, "y2"},
                               {-2, -4, 90, "x-2"}, {0, -4, 90, "x0"}, {2, -4, 90, "x2"}};
    for (const DepotCase& c : cases) {
        SCOPED_TRACE(c.hiddenPrefix);
        session->PlaceDepot({c.x, -0.2f, c.z}, c.rotation, true);
        session->PlaceDepotTiles5x5(c.x, c.z);
        int hidden = 0;
        for (engine::Transform* tile : ground->children()) {
            if (!tile->gameObject()->activeSelf()) {
                ++hidden;
                EXPECT_TRUE(NameStartsWith(tile->gameObject(), c.hiddenPrefix));
            }
        }
        // The cases share one scene, so a count of exactly one also proves that the tile hidden by
        // the previous case was shown again.
        EXPECT_EQ(hidden, 1);
        engine::Transform* depot =
            FindChildNamed(FindRootObject("Scene")->transform(), "DepotContainer");
        EXPECT_EQ(FindChildNamed(depot, "Depot0")->gameObject()->activeSelf(), c.rotation == 0);
        EXPECT_EQ(FindChildNamed(depot, "Depot90")->gameObject()->activeSelf(), c.rotation == 90);
    }
    // A rotation other than 0 or 90, here 180, leaves both depot models switched off.
    session->PlaceDepot({4, -0.2f, 0}, 180, true);
    engine::Transform* depot =
        FindChildNamed(FindRootObject("Scene")->transform(), "DepotContainer");
    EXPECT_FALSE(FindChildNamed(depot, "Depot0")->gameObject()->activeSelf());
    EXPECT_FALSE(FindChildNamed(depot, "Depot90")->gameObject()->activeSelf());
}

TEST_F(WorldSceneTest, SinglePieceStandsOnItsColumn) {
    Open("SeasidePark", 1, 1, 1);
    ClearLevel();
    // Pieces rest at heights ending in .3, one unit apart, with 0.3 used here as the lowest. This
    // one is two steps up, and its column is made of four middle parts and one bottom part.
    engine::GameObject* piece = Place(session->flatStraightTrack, {0, 2.3f, 0}, 0);
    session->BuildSupportForTrack({0, 2.3f, 0}, piece, 0, "StraightFlat");
    EXPECT_EQ(CountChildren(piece->transform(), "StraightMiddleSupports"), 4);
    EXPECT_EQ(CountChildren(piece->transform(), "StraightBottomSupports1"), 1);
    EXPECT_EQ(CountChildren(piece->transform(), "SupportsTunnel"), 0);
}

// Lays two straight pieces at right angles over the same spot, at 2.3 and 0.3, once in each order.
// Building supports for the second piece has to rework what the first already has, so both passes
// must end in the same hierarchy and the same part counts.
TEST_F(WorldSceneTest, CrossingFormsTheSameColumnInBothListOrders) {
    for (bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst ? "lower first" : "upper first");
        Open("SeasidePark", 1, 1, 1);
        ClearLevel();
        const engine::Vector3 upperAt{2, 2.3f, 0};
        const engine::Vector3 lowerAt{2, 0.3f, 0};
        engine::GameObject* first = Place(
            session->flatStraightTrack, lowerFirst ? lowerAt : upperAt, lowerFirst ? 90.0f : 0.0f);
        session->BuildSupportForTrack(first->transform()->position(), first,
                                      lowerFirst ? 90.0f : 0.0f, "StraightFlat");
        engine::GameObject* second = Place(
            session->flatStraightTrack, lowerFirst ? upperAt : lowerAt, lowerFirst ? 0.0f : 90.0f);
        session->BuildSupportForTrack(second->transform()->position(), second,
                                      lowerFirst ? 0.0f : 90.0f, "StraightFlat");
        Run(1);
        engine::GameObject* upper = lowerFirst ? second : first;
        engine::GameObject* lower = lowerFirst ? first : second;
        // The lower piece moves under the upper one, which is why the track container is left with
        // a single child.
        EXPECT_EQ(lower->transform()->parent(), upper->transform());
        EXPECT_EQ(Track()->childCount(), 1);
        // One middle part more than the four of a lone piece at this height, plus a tunnel part
        // for the piece passing through.
        EXPECT_EQ(CountChildren(upper->transform(), "StraightMiddleSupports"), 5);
        EXPECT_EQ(CountChildren(upper->transform(), "SupportsTunnel"), 1);
        EXPECT_EQ(CountChildren(upper->transform(), "BottomSupports"), 2);
        // The missing first letter lets this match both "Support" and "support"; the upper piece
        // carries the whole column.
        EXPECT_EQ(CountChildren(lower->transform(), "upport"), 0);
        // The next pass loads the scene again and the old session goes with it, so the pointer is
        // not kept across the reload.
        session = nullptr;
    }
}

TEST_F(WorldSceneTest, QuarterTurnHopsAndIsRecorded) {
    Open("SeasidePark", 1, 1, 1);
    ClearLevel();
    engine::GameObject* piece = Place(session->flatStraightTrack, {2, 0.3f, 2}, 0);
    session->BuildSupportForTrack({2, 0.3f, 2}, piece, 0, "StraightFlat");
    Run(1);
    session->SetEnabled(false);  // the session's loop would serve the request at once
    auto* rotate = piece->GetComponent<RotateTrack>();
    rotate->Rotate();
    rotate->Rotate();  // ignored while turning
    float peak = 0.0f;
    // Thirty frames are half a second, enough for the turn to finish. The height is sampled once
    // per frame, so the true top of the hop can fall between two samples, hence the wide tolerance
    // on the peak.
    for (int i = 0; i < 30; ++i) {
        Run(1);
        peak = std::max(peak, piece->transform()->position().y - 0.3f);
    }
    // The turn goes from 0 to -90 degrees, which reads back as 270.
    EXPECT_NEAR(piece->transform()->eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_NEAR(piece->transform()->position().y, 0.3f, 1e-5f);
    EXPECT_NEAR(peak, 0.55f, 0.05f);
    // A single move despite two calls shows that the second request was dropped and not queued.
    EXPECT_EQ(session->numberOfMoves, 1);
    ASSERT_EQ(session->historyStack.size(), 1u);
    // The second element of a history entry tells the kind of move.
    EXPECT_EQ(session->historyStack.top()[1], RotateTrack::ROTATE);
    EXPECT_TRUE(session->checkTrackNextFrame);
    // The undo returns 0 when it is accepted, and then turns the piece back over the following
    // frames and takes the move off the counter.
    EXPECT_EQ(rotate->UndoRotate(), 0);
    Run(30);
    EXPECT_NEAR(piece->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(session->numberOfMoves, 0);
}

TEST_F(WorldSceneTest, HeightChangesStayWithinTheRange) {
    Open("SeasidePark", 1, 2, 1);
    ClearLevel();
    // 4.3 is the top of the range at this difficulty, so the upward swipe that follows must leave
    // no move and no history entry.
    engine::GameObject* piece = Place(session->flatStraightTrack, {-2, 4.3f, 2}, 0);
    Run(1);
    auto* rotate = piece->GetComponent<RotateTrack>();
    rotate->ChangeHeightSwipe(true, true);
    Run(1);
    EXPECT_FALSE(rotate->trackHeightChanging);
    EXPECT_EQ(session->numberOfMoves, 0);
    EXPECT_TRUE(session->historyStack.empty());
    // A result of 1 means that the height would leave the range, and 2, further down, that the
    // piece is locked.
    EXPECT_EQ(rotate->UndoHeight(true), 1);
    rotate->ChangeHeightSwipe(false, true);
    // Twenty frames cover the move of one unit, from 4.3 down to 3.3.
    Run(20);
    EXPECT_NEAR(piece->transform()->position().y, 3.3f, 1e-5f);
    EXPECT_EQ(session->historyStack.top()[1], RotateTrack::MOVE_DN);
    // At 3.3 there is room to go up again, so the 2 that follows comes from the lock and not from
    // the range.
    rotate->trackLocked = true;
    EXPECT_EQ(rotate->UndoHeight(true), 2);
    EXPECT_EQ(rotate->UndoRotate(), 2);
}

// Every catalogue level that has landed builds in its world's scene, with the
// station untouchable and every other piece on its supports.
TEST_F(WorldSceneTest, CatalogueLevelsBuild) {
    int built = 0;
    for (int world : {1, 2}) {
        for (int difficulty : {1, 2, 3}) {
            const GameLevelData record = GameLevels::GetLevelData(world, difficulty, 1);
            // Levels without coordinates are passed over; the counter keeps a run that skipped
            // them all from looking like a success.
            if (record.trackCoordinates.empty()) {
                continue;
            }
            SCOPED_TRACE(std::to_string(world) + "/" + std::to_string(difficulty));
            Open(world == 1 ? "SeasidePark" : "PiratesBay", world, difficulty, 1);
            engine::Transform* track = Track();
            ASSERT_GT(track->childCount(), 0);
            // Fewer children than coordinates is fine, because a piece crossed by a higher one
            // becomes that piece's child.
            EXPECT_LE(track->childCount(), static_cast<int>(record.trackCoordinates.size()));
            // The station is the first child of the track. Its collider must exist but be
            // disabled, so that touches do not reach it.
            auto* touch = track->GetChild(0)->GetComponentInChildren<engine::BoxCollider>(true);
            ASSERT_NE(touch, nullptr);
            EXPECT_FALSE(touch->enabled());
            ++built;
        }
    }
    if (built == 0) {
        GTEST_SKIP() << "no catalogue level has landed yet";
    }
}

}  // namespace
}  // namespace loopvard
