/*
 * Tests that a coaster saved into a slot is rebuilt when the builder scene opens with that slot. A
 * test builds through button presses or writes the slot data by hand, then Reopen sets the static
 * game values, loads the scene and fetches the scripts again. What must survive is copied into
 * plain values before the save, since the objects of the first scene are gone afterwards, and is
 * compared with the rebuilt scene. The cases cover closed and open tracks, builder states that are
 * changed on loading, and entries that are skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/BuilderFixture.h"
#include "builder/CoasterSlotFile.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

using engine::Vector3;

// A coaster built and saved into a slot, then rebuilt by opening the builder
// scene again with that slot, as loading it from the menu does.
class RebuildTest : public test::BuilderTest {
protected:
    // The slot number is static and outlives the scene, so it is cleared here; otherwise the next
    // test could open its builder with this test's slot.
    void TearDown() override { VolatileGameValues::builderLoadedFromSlot = 0; }

    // builder_seaside.txt's circuit: a hill, a crossing over (0, 0).
    void BuildSeasideCircuit() {
        StartSeasideTrack();
        for (const char* type :
             {"TurnRight", "Straight", "TurnRight", "Straight", "Straight", "Straight", "TurnLeft",
              "TurnLeft", "TrackUp", "Straight", "TurnLeft", "TrackDown", "Straight", "TrackDown",
              "Straight", "TurnRight"}) {
            Press(type);
        }
    }
    void Save(int slot) {
        BuilderSaveLoadMenu* menu = SceneMenu();
        menu->SaveDataToSlot(slot);
        ASSERT_TRUE(CoasterSlotFile::Exists(slot));
    }
    // Looked up on every call, because loading the scene replaces the menu. Reopen does not renew
    // the fixture's saveMenu, so after it the menu must be reached through this method.
    BuilderSaveLoadMenu* SceneMenu() {
        return FindInRoot<BuilderSaveLoadMenu>("BuilderSaveLoadCanvas");
    }
    void Reopen(int slot, int world = 1) {
        // These values have to be set before LoadScene, because the new scene reads them as it
        // starts to decide which world to show and which slot to rebuild.
        VolatileGameValues::currentWorldNumber = world;
        VolatileGameValues::currentLevelNumber = GameManager::BUILDER_LEVEL_NUMBER;
        VolatileGameValues::builderLoadedFromSlot = slot;
        ASSERT_TRUE(engine.scenes().LoadScene("SeasideParkWithPlayer"));
        Run(3);
        // The fixture's pointers still refer to scripts of the previous scene at this point. They
        // must be renewed before a test or a fixture helper uses them.
        engine::GameObject* scripts = FindRootObject("RuntimeScripts");
        builder = scripts->GetComponent<BuildManager>();
        placer = scripts->GetComponent<LevelBuilder>();
        tools = scripts->GetComponent<NatureBuilder>();
        session = scripts->GetComponent<GameManager>();
    }
    // A copy of what is compared about a piece. It holds no pointers, so it stays valid after the
    // scene it was read from is gone.
    struct Piece {
        std::string name;
        Vector3 at;
        float yaw;
        // How many direct children have StraightFlat in their name. A piece that comes back
        // without its nested straight part would match in name, place and yaw, and differ only
        // here.
        int nested;
    };
    std::vector<Piece> Pieces() {
        std::vector<Piece> out;
        for (engine::Transform* p : SceneChild("Track")->children()) {
            int nested = 0;
            for (engine::Transform* c : p->children()) {
                nested += NameContains(c->gameObject(), "StraightFlat") ? 1 : 0;
            }
            out.push_back({p->gameObject()->name(), p->position(), p->eulerAngles().y, nested});
        }
        return out;
    }
    // Pieces are matched by index, so their order must survive too. The size check is fatal and
    // ends the helper before b could be read past its end.
    static void ExpectSamePieces(const std::vector<Piece>& a, const std::vector<Piece>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name) << i;
            EXPECT_LT(Vector3::Distance(a[i].at, b[i].at), 0.01f) << i;
            // DeltaAngle takes the shorter way round, so yaws of 359.995 and 0 count as equal.
            EXPECT_NEAR(engine::Mathf::DeltaAngle(a[i].yaw, b[i].yaw), 0.0f, 0.01f) << i;
            EXPECT_EQ(a[i].nested, b[i].nested) << i;
        }
    }
    std::vector<std::string> History() {
        std::vector<std::string> out;
        for (const BuilderUndoMoveType& r : builder->playerHistoryList) {
            out.push_back(r.moveType);
        }
        return out;
    }
};

TEST_F(RebuildTest, AClosedCoasterWithACrossingAndScenery) {
    OpenBuilder();
    BuildSeasideCircuit();
    // The last press of the circuit closes the loop, and that alone moves the builder into the
    // scenery state.
    ASSERT_EQ(builder->builderState, "PlacingNature");
    Press("Tunnels");
    builder->TrackPressed(SceneChild("Track")->GetChild(2)->gameObject());
    Run(2);
    Press("Trees");
    builder->GroundPressed({2, 0, 2});
    Run(2);
    Press("Rocks");
    Press("Rocks");  // the second rock kind
    builder->GroundPressed({-4, 0, -4});
    Run(60);
    // The tunnel was placed first, so the tree is child 1. It gets a yaw of 135 so that a rebuild
    // which ignored the saved turn would be noticed.
    engine::Transform* tree = SceneChild("TrackNature")->GetChild(1);
    tools->GetSetTreeAngle("Set", tree->gameObject(), {0, 135, 0});
    const std::vector<Piece> before = Pieces();
    const std::vector<std::string> history = History();
    // Names are copied as strings in child order; the items themselves do not survive the reload.
    const std::vector<std::string> names = [this] {
        std::vector<std::string> n;
        for (engine::Transform* item : SceneChild("TrackNature")->children()) {
            n.push_back(item->gameObject()->name());
        }
        return n;
    }();
    const Vector3 target = placer->completeLoopPos;
    Save(6);

    Reopen(6);
    EXPECT_EQ(builder->builderState, "PlacingNature");
    ExpectSamePieces(Pieces(), before);
    EXPECT_EQ(History(), history);
    EXPECT_LT(Vector3::Distance(placer->completeLoopPos, target), 0.001f);
    // Fatal on purpose, since the loop and the tree lookup below go by index.
    ASSERT_EQ(SceneChild("TrackNature")->childCount(), static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(SceneChild("TrackNature")->GetChild(static_cast<int>(i))->gameObject()->name(),
                  names[i]);
    }
    const BuilderUndoMoveType turned =
        tools->GetSetTreeAngle("Get", SceneChild("TrackNature")->GetChild(1)->gameObject(), {});
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turned.currentRotation.y, 135), 0.0f, 0.01f);
    EXPECT_TRUE(tools->natureButtonsXform->gameObject()->activeSelf());
    // Loading makes the slot the active one and counts the coaster as saved, so nothing is
    // reported as changed before the player edits it.
    EXPECT_EQ(SceneMenu()->activeSlotNumber, 6);
    EXPECT_TRUE(SceneMenu()->saveCoasterUpToDate);
}

// An unfinished track must offer the same next pieces and the same closing point as before the
// save, and its history must still work.
TEST_F(RebuildTest, AnOpenTrackComesBackReadyForItsNextPieceAndUndo) {
    OpenBuilder();
    StartSeasideTrack();
    for (const char* type : {"TurnRight", "Straight", "TurnRight"}) {
        Press(type);
    }
    const std::string buttons = Buttons();
    const Vector3 target = placer->completeLoopPos;
    const int pieces = TrackCount();
    Save(2);

    Reopen(2);
    EXPECT_EQ(builder->builderState, "PlacingTrack");
    EXPECT_EQ(Buttons(), buttons);
    EXPECT_LT(Vector3::Distance(placer->completeLoopPos, target), 0.001f);
    // One record for each of the three presses; the pieces laid by StartSeasideTrack add none.
    EXPECT_EQ(History().size(), 3u);
    Undo();
    EXPECT_EQ(TrackCount(), pieces - 1) << "undo reaches back past the save";
    EXPECT_FALSE(SceneMenu()->saveCoasterUpToDate);
}

// Slots written by hand: states the builder does not stop in and entries
// that are skipped.
class HandWrittenSlot : public RebuildTest {
protected:
    // The smallest track these tests need: a straight at the depot's x and z and a turn two units
    // further along. The single history record names the turn's position, so it belongs to the
    // newest piece. The three track lists are read together by index and must stay equally long.
    PlayerCoasterData Coaster(const std::string& state) {
        PlayerCoasterData c;
        c.worldNumber = 1;
        c.builderState = state;
        c.depotPosition = {4, -0.2f, -2};
        c.completeLoopPos = {4, 0.5f, -1};
        c.trackTypeList = {"Straight", "Turn"};
        c.trackPositionList = {{4, 0.3f, -2}, {4, 0.3f, -4}};
        c.trackRotationList = {{0, 0, 0}, {0, 0, 0}};
        c.playerSavedHistoryList = {{"AddTrackRight", {4, 0.3f, -4}, {}}};
        return c;
    }
    void Write(int slot, const PlayerCoasterData& c) {
        ASSERT_TRUE(CoasterSlotFile::Write(slot, CoasterSaveData(c)));
    }
};

// A ride is not resumed. The saved riding state becomes the scenery state, without cars and with
// trackComplete at 0.
TEST_F(HandWrittenSlot, ACoasterSavedMidRideStandsStopped) {
    Open();
    Write(1, Coaster("RidingCoaster"));
    Reopen(1);
    EXPECT_EQ(builder->builderState, "PlacingNature");
    EXPECT_EQ(SceneChild("Cars")->childCount(), 0);
    EXPECT_EQ(session->trackComplete, 0);
}

TEST_F(HandWrittenSlot, APlaceDepotSaveWaitsForTheDepot) {
    Open();
    Write(1, Coaster("PlaceDepot"));
    Reopen(1);
    EXPECT_EQ(builder->builderState, "PlaceDepot");
    // Markers for the depot must be on show again, or the player would have no place to choose.
    EXPECT_GT(CountMarkers(), 0);
}

// A name that is not known is passed over and the rest is still built. When the skipped piece is
// the newest one, there is nothing to attach to, so no piece is offered and the message says so.
TEST_F(HandWrittenSlot, UnknownNamesAreSkippedAndAMissingNewestPieceLeavesOnlyUndo) {
    Open();
    PlayerCoasterData c = Coaster("PlacingTrack");
    c.trackTypeList[1] = "Loop";  // the newest piece, skipped
    // Position and rotation belong to the type at the same index. Rock2 must therefore come back
    // with its own yaw of 30, while Fountain is dropped together with its entries.
    c.natureTypeList = {"Rock2", "Fountain"};
    c.naturePositionList = {{-4, 0, -4}, {-2, 0, -4}};
    c.natureRotationList = {{0, 30, 0}, {0, 0, 0}};
    Write(1, c);
    Reopen(1);
    EXPECT_EQ(TrackCount(), 1);
    ASSERT_EQ(SceneChild("TrackNature")->childCount(), 1);
    engine::Transform* rock = SceneChild("TrackNature")->GetChild(0);
    EXPECT_EQ(BuilderSaveLoadMenu::GetNatureSaveName(rock), "Rock2") << "the second rock kind";
    EXPECT_NEAR(rock->eulerAngles().y, 30, 0.01f);
    EXPECT_EQ(builder->builderState, "PlacingTrack");
    EXPECT_EQ(Buttons(), "-----");
    EXPECT_EQ(builder->currentMessage, "NoTrackOptions");
}

TEST_F(HandWrittenSlot, ASecondWorldCoasterUsesItsOwnTunnelsAndTiles) {
    Open(1, 1, 2);
    PlayerCoasterData c = Coaster("PlacingNature");
    c.worldNumber = 2;
    // The save name is the same for both worlds; the world decides which model is built from it.
    // In world 2 that is one without Short in its name.
    c.natureTypeList = {"StraightTunnelVertical"};
    c.naturePositionList = {{4, 0.3f, -2}};
    c.natureRotationList = {{0, 90, 0}};
    Write(1, c);
    Reopen(1, 2);
    ASSERT_EQ(SceneChild("TrackNature")->childCount(), 1);
    engine::Transform* tunnel = SceneChild("TrackNature")->GetChild(0);
    EXPECT_EQ(tunnel->gameObject()->name().find("Short"), std::string::npos)
        << tunnel->gameObject()->name();
    // The saved yaw must be used as it is, even for a tunnel whose name says vertical, and the
    // model must not bring in a tilt about x.
    EXPECT_NEAR(tunnel->eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(tunnel->eulerAngles().x, 0, 0.01f) << "not tilted";
}

}  // namespace
}  // namespace loopvard
