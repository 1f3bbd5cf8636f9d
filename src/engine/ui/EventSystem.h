#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// Hands touches and the mouse to the canvases: each frame, after input is
// sampled and before Update, it brings the canvases up to date and sends each
// pointer's down, up, click and drag events to the top-most raycast target
// under it (and the first component up its hierarchy that takes the event).
// The mouse's left button is pointer -1 when it goes down with no finger
// down (the window backend also reports it as finger 0).
//   engine.AddSystem(std::make_unique<EventSystem>());   // after the InputSystem
class EventSystem : public EngineSystem {
public:
    enum class Phase { Began, Moved, Ended, Canceled };
    struct PointerSample {
        int pointerId = 0;
        Vector2 position;
        Phase phase = Phase::Began;
    };

    // The current engine's event system, or null.
    static EventSystem* current();

    // Pixels a finger must travel before a press becomes a drag.
    float pixelDragThreshold = 10.0f;

    // The pointer is down (or came up this frame) over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Handles one pointer sample now. SampleInput feeds the frame's touches
    // and mouse through this; tests may call it directly.
    void ProcessPointer(const PointerSample& sample);

    void SampleInput() override;

private:
    struct Pointer {
        PointerEventData data;
        Handle<GameObject> pressed;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        bool released = false;
    };

    void Down(Pointer& p);
    void Move(Pointer& p);
    void Up(Pointer& p, bool canceled);

    std::map<int, Pointer> pointers_;
};

// The screen point at the centre of the UI object at `path` ("Canvas/Panel/OK",
// or by position "Canvas/Panel/0", as GameObject::FindByPath reads it), for
// scripted input; empty when there is no such object or it has no rectangle.
std::optional<Vector2> ResolveUIPoint(std::string_view path);

}  // namespace engine
