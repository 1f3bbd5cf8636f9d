#pragma once

#include <SDL.h>

#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/sdl/SdlEventTranslator.h"

namespace engine {

// Device input from an SDL window: mouse and touches (see
// SdlEventTranslator), the screen size following the window's drawable
// size, the screen density from the display, quit on window close and focus
// changes forwarded to the game. With a script, the script's touches and
// clicks replace the devices' while the window's own events still count.
class SdlInputBackend : public InputBackend {
public:
    // Density used when the display reports none: the baseline density of
    // phone screens, at which one density-independent pixel is one pixel.
    static constexpr float kFallbackDpi = 160.0f;

    // The window must outlive the backend. Sets the screen's size and
    // density from the window at once.
    explicit SdlInputBackend(SDL_Window* window, std::unique_ptr<InputBackend> script = nullptr);

    void Poll(InputState& state, std::int64_t frame) override;

    // The script driving the game, or null.
    InputBackend* script() const { return script_.get(); }

    // The display's dots per inch at the window's drawable scale, or the
    // fallback when SDL reports none.
    static float DisplayDpi(SDL_Window* window);

private:
    void UpdateScreen();

    SDL_Window* window_;
    std::unique_ptr<InputBackend> script_;
    SdlEventTranslator translator_;
    // Where device events go while a script drives the game.
    InputState ignored_;
};

}  // namespace engine
