#include <gtest/gtest.h>

#include <string>

#include "builder/BuilderFixture.h"
#include "level/GameManager.h"

namespace loopvard {
namespace {

using engine::Vector3;

class BuilderUndoTest : public test::BuilderTest {
protected:
    // The small circuit of the placer's tests, closed: the station at
    // (4, -2) heading -z, then seven pieces.
    void CloseSmallCircuit() {
        StartSeasideTrack();
        for (const char* type : {"TurnRight", "TurnRight", "Straight", "Straight", "TurnRight",
                                 "TurnRight", "Straight"}) {
            Press(type);
        }
        ASSERT_EQ(builder->builderState, "PlacingNature");
    }
    int GroundTilesHidden() {
        int hidden = 0;
        for (engine::Transform* tile : SceneChild("Ground")->children()) {
            hidden += tile->gameObject()->activeSelf() ? 0 : 1;
        }
        return hidden;
    }
    void PlantAt(const std::string& tool, Vector3 at) {
        tools->SetActiveNatureButton(tool);
        builder->GroundPressed(at);
        Run(60);  // its entrance: the item rises into place
    }
};

TEST_F(BuilderUndoTest, UndoTakesPiecesBackNewestFirstThenTheStationThenTheDepot) {
    OpenBuilder();
    StartSeasideTrack();
    EXPECT_EQ(GroundTilesHidden(), 1);
    for (const char* type : {"TurnRight", "Straight", "Straight"}) {
        Press(type);
    }
    ASSERT_EQ(TrackCount(), 4);
    saveMenu->saveCoasterUpToDate = true;
    const Vector3 newest = Track()->GetChild(3)->position();
    Undo();
    EXPECT_EQ(TrackCount(), 3);
    EXPECT_FALSE(saveMenu->saveCoasterUpToDate);
    // The piece goes with its dust, under "DestroyedObjects" until it is gone.
    engine::Transform* removed = SceneChild("DestroyedObjects");
    ASSERT_NE(removed, nullptr);
    ASSERT_EQ(removed->childCount(), 1);
    EXPECT_TRUE(removed->GetChild(0)->position() == newest);
    Undo();
    Undo();
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_TRUE(builder->playerHistoryList.empty());
    EXPECT_EQ(builder->builderState, "PlacingTrack");
    saveMenu->saveCoasterUpToDate = true;
    Undo();
    EXPECT_EQ(builder->builderState, "ChooseDirection");
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_NE(BuilderXform()->Find("ArrowContainer0"), nullptr);
    EXPECT_NE(BuilderXform()->Find("ArrowContainer1"), nullptr);
    Undo();
    EXPECT_EQ(builder->builderState, "PlaceDepot");
    EXPECT_EQ(CountMarkers(), 6);
    EXPECT_EQ(BuilderXform()->Find("ArrowContainer0"), nullptr);
    EXPECT_EQ(GroundTilesHidden(), 0);
    engine::Transform* depot = SceneChild("DepotContainer");
    EXPECT_FALSE(FindChildNamed(depot, "Depot0")->gameObject()->activeSelf());
    EXPECT_FALSE(FindChildNamed(depot, "Depot90")->gameObject()->activeSelf());
    // The steps back through the states leave the saved mark alone.
    EXPECT_TRUE(saveMenu->saveCoasterUpToDate);
    // Undo while placing the depot: only the click and the haptic.
    Undo();
    EXPECT_EQ(builder->builderState, "PlaceDepot");
    EXPECT_EQ(CountMarkers(), 6);
}

TEST_F(BuilderUndoTest, UndoPastTheClosingPieceReturnsToTrackPlacingAndOffersItAgain) {
    OpenBuilder();
    CloseSmallCircuit();
    PlantAt("Trees", {2, 0, 2});
    ASSERT_EQ(SceneChild("TrackNature")->childCount(), 1);
    Undo();
    EXPECT_EQ(SceneChild("TrackNature")->childCount(), 0);
    EXPECT_EQ(builder->builderState, "PlacingNature");
    session->UndoButtonPress();
    EXPECT_EQ(builder->builderState, "PlacingTrack");
    EXPECT_EQ(builder->currentMessage, "PlacingTrack");
    EXPECT_EQ(placer->loopComplete, 0);
    engine::Transform* lowerRight = builder->builderMenuXform->Find("LowerRightContainer");
    EXPECT_TRUE(lowerRight->Find("BuildTrackButtonsContainer")->gameObject()->activeSelf());
    EXPECT_FALSE(lowerRight->Find("PlaceNatureButtonsContainer")->gameObject()->activeSelf());
    EXPECT_EQ(TrackCount(), 7);
    // The buttons are evaluated again a frame later, for the new open end.
    Run(1);
    EXPECT_EQ(placer->loopComplete, 1);
    EXPECT_EQ(Buttons(), "--S--");
}

TEST_F(BuilderUndoTest, AnUndoneRemovalBringsTheSameItemBack) {
    OpenBuilder();
    CloseSmallCircuit();
    // A tree turned by a hold, then removed: it returns with its old angle.
    PlantAt("Trees", {2, 0, 2});
    tools->TreesPress();
    tools->TreesPress();
    tools->TreesPress();  // kind 4
    PlantAt("Trees", {-2, 0, 2});
    engine::GameObject* tree = SceneChild("TrackNature")->GetChild(1)->gameObject();
    for (int frame = 0; frame < 60; ++frame) {
        tools->NatureBeingHeld(tree, true);
        Run(1);
    }
    tools->NatureBeingHeld(tree, false);
    const float turned = tools->GetSetTreeAngle("Get", tree, {}).currentRotation.y;
    EXPECT_NEAR(turned, 45.0f, 1.0f);
    tools->SetActiveNatureButton("Delete");
    builder->TreePressed(tree);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "DeleteTree4");
    Run(1);
    ASSERT_EQ(SceneChild("TrackNature")->childCount(), 1);
    Undo();
    ASSERT_EQ(SceneChild("TrackNature")->childCount(), 2);
    engine::GameObject* back = SceneChild("TrackNature")->GetChild(1)->gameObject();
    EXPECT_TRUE(NameContains(back, "Tree04"));
    EXPECT_NEAR(tools->GetSetTreeAngle("Get", back, {}).currentRotation.y, turned, 1e-3f);
    EXPECT_NEAR(back->transform()->position().x, -2.0f, 1e-4f);

    // A world-1 straight tunnel comes back from the short template of its way.
    Run(60);
    tools->SetActiveNatureButton("Tunnels");
    engine::GameObject* alongZ = builder->FindTrackByPosition({2, 0.3f, -2});
    ASSERT_NE(alongZ, nullptr);
    builder->TrackPressed(alongZ);
    Run(40);
    tools->SetActiveNatureButton("Delete");
    engine::GameObject* tunnel = builder->FindNatureByPosition("Tunnel", {2, 0, -2});
    ASSERT_NE(tunnel, nullptr);
    EXPECT_EQ(tunnel->name(), "ShortVerticalTunnel");
    builder->TunnelPressed(tunnel);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "DeleteStraightTunnelVertical");
    EXPECT_FALSE(builder->IsTunnelPlacedHere(2, -2));
    Undo();
    Run(40);  // it drops into place
    engine::GameObject* rebuilt = builder->FindNatureByPosition("Tunnel", {2, 0, -2});
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->name(), "ShortVerticalTunnel");
}

TEST_F(BuilderUndoTest, UndoingAStraightLaidOverAnOlderPieceLeavesThatPieceAlone) {
    OpenBuilder();
    // The seaside script's crossing: a flat at level 1 over the straight at (0, 0).
    StartSeasideTrack();
    for (const char* type :
         {"TurnRight", "Straight", "TurnRight", "Straight", "Straight", "Straight", "TurnLeft",
          "TurnLeft", "TrackUp", "Straight", "TurnLeft", "TrackDown", "Straight"}) {
        Press(type);
    }
    engine::GameObject* lower = builder->FindTrackByPosition({0, 0.3f, 0});
    ASSERT_NE(lower, nullptr);
    ASSERT_TRUE(NameContains(lower->transform()->parent()->gameObject(), "TrackContainer"));
    Undo();
    engine::GameObject* alone = builder->FindTrackByPosition({0, 0.3f, 0});
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->transform()->parent(), Track());
    EXPECT_EQ(builder->FindTrackByPosition({0, 1.3f, 0}), nullptr);
    EXPECT_NEAR(alone->transform()->eulerAngles().y, 0.0f, 1e-3f);
    // Rebuilt with its supports and its skin.
    EXPECT_NE(FindChildNamed(alone->transform(), "StraightBottomSupports1"), nullptr);
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTrackLeft");
}

// Lookups that find nothing change nothing, and the record still goes.
TEST_F(BuilderUndoTest, RecordsWhosePieceOrItemIsGoneAreDroppedQuietly) {
    OpenBuilder();
    StartSeasideTrack();
    builder->AddMoveToHistory("Tree", {9, 0, 9}, {});
    builder->AddMoveToHistory("StraightFlat", {9, 0.3f, 9}, {});
    builder->AddMoveToHistory("Jump", {1, 2, 3}, {});
    EXPECT_EQ(builder->playerHistoryList.back().moveType, "");
    EXPECT_TRUE(builder->playerHistoryList.back().currentPosition == Vector3::zero());
    Undo();
    EXPECT_EQ(builder->playerHistoryList.size(), 2u);
    // The newest track record names no piece: there is no open end to build
    // from, so every piece button is off and the tip asks for undo.
    placer->UpdateBuilderButtons();
    EXPECT_EQ(builder->FindMostRecentTrack(), nullptr);
    EXPECT_EQ(Buttons(), "-----");
    EXPECT_EQ(builder->currentMessage, "NoTrackOptions");
    Undo();
    Undo();
    EXPECT_TRUE(builder->playerHistoryList.empty());
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_EQ(builder->GetTrackPrefab(builder->builderXform->gameObject()), nullptr);
    EXPECT_EQ(builder->GetSceneTransform("NoSuchChild"), nullptr);
}

// A test train sent along the unfinished track crashes at its open end, and
// the crash gives the builder its buttons and undo back.
TEST_F(BuilderUndoTest, TheTestTrainsCrashGivesTheControlsBack) {
    OpenBuilder();
    StartSeasideTrack();
    Press("TurnRight");
    Press("Straight");
    const std::string offered = Buttons();
    placer->DisableAllBuildAndUndoButtons();
    engine::Transform* undo =
        builder->builderMenuXform->Find("LowerLeftButtonContainer/UndoButton");
    auto* undoButton = undo->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(undoButton->interactable);
    EXPECT_EQ(Buttons(), "-----");
    session->PlaceNewTrain(true, 0, 0, "Builder");
    for (int frame = 0; frame < 60 * 20 && !undoButton->interactable; ++frame) {
        Run(1);
    }
    EXPECT_TRUE(undoButton->interactable);
    EXPECT_EQ(Buttons(), offered);
}

}  // namespace
}  // namespace loopvard
