/*
 * Runs the SDL backend inside a whole engine, with a hidden window and SDL's real event queue.
 * Each test hands the window to an InputSystem that the engine owns, pushes events, and runs a
 * frame so that the backend drains them into the input state, Screen and Application. An event has
 * no effect until RunFrame is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/render/gl/DriverAllocations.h"

namespace engine {
namespace {

// A real window (Xvfb in CI): the screen follows it and closing it quits.
class SdlInputBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assert returns from here and the test body does not run. TearDown
        // still does, so it checks for a null window.
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
        }
        const gl::DriverAllocations driver;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 64, 96, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window != nullptr) {
            const gl::DriverAllocations driver;
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Members outlive TearDown, so the engine and the backend it owns are destroyed after the
    // window.
    Engine engine;
    SDL_Window* window = nullptr;
};

TEST_F(SdlInputBackendTest, ScreenFollowsTheWindowAndCloseQuits) {
    auto& input =
        engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<SdlInputBackend>(window)));
    // No frame has run yet: the size must be known as soon as the system is added.
    EXPECT_EQ(Screen::width(), 64);
    EXPECT_EQ(Screen::height(), 96);
    float reported = 0.0f;
    if (SDL_GetDisplayDPI(0, &reported, nullptr, nullptr) != 0) {
        // Xvfb reports no density: the documented fallback applies.
        EXPECT_EQ(Screen::dpi(), SdlInputBackend::kFallbackDpi);
    } else {
        EXPECT_GT(Screen::dpi(), 0.0f);
    }

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(input.state().touchCount(), 1);
    // 0.5 of 64 is 32, and (1 - 0.25) of 96 is 72, as y counts up from the bottom.
    EXPECT_EQ(input.state().GetTouch(0).position, Vector2(32, 72));
    EXPECT_FALSE(Application::quitRequested());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&close);
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SdlInputBackendTest, ScreenFollowsAResizeAndTouchesUseTheNewSize) {
    auto& input =
        engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<SdlInputBackend>(window)));
    SDL_SetWindowSize(window, 80, 50);
    SDL_PumpEvents();
    // Pushed by hand, so the frame below has a size event to read whatever the window system has
    // delivered so far.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&resized);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Screen::width(), 80);
    EXPECT_EQ(Screen::height(), 50);
    EXPECT_EQ(Screen::safeArea().width, 80.0f);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    SDL_PushEvent(&finger);
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(input.state().touchCount(), 1);
    // 0.25 of 80 and half of 50. The old 64 x 96 size would give (16, 48).
    EXPECT_EQ(input.state().GetTouch(0).position, Vector2(20, 25));
}

}  // namespace
}  // namespace engine
