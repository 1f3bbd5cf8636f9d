/*
 * Polling drains SDL's event queue through the translator, which writes touches and mouse state
 * and hands window changes back as an Outcome. Those changes are acted on here: quit, focus and
 * pause go to the application and engine, and a resize re-reads the window. A script, when
 * present, fills the caller's state while device events land in a private one.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {

SdlInputBackend::SdlInputBackend(SDL_Window* window, std::unique_ptr<InputBackend> script)
    : window_(window), script_(std::move(script)) {
    // Touches arrive as finger events; mouse copies of them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The translator already turns the left button into finger 0, so SDL's own touch copies of the
    // mouse would press a second finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    UpdateScreen();
}

float SdlInputBackend::DisplayDpi(SDL_Window* window) {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) {
        return kFallbackDpi;
    }
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GL_GetDrawableSize(window, &pixels, nullptr);
    // A window 800 points wide with 1600 drawable pixels on a 110 dpi display gives 220.
    return points > 0 && pixels > 0 ? dpi * static_cast<float>(pixels) / static_cast<float>(points)
                                    : dpi;
}

void SdlInputBackend::UpdateScreen() {
    int pointsW = 0;
    int pointsH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    translator_.SetWindowSize({static_cast<float>(pointsW), static_cast<float>(pointsH)},
                              {static_cast<float>(pixelsW), static_cast<float>(pixelsH)});
    Screen::SetSize(pixelsW, pixelsH);
    Screen::SetDpi(DisplayDpi(window_));
}

void SdlInputBackend::Poll(InputState& state, std::int64_t frame) {
    InputState& devices = script_ != nullptr ? ignored_ : state;
    if (script_ != nullptr) {
        ignored_.BeginFrame(0.0f);
        script_->Poll(state, frame);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const SdlEventTranslator::Outcome outcome = translator_.Handle(event, devices);
        if (outcome.quit) {
            Application::Quit();
        }
        if (outcome.resized) {
            // Runs before the next event is taken, so positions later in the same queue are
            // translated with the new size.
            UpdateScreen();
        }
        if (outcome.focusChanged) {
            Engine::Current().SendApplicationFocus(outcome.focused);
        }
        if (outcome.pauseChanged) {
            Engine::Current().SendApplicationPause(outcome.paused);
        }
    }
}

}  // namespace engine
