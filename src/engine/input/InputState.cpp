/*
 * Keeps touches and mouse buttons as small state machines that events push forward and BeginFrame
 * ages by one frame. An event that would hide a phase from the game is queued in heldEvents_ and
 * replayed through the same handler at the next BeginFrame. A touch tapped within frame 1 is
 * therefore Began in frame 1, Ended in frame 2 and gone in frame 3.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame(float deltaTime) {
    deltaTime_ = deltaTime;
    // Finished touches go before the replay below, so a held TouchDown finds its finger free and
    // starts a new touch.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        t.deltaTime = deltaTime;
    }
    down_.fill(false);
    up_.fill(false);
    // The handlers called below can append to heldEvents_, so the loop runs over a list moved out
    // of it. The clear makes the moved-from vector surely empty.
    auto held = std::move(heldEvents_);
    heldEvents_.clear();
    for (const HeldEvent& e : held) {
        switch (e.kind) {
            case Held::TouchDown:
                TouchDown(e.id, e.position);
                break;
            case Held::TouchUp:
                TouchUp(e.id, e.position);
                break;
            case Held::TouchCancel:
                TouchCancel(e.id);
                break;
            case Held::MouseUp:
                MouseUp(e.id, e.position);
                break;
        }
    }
}

// Yields at most one match, as TouchDown adds a finger only when this finds none. The pointer is
// good only until touches_ next changes.
Touch* InputState::Find(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
    if (Touch* existing = Find(fingerId)) {
        if (existing->phase == TouchPhase::Ended || existing->phase == TouchPhase::Canceled) {
            heldEvents_.push_back({Held::TouchDown, fingerId, position});
        } else {
            // A finger cannot go down twice; read it as a move.
            TouchMove(fingerId, position);
        }
        return;
    }
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.deltaTime = deltaTime_;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
}

void InputState::TouchMove(int fingerId, Vector2 position) {
    Touch* t = Find(fingerId);
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        return;
    }
    // Adds up over the frame: moves from 10 to 14 and then to 20 give a delta of 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that moves in its first frame stays Began, or the game would miss its start.
    if (t->phase != TouchPhase::Began) {
        t->phase = TouchPhase::Moved;
    }
}

void InputState::TouchUp(int fingerId, Vector2 position) {
    Touch* t = Find(fingerId);
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        return;
    }
    if (t->phase == TouchPhase::Began) {
        // Let the game see the touch begin before it ends.
        heldEvents_.push_back({Held::TouchUp, fingerId, position});
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void InputState::TouchCancel(int fingerId) {
    Touch* t = Find(fingerId);
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        return;
    }
    if (t->phase == TouchPhase::Began) {
        // The position only fills the struct; the replay passes just the id.
        heldEvents_.push_back({Held::TouchCancel, fingerId, t->position});
        return;
    }
    t->phase = TouchPhase::Canceled;
}

void InputState::MouseDown(int button, Vector2 position) {
    mousePosition_ = position;
    // The pointer position above is taken even when the button is unknown or already down, but a
    // repeated press makes no second down edge.
    if (!ValidButton(button) || held_[button]) {
        return;
    }
    held_[button] = true;
    down_[button] = true;
}

void InputState::MouseUp(int button, Vector2 position) {
    mousePosition_ = position;
    if (!ValidButton(button) || !held_[button]) {
        return;
    }
    // Pressed in this same frame: the button stays held until the next BeginFrame, which clears
    // the down edge and then replays the release. Down and up edges thus fall in different frames.
    if (down_[button]) {
        heldEvents_.push_back({Held::MouseUp, button, position});
        return;
    }
    held_[button] = false;
    up_[button] = true;
}

void InputState::MouseMove(Vector2 position) {
    mousePosition_ = position;
}

// Queued events go too, so no release from before the clear turns up a frame later. The mouse
// position is kept.
void InputState::Clear() {
    touches_.clear();
    heldEvents_.clear();
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && held_[button];
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && down_[button];
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && up_[button];
}

}  // namespace engine
