/*
 * Presses the in-level buttons of a loaded world scene and checks what changes in the session, the
 * camera rig and the menus. Buttons are looked up by their path under the Canvas root, so the
 * tests depend on the scene hierarchy as well as on the handlers. Each test calls Open first,
 * since it fills in the session and rig pointers, and then runs enough frames for animations and
 * delayed menus to finish before it checks the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/CoasterMenuManager.h"
#include "hud/StageClearButton.h"
#include "level/LevelSessionFixture.h"
#include "level/ToggleRotateHeightButton.h"

namespace loopvard {
namespace {

using test::LevelSessionTest;

// Gives null both for a path that leads nowhere and for an object without a Button. The Canvas
// root itself is used unchecked, so call this only after Open has loaded the scene.
engine::Button* SceneButton(const char* path) {
    engine::Transform* canvas = FindRootObject("Canvas")->transform();
    engine::Transform* found = canvas->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
}

TEST_F(LevelSessionTest, TheModeButtonSwitchesTapsOffAndShowsTheMode) {
    Open();
    LayThreePieces();
    engine::Button* button = SceneButton("GameMenu/LowerRightContainer/ToggleRotateHeightButton");
    ASSERT_NE(button, nullptr);
    auto* toggle = button->gameObject()->GetComponent<ToggleRotateHeightButton>();
    auto* icon = button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    button->onClick.Invoke();
    EXPECT_FALSE(session->rotateTracksOnTouch);
    EXPECT_EQ(icon->sprite, toggle->heightIcon);
    // Setting the pressed piece directly stands in for a tap on it. With rotation switched off,
    // half a second of frames must leave its yaw at 0.
    session->pressedTrackPiece = first;
    Run(30);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    button->onClick.Invoke();
    EXPECT_TRUE(session->rotateTracksOnTouch);
    EXPECT_EQ(icon->sprite, toggle->rotateIcon);
}

TEST_F(LevelSessionTest, TheUndoAndViewButtonsReachTheSessionAndTheRig) {
    Open();
    LayThreePieces();
    first->GetComponent<RotateTrack>()->Rotate();
    Run(30);
    SceneButton("GameMenu/LowerLeftButtonContainer/UndoButton")->onClick.Invoke();
    // The rotation and its undo each get 30 frames, half a second, to play out before the yaw is
    // read.
    Run(30);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    EXPECT_TRUE(session->historyStack.empty());
    // Copied before the press, because the press changes the rig's own value and the expected view
    // is derived from the old one.
    const std::string before = rig->finishCamType;
    SceneButton("GameMenu/UpperRightButtonContainer/ViewButton")->onClick.Invoke();
    EXPECT_EQ(rig->finishCamType, CameraManager::NextFinishView(before));
}

TEST_F(LevelSessionTest, PlayControlsHideAtTheEndAndComeBackForTheNextLevel) {
    Open();
    Run(5);  // the menus lay themselves out three frames after they start
    engine::Transform* menu = FindRootObject("Canvas")->transform()->Find("GameMenu");
    // The end of the level is faked through these two fields, so no train has to run; the menus
    // pick it up in the next frame.
    session->trackComplete = 1;
    session->trainsOnTrack = 2;
    Run(1);
    EXPECT_FALSE(menu->Find("LowerLeftButtonContainer")->gameObject()->activeSelf());
    EXPECT_TRUE(menu->Find("UpperRightButtonContainer")->gameObject()->activeSelf());
    EXPECT_TRUE(FindRootObject("Canvas")
                    ->transform()
                    ->Find("LevelCompleteContents/CollectCoinsButtonContainer")
                    ->gameObject()
                    ->activeSelf());
    session->LoadNextLevel(3, "Retry");
    Run(60);
    EXPECT_TRUE(menu->Find("LowerLeftButtonContainer")->gameObject()->activeSelf());
    EXPECT_EQ(session->trackComplete, 0);
}

TEST_F(LevelSessionTest, NextAndRetryTakeOnePressUntilTheNextLevelStands) {
    Open(1, 4);
    LayThreePieces();
    session->trackComplete = 1;
    Run(1);
    auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
    menus->CollectEndOfLevelCoins(false);
    // 150 frames are 2.5 s, twice the delay.
    Run(150);  // the full menu with "Next" comes 1.25 s after the collect
    engine::Button* next = SceneButton("LevelCompleteContents/NextButtonContainer/NextButton");
    engine::Button* retry = SceneButton("LevelCompleteContents/NextButtonContainer/RetryButton");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(next->IsInteractable());
    // One press must lock both buttons at once, or a second press could skip a level while the
    // next one loads. The level number goes from 4 to 5 here and must still be 5 when the buttons
    // work again.
    next->gameObject()->GetComponent<StageClearButton>()->StageClearButtonPressed();
    EXPECT_FALSE(next->IsInteractable());
    EXPECT_FALSE(retry->IsInteractable());
    EXPECT_EQ(session->currentLevelNumber, 5);
    Run(60);
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_TRUE(retry->IsInteractable());
    EXPECT_EQ(session->currentLevelNumber, 5);
}

}  // namespace
}  // namespace loopvard
