/*
 * Plays scripted touches into a running level and checks what they become: a tap turns a piece or
 * reaches the builder, a vertical swipe lifts a piece, and a sideways drag scrolls the camera.
 * Down, Move and Up only schedule events on coming frames, and nothing happens until Run steps
 * through them. Tests then read the touch handler's state, the piece's yaw or height and the
 * session's move count. Tests about lifting open difficulty 2, the others the default 1.
 */
#include <gtest/gtest.h>

#include "builder/BuildManager.h"
#include "builder/NatureBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelSessionFixture.h"

namespace loopvard {
namespace {

using engine::Vector2;

class TouchHandlerTest : public test::LevelSessionTest {
protected:
    void OpenWithPieces(int difficulty = 1) {
        Open(difficulty);
        LayThreePieces();
        Run(2);  // the swipe measure is set up a frame after the start
    }
    // Aims at the piece's "TrackTouchPoint" child and projects it through the main camera, so the
    // level must be open first. The result fits only the camera position at the time of the call.
    Vector2 ScreenOf(const engine::GameObject* piece) {
        const engine::Vector3 at = piece->transform()->Find("TrackTouchPoint")->position();
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    // Touch events at frames counted from the next one.
    void Down(int in, Vector2 p) {
        // The offset counts from the moment of this call, so after a Run an offset of 0 means the
        // next frame again. The point is captured by value because the event is played later. All
        // three helpers use touch 0, so their events belong to one finger.
        input->At(NextFrame() + in, [p](engine::InputState& s) { s.TouchDown(0, p); });
    }
    void Move(int in, Vector2 p) {
        input->At(NextFrame() + in, [p](engine::InputState& s) { s.TouchMove(0, p); });
    }
    void Up(int in, Vector2 p) {
        input->At(NextFrame() + in, [p](engine::InputState& s) { s.TouchUp(0, p); });
    }
};

// A tap turns by -90 degrees, which reads back as 270. Forty frames are ample for the 0.3 s turn,
// and the second piece shows that only the one under the finger moves.
TEST_F(TouchHandlerTest, ATapTurnsThePieceUnderTheFinger) {
    OpenWithPieces();
    const Vector2 p = ScreenOf(first);
    Down(0, p);
    Up(1, p);
    Run(40);
    EXPECT_NEAR(Yaw(first), 270.0f, 1e-3f);
    EXPECT_EQ(session->numberOfMoves, 1);
    EXPECT_NEAR(Yaw(second), 0.0f, 1e-3f);
}

TEST_F(TouchHandlerTest, ATapOnBareGroundHandsTheBuilderThePoint) {
    OpenWithPieces();
    auto* builder = FindInRoot<BuildManager>("RuntimeScripts");
    auto* tools = FindInRoot<NatureBuilder>("RuntimeScripts");
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(tools, nullptr);
    // The builder acts on the tap only through this state and the chosen tool, so both are set
    // before the touch is scheduled.
    builder->builderState = "PlacingNature";
    tools->activeNatureButton = "Trees";
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({2, -0.2f, -2});
    Down(0, {s.x, s.y});
    Up(1, {s.x, s.y});
    Run(3);
    ASSERT_EQ(builder->playerHistoryList.size(), 1u);
    const BuilderUndoMoveType& planted = builder->playerHistoryList.back();
    EXPECT_EQ(planted.moveType, "AddTree");
    EXPECT_NEAR(planted.currentPosition.x, 2.0f, 0.05f);
    // The tap was aimed at a point 0.2 below zero, yet the tree is recorded at height 0 exactly,
    // while x and z only have to come close to the aim.
    EXPECT_FLOAT_EQ(planted.currentPosition.y, 0.0f);
    EXPECT_NEAR(planted.currentPosition.z, -2.0f, 0.05f);
    EXPECT_EQ(session->numberOfMoves, 0);
}

TEST_F(TouchHandlerTest, TapsAndVerticalSwipesShowTheMarkerWhereTheyBegan) {
    OpenWithPieces(2);
    ASSERT_TRUE(touch->touchMarker);
    const Vector2 p = ScreenOf(first);
    Down(0, p);
    Up(1, p);
    Run(2);
    EXPECT_TRUE(touch->touchMarker->GetBool("Touch"));
    const Vector2 at = engine::AsRect(touch->touchMarker->transform())->anchoredPosition();
    // Touches come in screen pixels and the marker is placed in canvas units, hence the division
    // by the canvas scale.
    EXPECT_NEAR(at.x, p.x / touch->canvasScale, 1e-3f);
    EXPECT_NEAR(at.y, p.y / touch->canvasScale, 1e-3f);
    Run(30);
    Down(0, p);
    Move(1, p + Vector2(0, 100));
    Up(2, p + Vector2(0, 100));
    // One frame plays only the press, which must not yet show as a tap; the move and the release
    // follow in the next two.
    Run(1);
    EXPECT_FALSE(touch->touchMarker->GetBool("Touch"));
    Run(2);
    EXPECT_TRUE(touch->touchMarker->GetBool("SwipeUp"));
    EXPECT_FALSE(touch->touchMarker->GetBool("SwipeDown"));
}

// At 60 frames per second 11 frames are 0.18 s and still a tap, 13 are 0.22 s and too long. Twelve
// would fall right on the limit, where rounding decides.
TEST_F(TouchHandlerTest, APressLongerThanAFifthOfASecondIsNoTap) {
    struct Case {
        int frames;
        bool taps;
    };
    for (const Case c : {Case{11, true}, Case{13, false}}) {
        SCOPED_TRACE(c.frames);
        OpenWithPieces();
        const Vector2 p = ScreenOf(first);
        Down(0, p);
        Up(c.frames, p);
        Run(c.frames + 40);
        EXPECT_NEAR(Yaw(first), c.taps ? 270.0f : 0.0f, 1e-3f);
    }
}

// The finger has to travel more than a tenth of an inch: at 320 dpi 32 pixels are still a press
// and 33 a swipe. A density of 0 falls back to a limit of 16 pixels, which is what 160 dpi would
// give.
TEST_F(TouchHandlerTest, SwipeThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        float stillPress;
        float swipe;
    };
    for (const Case c : {Case{320, 32, 33}, Case{0, 16, 17}}) {
        SCOPED_TRACE(c.dpi);
        OpenWithPieces();
        engine::Screen::SetDpi(c.dpi);
        const Vector2 p(300, 300);
        Down(0, p);
        Move(1, p + Vector2(c.stillPress, 0));
        Run(2);
        EXPECT_TRUE(touch->activePress);
        EXPECT_FALSE(touch->activeHorizontalSwipe);
        Move(0, p + Vector2(c.swipe, 0));
        Run(1);
        EXPECT_FALSE(touch->activePress);
        EXPECT_TRUE(touch->activeHorizontalSwipe);
        Up(0, p + Vector2(c.swipe, 0));
        Run(1);
        // The density is global state, so it is put back for whatever runs next.
        engine::Screen::SetDpi(320);
    }
}

// The finger keeps rising through 40, 120 and 200 pixels, but one touch may lift only once: from
// 0.3 to 1.3, counted as one move. The release must not turn the piece as a tap would.
TEST_F(TouchHandlerTest, AVerticalSwipeMovesThePieceItBeganOnOnce) {
    OpenWithPieces(2);
    const Vector2 p = ScreenOf(first);
    Down(0, p);
    Move(1, p + Vector2(0, 40));
    Move(2, p + Vector2(0, 120));
    Move(3, p + Vector2(0, 200));
    Up(4, p + Vector2(0, 200));
    Run(60);
    EXPECT_NEAR(first->transform()->position().y, 1.3f, 1e-4f);
    EXPECT_EQ(session->numberOfMoves, 1);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
}

// With equal travel both ways the sideways swipe wins. Difficulty 2 allows lifts, so the unchanged
// height comes from that choice and not from the level's rules.
TEST_F(TouchHandlerTest, ADiagonalDragTurnsTheCameraAndLiftsNothing) {
    OpenWithPieces(2);
    const Vector2 p = ScreenOf(first);
    Down(0, p);
    Move(1, p + Vector2(40, 40));
    Run(2);
    EXPECT_TRUE(touch->activeHorizontalSwipe);
    Up(0, p + Vector2(40, 40));
    Run(40);
    EXPECT_NEAR(first->transform()->position().y, 0.3f, 1e-4f);
    EXPECT_EQ(session->numberOfMoves, 0);
}

// At about 12.1 pixels per degree each step of 100 pixels asks for some 8.3 degrees, well over the
// 2.25 allowed in one frame. Six moves keep the finger going through all seven frames run here.
TEST_F(TouchHandlerTest, ScrollGrowsAtMostByTheSpeedLimitPerFrame) {
    OpenWithPieces();
    const Vector2 p(200, 300);
    Down(0, p);
    for (int i = 1; i <= 6; ++i) {
        Move(i, p + Vector2(100.0f * static_cast<float>(i), 0));
    }
    Run(3);
    float before = touch->scrollDistanceInDegrees;
    for (int i = 0; i < 4; ++i) {
        Run(1);
        EXPECT_NEAR(touch->scrollDistanceInDegrees - before, 2.25f, 1e-3f);
        before = touch->scrollDistanceInDegrees;
    }
}

TEST_F(TouchHandlerTest, ReleaseSpeedIsTheMeanWithAutoSwipeAndTheLastStepWithout) {
    for (bool autoSwipe : {true, false}) {
        SCOPED_TRACE(autoSwipe);
        OpenWithPieces();
        touch->autoSwipeEnabled = autoSwipe;
        // Set after the level is open, since opening it sets up this measure. Ten pixels per
        // degree give round numbers: 2.5 degrees in 0.05 s are 50 degrees per second, and 0.5
        // degree in one frame is 30.
        touch->pixelsPerDegree = 10.0f;
        const Vector2 p(200, 300);
        Down(0, p);
        // These 40 pixels only start the swipe and add nothing to the measured degrees.
        Move(1, p + Vector2(40, 0));  // the swipe starts here
        Move(2, p + Vector2(60, 0));  // +2 degrees
        Move(3, p + Vector2(65, 0));  // +0.5 degree
        Up(4, p + Vector2(65, 0));
        Run(5);
        // 2.5 degrees over three frames, or the last half degree in one frame.
        const float expected = autoSwipe ? 50.0f : 30.0f;
        EXPECT_NEAR(touch->swipeSpeed, expected, 0.5f);
        EXPECT_FALSE(touch->activeHorizontalSwipe);
    }
}

// Without auto-swipe the release speed is the last step divided by its frame time, which a frame
// of zero length would turn into a division by zero. The 100 pixels moved in such a frame are not
// scrolled, and a release in one still ends the swipe, with speed 0.
TEST_F(TouchHandlerTest, AFrameOfNoTimeNeitherTurnsNorMeasures) {
    OpenWithPieces();
    touch->autoSwipeEnabled = false;
    const Vector2 p(200, 300);
    Down(0, p);
    Move(1, p + Vector2(60, 0));
    Run(2);
    ASSERT_TRUE(touch->activeHorizontalSwipe);
    Move(0, p + Vector2(160, 0));
    engine.RunFrame(0.0f);
    EXPECT_FLOAT_EQ(touch->scrollDistanceInDegrees, 0.0f);
    Up(0, p + Vector2(160, 0));
    engine.RunFrame(0.0f);
    EXPECT_FALSE(touch->activeHorizontalSwipe);
    EXPECT_FLOAT_EQ(touch->swipeSpeed, 0.0f);
}

TEST_F(TouchHandlerTest, ATouchThatBeginsOverTheInterfaceNeverTaps) {
    engine::AddUISystems(engine);
    // The loading screen's animation uncovers the level.
    engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
    OpenWithPieces();
    engine::GameObject* cover = engine::GameObject::Create<engine::RectTransform>("Cover");
    auto* canvas = cover->AddComponent<engine::Canvas>();
    canvas->FitToScreen();
    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", cover->transform());
    // Large enough to lie over the piece's screen point wherever the camera puts it.
    engine::AsRect(panel->transform())->SetSizeDelta({4000, 4000});
    panel->AddComponent<engine::Image>();
    const Vector2 p = ScreenOf(first);
    Down(1, p);
    Up(2, p);
    Run(40);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    EXPECT_TRUE(touch->touchStartedOverUI);
    // The same tap is repeated without the panel, which shows that the panel and not the aim
    // blocked the first one. The frame before it lets the removal take effect.
    engine::Destroy(cover);
    Run(1);
    Down(0, p);
    Up(1, p);
    Run(40);
    EXPECT_NEAR(Yaw(first), 270.0f, 1e-3f);
}

// The release comes soon enough to make a tap, so the piece stays still only because the reset
// dropped the press.
TEST_F(TouchHandlerTest, ResetForgetsATouchInProgress) {
    OpenWithPieces();
    const Vector2 p = ScreenOf(first);
    Down(0, p);
    Run(2);
    EXPECT_TRUE(touch->activePress);
    touch->ResetTouchHandler();
    Up(0, p);
    Run(40);
    EXPECT_FALSE(touch->activePress);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
}

// The setting has to agree in three places: the live values, the touch handler and the save on
// disk.
TEST_F(TouchHandlerTest, ANewPlayerKeepsAutoSwipeOnBeforeTheRemoteValuesArrive) {
    OpenWithPieces();
    EXPECT_TRUE(values->autoSwipeSaved);
    EXPECT_TRUE(touch->autoSwipeEnabled);
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->autoSwipeSaved);
    // 320 dpi, doubled for auto-swipe: 1.7 inches are half a quarter turn.
    EXPECT_NEAR(touch->pixelsPerDegree, 320.0f * 1.7f / 90.0f * 2.0f, 1e-3f);
}

}  // namespace
}  // namespace loopvard
