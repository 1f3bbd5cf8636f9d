#pragma once

#include <SDL.h>

#include <map>

#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"

namespace engine {

// Turns SDL events into touches and mouse state. The left mouse button acts
// as finger 0 (down, move, up); real touches get the lowest free finger ids.
// While a real touch holds finger 0 the mouse reports only as a mouse.
// Mouse events that SDL synthesises from touches are ignored, since the
// touches arrive themselves.
class SdlEventTranslator {
public:
    struct Outcome {
        bool quit = false;
        bool resized = false;
        bool focusChanged = false;
        bool focused = true;
        // Minimised (paused) or restored (resumed), as a phone app goes to
        // the background and back.
        bool pauseChanged = false;
        bool paused = false;
    };

    // Window size in points (SDL's mouse coordinates) and its drawable size
    // in pixels (the game's screen).
    void SetWindowSize(Vector2 points, Vector2 pixels);
    Vector2 pixels() const { return pixels_; }

    Outcome Handle(const SDL_Event& event, InputState& state);

private:
    Vector2 MousePixel(int x, int y) const;
    Vector2 TouchPixel(float x, float y) const;
    int FreeFinger() const;
    void ReleaseAll(InputState& state);

    Vector2 points_{1.0f, 1.0f};
    Vector2 pixels_{1.0f, 1.0f};
    bool mouseFinger_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
