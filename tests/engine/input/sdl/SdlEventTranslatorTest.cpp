/*
 * Feeds hand-built SDL events to the translator, then checks the InputState they changed and the
 * result each call returned. Mouse positions go in as points with y down and finger positions as
 * fractions of the window; both come out as pixels with y up. The left button and real touches
 * share one set of finger numbers, so several tests mix the two. Events meant for different frames
 * need NextFrame between them, because an ended touch stays listed until the next BeginFrame.
 */
#include <gtest/gtest.h>

#include "engine/input/sdl/SdlEventTranslator.h"

namespace engine {
namespace {

// Fields not set here stay 0. A `which` of 0 stands for an ordinary mouse, as opposed to
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1 with y down, not as points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlEventTranslatorTest : public testing::Test {
protected:
    void SetUp() override {
        // A window of 100 x 200 points drawn at twice the density.
        translator.SetWindowSize({100, 200}, {200, 400});
        state.BeginFrame(1.0f / 60);
    }
    void NextFrame() { state.BeginFrame(1.0f / 60); }

    SdlEventTranslator translator;
    InputState state;
};

TEST_F(SdlEventTranslatorTest, LeftMouseIsFingerZeroWithPhases) {
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), state);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    // Pixels, y up from the bottom: row 20 of 200 points is 179 points up.
    EXPECT_EQ(state.GetTouch(0).position, Vector2(20, 358));
    EXPECT_TRUE(state.GetMouseButtonDown(0));

    NextFrame();
    translator.Handle(MouseMotion(30, 20), state);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(60, 358));
    EXPECT_EQ(state.mousePosition(), Vector3(60, 358, 0));

    NextFrame();
    translator.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20), state);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    NextFrame();
    EXPECT_EQ(state.touchCount(), 0);

    // Moving without a button moves only the mouse.
    translator.Handle(MouseMotion(50, 100), state);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_EQ(state.mousePosition(), Vector3(100, 198, 0));
}

TEST_F(SdlEventTranslatorTest, OtherButtonsAreOnlyMouseButtons) {
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), state);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_TRUE(state.GetMouseButton(1));
}

TEST_F(SdlEventTranslatorTest, TouchesGetTheLowestFreeFinger) {
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), state);
    translator.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), state);
    translator.Handle(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f), state);
    ASSERT_EQ(state.touchCount(), 3);
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    // 0.25 of 200 is 50 and (1 - 0.75) of 400 is 100. Unlike a mouse row, a fraction has no one
    // taken off the height.
    EXPECT_EQ(state.GetTouch(1).position, Vector2(50, 100));
    EXPECT_EQ(state.GetTouch(2).fingerId, 2);

    NextFrame();
    translator.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f), state);
    translator.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), state);
    // Fingers that went up are still listed as Ended in their own frame. Only after this call is
    // touch 78 alone, now at index 0.
    NextFrame();
    ASSERT_EQ(state.touchCount(), 1);
    // Finger 0 and 1 are free again: the next touch takes 0.
    translator.Handle(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f), state);
    // The index is the place in the list, while fingerId is the lowest free number, so the newest
    // touch sits at index 1 as finger 0.
    EXPECT_EQ(state.GetTouch(1).fingerId, 0);
    // While a touch holds finger 0 the mouse is only a mouse.
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), state);
    EXPECT_EQ(state.touchCount(), 2);
    EXPECT_TRUE(state.GetMouseButton(0));
}

TEST_F(SdlEventTranslatorTest, MouseCopiesOfTouchesAreIgnored) {
    // SDL can send a mouse event for a touch as well, marked with this id. Taking both would count
    // one finger twice.
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
                      state);
    translator.Handle(MouseMotion(20, 20, SDL_TOUCH_MOUSEID), state);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.GetMouseButton(0));
    // A finger event for an unknown finger changes nothing.
    translator.Handle(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f), state);
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, WindowEvents) {
    EXPECT_TRUE(translator.Handle(Window(SDL_WINDOWEVENT_CLOSE), state).quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(translator.Handle(quit, state).quit);
    EXPECT_TRUE(translator.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED), state).resized);

    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), state);
    // Losing focus clears the touch at once. The count below is 0 without a NextFrame, where a
    // normal release would stay listed as Ended until the next one.
    const auto lost = translator.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), state);
    EXPECT_TRUE(lost.focusChanged);
    EXPECT_FALSE(lost.focused);
    // A button let go outside the window never reports up: nothing stays held.
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.GetMouseButton(0));
    // Finger 0 must have been given back too, or this press would be only a mouse button and there
    // would be no touch to read.
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), state);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
}

TEST_F(SdlEventTranslatorTest, MinimisingPausesAndRestoringResumes) {
    const auto minimised = translator.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), state);
    EXPECT_TRUE(minimised.pauseChanged);
    EXPECT_TRUE(minimised.paused);
    const auto restored = translator.Handle(Window(SDL_WINDOWEVENT_RESTORED), state);
    EXPECT_TRUE(restored.pauseChanged);
    EXPECT_FALSE(restored.paused);
    // The change flags belong to one event's result, so an event unrelated to pausing leaves
    // pauseChanged false even after a pause and a resume.
    EXPECT_FALSE(translator.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED), state).pauseChanged);
}

}  // namespace
}  // namespace engine
