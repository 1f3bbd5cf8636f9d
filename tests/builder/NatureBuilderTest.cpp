/*
 * Tests the scenery half of the coaster builder: choosing tools, planting trees and rocks on the
 * ground, covering pieces with tunnels, deleting items and turning a tree by holding it.
 * OpenScenery brings the builder into the scenery state, after which a test picks a tool through
 * tools and sends presses to builder, in one test as real touch input and otherwise by calling the
 * handlers. Results are read from the children of TrackNature, the newest record in
 * playerHistoryList and the current message. Items are found by child index, so the order of
 * placing matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "builder/BuilderFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "menus/MessageMenuManager.h"

namespace loopvard {
namespace {

using engine::Vector3;

class NatureBuilderTest : public test::BuilderTest {
protected:
    // The scenery state over hand-laid pieces.
    void OpenScenery(int world = 1) {
        // The pieces are removed after opening so that a test lays just the ones it names. The
        // state string is then written directly rather than reached by closing a circuit, and
        // Tunnels is the tool every test starts from.
        OpenBuilder(world);
        builder->DestroyAllTracks();
        builder->builderState = "PlacingNature";
        tools->SetActiveNatureButton("Tunnels");
    }
    engine::Transform* Nature() { return SceneChild("TrackNature"); }
    std::string ToolLabel(const char* tool) {
        return tools->GetNatureButtonXform(tool)
            ->gameObject()
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    }
    bool Checked(const char* tool) {
        return tools->GetNatureButtonXform(tool)
            ->Find("UsingCheckmark")
            ->gameObject()
            ->activeSelf();
    }
    // Leaves Trees as the active tool, so a caller that needs another one must select it
    // afterwards. The new tree is taken as the last child, which holds as long as planting appends
    // to TrackNature and nothing else is added during the 60 frames.
    engine::GameObject* PlantTree(Vector3 at) {
        tools->SetActiveNatureButton("Trees");
        builder->GroundPressed(at);
        Run(60);
        return Nature()->GetChild(Nature()->childCount() - 1)->gameObject();
    }
    float TreeYaw(engine::GameObject* tree) {
        // "Get" reads the tree's angle into a record without a new angle being given; the yaw is
        // the y of its currentRotation. RebuildTest uses the same call with "Set" to turn a tree.
        return tools->GetSetTreeAngle("Get", tree, {}).currentRotation.y;
    }
};

TEST_F(NatureBuilderTest, TheTreeAndRockButtonsSelectFirstAndThenChangeTheKind) {
    OpenScenery();
    EXPECT_TRUE(Checked("Tunnels"));
    tools->TreesPress();
    EXPECT_TRUE(Checked("Trees"));
    EXPECT_FALSE(Checked("Tunnels"));
    EXPECT_EQ(ToolLabel("Trees"), "TREE 1");
    // The kind steps by one with each further press and wraps from 4 back to 1. The first press
    // above only selected the tool, which is why the label still read TREE 1 there.
    for (const char* label : {"TREE 2", "TREE 3", "TREE 4", "TREE 1"}) {
        tools->TreesPress();
        EXPECT_EQ(ToolLabel("Trees"), label);
    }
    // Coming from another tool, the first press selects Rocks and leaves the number at 1; the
    // second one moves on to ROCK 2.
    tools->RocksPress();
    EXPECT_EQ(tools->rockNumber, 1);
    EXPECT_EQ(builder->currentMessage, "Rocks");
    tools->RocksPress();
    EXPECT_EQ(ToolLabel("Rocks"), "ROCK 2");
    tools->DeletePress();
    EXPECT_TRUE(Checked("Delete"));
    EXPECT_EQ(builder->currentMessage, "Delete");
    // Back in the scenery state the last tool is active again.
    builder->PlacingNature();
    EXPECT_EQ(builder->currentMessage, "Delete");
}

// The limit is checked at its edge: 74 rocks plus one tree make 75, the next tree is refused with
// a MaxNature message, and a tunnel still goes in as item 76.
TEST_F(NatureBuilderTest, SeventyFiveItemsAtMostForTreesAndRocksButNotForTunnels) {
    OpenScenery();
    engine::GameObject* piece = Place(session->flatStraightTrack, {2, 0.3f, 2}, 0);
    for (int i = 0; i < 74; ++i) {
        // These rocks are put under TrackNature without going through the builder, so they leave
        // no history records. They still count, which shows that the limit looks at the items
        // present and not at the moves made.
        engine::Instantiate(session->builderRock01, {-4, 0, -4}, engine::Quaternion::identity(),
                            Nature());
    }
    tools->SetActiveNatureButton("Trees");
    builder->GroundPressed({0, -0.2f, 0});
    EXPECT_EQ(Nature()->childCount(), 75);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTree");
    builder->GroundPressed({1, -0.2f, 0});
    EXPECT_EQ(Nature()->childCount(), 75);
    auto* messages = FindInRoot<MessageMenuManager>("Canvas");
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->messageType, "MaxNature");
    tools->SetActiveNatureButton("Tunnels");
    builder->TrackPressed(piece);
    EXPECT_EQ(Nature()->childCount(), 76);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTunnel");
}

// One expected tunnel: the world, the piece's kind and yaw, then the name and position the tunnel
// must get. The piece itself stands at (2, 0.3, 2) in every case, so at shows the shift made for
// that tunnel.
struct TunnelCase {
    int world;
    const char* kind;
    float yaw;
    const char* tunnel;
    Vector3 at;
};

TEST_F(NatureBuilderTest, EachPieceTakesTheTunnelOfItsShapeAndTurn) {
    // In world 1 a turn tunnel is shifted by an amount that depends on the yaw: at 0 it is
    // expected at (1.969, 0, 2.015), at 90 at (2.075, 0, 2.093). The world 2 turn and the straight
    // tunnels sit on the piece's own x and z. For straight pieces 0 and 180 give the vertical
    // tunnel, 90 and 270 the horizontal one, with different names in each world.
    for (const TunnelCase& c : {
             TunnelCase{1, "TurnFlat", 0, "TurnTunnel01", {2 - 0.031f, 0, 2 + 0.015f}},
             TunnelCase{2, "TurnFlat", 0, "TurnTunnel01", {2, 0, 2}},
             TunnelCase{1, "TurnFlat", 90, "TurnTunnel03", {2 + 0.075f, 0, 2 + 0.093f}},
             TunnelCase{1, "TurnFlat", 180, "TurnTunnel04", {2 - 0.075f, 0, 2 - 0.133f}},
             TunnelCase{1, "TurnFlat", 270, "TurnTunnel02", {2 - 0.131f, 0, 2 + 0.069f}},
             TunnelCase{1, "StraightFlat", 90, "ShortHorizontalTunnel", {2, 0, 2}},
             TunnelCase{1, "StraightFlat", 0, "ShortVerticalTunnel", {2, 0, 2}},
             TunnelCase{2, "StraightFlat", 270, "TunnelStraightHorizontal", {2, 0, 2}},
             TunnelCase{2, "StraightFlat", 180, "TunnelVerticalContainer", {2, 0, 2}},
             // A turn read back as 359.99 is the same turn as 0.
             TunnelCase{1, "StraightFlat", 359.99f, "ShortVerticalTunnel", {2, 0, 2}},
             TunnelCase{1, "TurnFlat", -0.004f, "TurnTunnel01", {2 - 0.031f, 0, 2 + 0.015f}},
         }) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.yaw) + " world " +
                     std::to_string(c.world));
        // The builder is opened anew for each case, so the tunnel under test is the one child that
        // TrackNature may have.
        OpenScenery(c.world);
        const engine::Recipe& recipe =
            std::string(c.kind) == "TurnFlat" ? session->flatTurnTrack : session->flatStraightTrack;
        engine::GameObject* piece = Place(recipe, {2, 0.3f, 2}, c.yaw, c.kind);
        builder->TrackPressed(piece);
        ASSERT_EQ(Nature()->childCount(), 1);
        engine::Transform* tunnel = Nature()->GetChild(0);
        EXPECT_EQ(tunnel->gameObject()->name(), c.tunnel);
        // The tolerance is far below the smallest shift in the table, 0.015, so a missing or
        // swapped shift is caught. The expected y is 0 although the piece lies at 0.3.
        EXPECT_LT(Vector3::Distance(tunnel->position(), c.at), 1e-4f);
        ASSERT_FALSE(builder->playerHistoryList.empty());
        EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTunnel");
        // The record must hold the shifted position of the tunnel, not the position of the piece
        // that was pressed.
        EXPECT_LT(Vector3::Distance(builder->playerHistoryList.back().currentPosition, c.at),
                  1e-4f);
    }
}

TEST_F(NatureBuilderTest, TunnelsOnlyOnFreeGroundLevelFlatPieces) {
    struct Case {
        const char* kind;
        float y;
        bool tunnelFirst;
        const char* message;
    };
    // Each case breaks one rule: a flat piece one unit above the 0.3 ground height, a hill at
    // ground height, and a flat ground piece that already has a tunnel. The first two share one
    // message, the last has its own.
    for (const Case& c : {Case{"StraightFlat", 1.3f, false, "TunnelRules"},
                          Case{"Hill1m", 0.3f, false, "TunnelRules"},
                          Case{"StraightFlat", 0.3f, true, "TunnelHere"}}) {
        SCOPED_TRACE(c.message);
        OpenScenery();
        const engine::Recipe& recipe =
            std::string(c.kind) == "Hill1m" ? session->hill1mTrack : session->flatStraightTrack;
        engine::GameObject* piece = Place(recipe, {2, c.y, 2}, 0, c.kind);
        Run(1);
        if (c.tunnelFirst) {
            builder->TrackPressed(piece);
            Run(40);
        }
        // Counted after the optional first tunnel, so it is 1 in the last case and 0 in the
        // others. A refused press must leave it as it is.
        const int before = Nature()->childCount();
        builder->TrackPressed(piece);
        EXPECT_EQ(Nature()->childCount(), before);
        EXPECT_EQ(builder->currentMessage, c.message);
        // A refusal also shows on the pressed piece, whose colour change is started.
        EXPECT_TRUE(piece->GetComponent<RotateTrack>()->colorChangingActive);
    }
    // Other tools and other states leave piece taps alone.
    OpenScenery();
    // The piece would accept a tunnel, so the tool and the state are what stop it: first the wrong
    // tool in the right state, then the right tool in the wrong state.
    engine::GameObject* piece = Place(session->flatStraightTrack, {2, 0.3f, 2}, 0);
    tools->SetActiveNatureButton("Trees");
    builder->TrackPressed(piece);
    tools->SetActiveNatureButton("Tunnels");
    builder->builderState = "PlacingTrack";
    builder->TrackPressed(piece);
    EXPECT_EQ(Nature()->childCount(), 0);
}

// Records of deletions use the save name with its kind number, not the object's name. The piece
// turned by 90 carries TurnTunnel03 and gives DeleteTurnTunnel3, the second rock kind gives
// DeleteRock2 and the first tree kind DeleteTree1.
TEST_F(NatureBuilderTest, TheDeleteToolRemovesAndRecordsBySaveName) {
    OpenScenery();
    engine::GameObject* piece = Place(session->flatTurnTrack, {2, 0.3f, 2}, 90, "TurnFlat");
    builder->TrackPressed(piece);
    // The first press selects the tool, the second moves to rock kind 2.
    tools->RocksPress();
    tools->RocksPress();
    builder->GroundPressed({-2, -0.2f, -2});
    engine::GameObject* tree = PlantTree({0, 0, 4});
    Run(40);
    // Child indexes follow the order of placing: tunnel 0, rock 1, tree 2. All pointers are
    // fetched before the first deletion, because removing an item shifts the indexes of those
    // behind it.
    engine::GameObject* tunnel = Nature()->GetChild(0)->gameObject();
    engine::GameObject* rock = Nature()->GetChild(1)->gameObject();
    // Without the delete tool a tap on an item does nothing.
    builder->RockPressed(rock);
    EXPECT_EQ(Nature()->childCount(), 3);
    tools->DeletePress();
    // Set to true first, so that a false read later must come from the deletions in between.
    saveMenu->saveCoasterUpToDate = true;
    builder->TunnelPressed(tunnel);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "DeleteTurnTunnel3");
    builder->RockPressed(rock);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "DeleteRock2");
    EXPECT_FALSE(saveMenu->saveCoasterUpToDate);
    // Removing a tree is recorded directly, and the coaster is unsaved too.
    saveMenu->saveCoasterUpToDate = true;
    builder->TreePressed(tree);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "DeleteTree1");
    EXPECT_FALSE(saveMenu->saveCoasterUpToDate);
    // All three are out of the scenery at once.
    EXPECT_EQ(Nature()->childCount(), 0);
    // The question is asked with the x and z of the piece, (2, 2), although the tunnel stood
    // slightly beside it at (2.075, 2.093).
    EXPECT_FALSE(builder->IsTunnelPlacedHere(2, 2));
}

// Presses on a tree through touch input: half a second is neither a tap nor
// a turn; three seconds turn it by about 90 degrees (from the first second
// on) with one record for the whole hold.
TEST_F(NatureBuilderTest, HoldingATreeTurnsItAfterASecond) {
    OpenScenery();
    engine::GameObject* tree = PlantTree({0, 0, 0});
    Run(2);
    // With the delete tool active a tap would remove the tree. That makes the child count below a
    // test of whether a hold was taken for a tap.
    tools->DeletePress();
    // Aims 0.7 above the tree's base, so that the touch lands on the tree and not on the ground at
    // its foot.
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(
        tree->transform()->position() + Vector3(0, 0.7f, 0));
    const engine::Vector2 p(s.x, s.y);
    const std::size_t records = builder->playerHistoryList.size();
    struct Hold {
        int frames;
        float turn;
        std::size_t newRecords;
    };
    // At 60 frames a second these are holds of 0.5 and 3 seconds. The long one turns for the two
    // seconds after the first, so 90 degrees means about 45 degrees a second.
    for (const Hold h : {Hold{30, 0, 0}, Hold{180, 90, 1}}) {
        SCOPED_TRACE(h.frames);
        saveMenu->saveCoasterUpToDate = true;
        const float before = TreeYaw(tree);
        // Both touches are scheduled before any frame runs, the release h.frames after the press.
        // The three extra frames in Run let the release be handled before the checks.
        input->At(NextFrame(), [p](engine::InputState& state) { state.TouchDown(0, p); });
        input->At(NextFrame() + h.frames, [p](engine::InputState& state) { state.TouchUp(0, p); });
        Run(h.frames + 3);
        ASSERT_EQ(Nature()->childCount(), 1) << "a hold is no tap";
        // Brings the difference into 0 to 360 when the yaw wraps: from 300 to 30 gives -270, plus
        // 360 is 90.
        const float turned = std::fmod(TreeYaw(tree) - before + 360.0f, 360.0f);
        EXPECT_NEAR(turned, h.turn, 2.0f);
        // records was counted before the loop. The short hold adds nothing, so the long one must
        // end at exactly one more, however many frames it turned for.
        EXPECT_EQ(builder->playerHistoryList.size(), records + h.newRecords);
        EXPECT_FALSE(tools->treeBeingRotated);
        if (h.newRecords > 0) {
            EXPECT_EQ(builder->playerHistoryList.back().moveType, "RotateTree");
            // The record keeps the yaw from before the hold, not the one reached.
            EXPECT_NEAR(builder->playerHistoryList.back().currentRotation.y, before, 1e-3f);
            EXPECT_FALSE(saveMenu->saveCoasterUpToDate);
        }
        Run(5);
    }
}

// UpdateBuilderButtons normally works out which pieces can follow. In the scenery state it must
// offer none, shown as five dashes, and must not replace the tool's message with one about pieces,
// even with a hill and a raised piece on the track.
TEST_F(NatureBuilderTest, ThePieceRulesLeaveTheSceneryTipAlone) {
    OpenScenery();
    Place(session->flatStraightTrack, {-4, 0.3f, -4}, 0);
    Place(session->hill1mTrack, {2, 0.3f, 2}, 0, "Hill1m");
    Place(session->flatStraightTrack, {0, 1.3f, 2}, 270);
    tools->TreesPress();
    placer->UpdateBuilderButtons();
    EXPECT_EQ(Buttons(), "-----");
    EXPECT_EQ(builder->currentMessage, "Trees");
}

// Three presses on the same spot are refused for different reasons: the Tunnels tool, the Delete
// tool, and the tree tool outside the scenery state. Only the state is then put back, and the next
// press plants.
TEST_F(NatureBuilderTest, PlantingNeedsTheSceneryStateAndATreeOrRockTool) {
    OpenScenery();
    builder->GroundPressed({1, -0.2f, 1});
    tools->DeletePress();
    builder->GroundPressed({1, -0.2f, 1});
    tools->TreesPress();
    builder->builderState = "PlacingTrack";
    builder->GroundPressed({1, -0.2f, 1});
    EXPECT_EQ(Nature()->childCount(), 0);
    builder->builderState = "PlacingNature";
    builder->GroundPressed({1.3f, -0.2f, -0.7f});
    ASSERT_EQ(Nature()->childCount(), 1);
    EXPECT_EQ(Nature()->GetChild(0)->gameObject()->name(), "BuilderTree01");
    // The pressed x and z are kept as they are, with no snapping to the grid, while the height
    // goes from -0.2 to 0.
    EXPECT_TRUE(builder->playerHistoryList.back().currentPosition == Vector3(1.3f, 0, -0.7f));
}

}  // namespace
}  // namespace loopvard
