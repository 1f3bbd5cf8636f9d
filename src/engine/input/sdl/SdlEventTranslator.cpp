/*
 * Translates SDL events into InputState calls and reports what concerns the application, such as
 * quit or focus, in the returned Outcome. The left mouse button also acts as a finger, so touch
 * code works with a mouse. SDL's finger ids are mapped to small numbers through fingers_, and
 * mouseFinger_ tells whether the mouse holds its own number. Pixel positions depend on the sizes
 * last given to SetWindowSize.
 */
#include "engine/input/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMouseFinger = 0;

// SDL numbers the middle button before the right one, so the values are mapped by name to the
// order InputState uses. Handle drops the extra buttons, which give -1.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Sizes are kept at 1 or more because MousePixel divides by the points, and a window can report 0.
void SdlEventTranslator::SetWindowSize(Vector2 points, Vector2 pixels) {
    points_ = {std::max(points.x, 1.0f), std::max(points.y, 1.0f)};
    pixels_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

// Scales window points to pixels and flips y, which SDL counts down from the top. With 600 points
// over 1200 pixels, y 0 becomes 599 * 2 = 1198 and y 599 becomes 0.
Vector2 SdlEventTranslator::MousePixel(int x, int y) const {
    const float sx = pixels_.x / points_.x;
    const float sy = pixels_.y / points_.y;
    return {static_cast<float>(x) * sx, (points_.y - 1.0f - static_cast<float>(y)) * sy};
}

// SDL gives finger positions as fractions of the window, so points play no part: y 0.25 in 1200
// pixels becomes 900.
Vector2 SdlEventTranslator::TouchPixel(float x, float y) const {
    return {x * pixels_.x, (1.0f - y) * pixels_.y};
}

// Finds the lowest number not in use: with 0 and 2 taken it returns 1. It ends because only
// finitely many fingers are down.
int SdlEventTranslator::FreeFinger() const {
    for (int id = 0;; ++id) {
        const bool usedByMouse = mouseFinger_ && id == kMouseFinger;
        const bool usedByTouch = std::any_of(fingers_.begin(), fingers_.end(),
                                             [id](const auto& f) { return f.second == id; });
        if (!usedByMouse && !usedByTouch) {
            return id;
        }
    }
}

// All three are reset together. A finger still on the screen is then unknown, so its later moves
// and release are ignored until it goes down again.
void SdlEventTranslator::ReleaseAll(InputState& state) {
    state.Clear();
    fingers_.clear();
    mouseFinger_ = false;
}

SdlEventTranslator::Outcome SdlEventTranslator::Handle(const SDL_Event& event, InputState& state) {
    Outcome outcome;
    switch (event.type) {
        case SDL_QUIT:
            outcome.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    outcome.quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Only reported; positions keep using the old sizes until SetWindowSize is
                    // called.
                    outcome.resized = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Buttons released outside the window never report up.
                    ReleaseAll(state);
                    outcome.focusChanged = true;
                    outcome.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    outcome.focusChanged = true;
                    outcome.focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    outcome.pauseChanged = true;
                    outcome.paused = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonIndex(event.button.button);
            // SDL can mimic a mouse from touches. Those events are dropped, as the finger events
            // already report the same contact.
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                break;
            }
            const Vector2 at = MousePixel(event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down) {
                state.MouseDown(button, at);
            } else {
                state.MouseUp(button, at);
            }
            if (button != 0) {
                break;
            }
            // The press becomes a touch only if no real finger holds number 0; otherwise it stays
            // a plain mouse click. The release below checks mouseFinger_, so it ends only a touch
            // that the mouse began.
            if (down && !mouseFinger_ && FreeFinger() == kMouseFinger) {
                mouseFinger_ = true;
                state.TouchDown(kMouseFinger, at);
            } else if (!down && mouseFinger_) {
                mouseFinger_ = false;
                state.TouchUp(kMouseFinger, at);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const Vector2 at = MousePixel(event.motion.x, event.motion.y);
            state.MouseMove(at);
            // Moving with the left button up is hovering, which has no touch to move.
            if (mouseFinger_) {
                state.TouchMove(kMouseFinger, at);
            }
            break;
        }
        case SDL_FINGERDOWN: {
            // A second down for a known finger would take another number and leave the first touch
            // without a release.
            if (fingers_.contains(event.tfinger.fingerId)) {
                break;
            }
            const int id = FreeFinger();
            fingers_[event.tfinger.fingerId] = id;
            state.TouchDown(id, TouchPixel(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const auto found = fingers_.find(event.tfinger.fingerId);
            if (found != fingers_.end()) {
                state.TouchMove(found->second, TouchPixel(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            const auto found = fingers_.find(event.tfinger.fingerId);
            if (found != fingers_.end()) {
                // The number is read through the iterator before erase invalidates it. After that
                // the next finger down may reuse it.
                state.TouchUp(found->second, TouchPixel(event.tfinger.x, event.tfinger.y));
                fingers_.erase(found);
            }
            break;
        }
        default:
            break;
    }
    return outcome;
}

}  // namespace engine
