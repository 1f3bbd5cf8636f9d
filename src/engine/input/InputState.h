#pragma once

#include <array>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

// The touches and mouse of the current frame. Backends report events between
// BeginFrame calls; the game reads the result through Input's statics.
class InputState {
public:
    static constexpr int MouseButtons = 3;

    // Starts a new frame: ended and cancelled touches leave, the others turn
    // Stationary, the mouse's down/up edges clear, and events held back from
    // the previous frame apply (the end of a touch or click that began in that
    // frame, a finger that went down again in the frame its last touch ended).
    void BeginFrame(float deltaTime);

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button, Vector2 position);
    void MouseMove(Vector2 position);
    // Drops every touch and button at once, with no end phase (e.g. when the
    // window loses focus).
    void Clear();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for a bad index.
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return Vector3(mousePosition_.x, mousePosition_.y, 0.0f); }

private:
    Touch* Find(int fingerId);
    static bool ValidButton(int button) { return button >= 0 && button < MouseButtons; }

    // Events that must wait a frame so that the game sees every phase.
    enum class Held { TouchDown, TouchUp, TouchCancel, MouseUp };
    struct HeldEvent {
        Held kind;
        int id;
        Vector2 position;
    };
    std::vector<Touch> touches_;
    std::vector<HeldEvent> heldEvents_;
    std::array<bool, MouseButtons> held_{};
    std::array<bool, MouseButtons> down_{};
    std::array<bool, MouseButtons> up_{};
    Vector2 mousePosition_;
    float deltaTime_ = 0.0f;
};

}  // namespace engine
