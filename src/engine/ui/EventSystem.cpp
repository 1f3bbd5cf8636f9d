/*
 * Turns touch and mouse samples into press, drag, release and click calls on UI components.
 * SampleInput drops pointers that ended earlier, refreshes the canvases and passes samples to
 * ProcessPointer, which keeps one entry per pointer id and hands it to Down, Move or Up. Down
 * picks the targets by a raycast and a walk up the hierarchy. Move and Up then work from those
 * stored targets, wherever the pointer has gone, except that Up raycasts again before a click.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The first live component up the hierarchy from `start` that takes events of type T.
template <class T>
GameObject* FindHandler(GameObject* start, T** handler = nullptr) {
    // The walk starts at `start` itself. Disabled components are passed over, so the event can
    // reach a handler further up. When nothing matches, `*handler` is left untouched, so callers
    // start it at null.
    for (Transform* t = start != nullptr ? start->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (auto* h = ComponentAs<T>(c.get()); h != nullptr && c->isActiveAndEnabled()) {
                if (handler != nullptr) {
                    *handler = h;
                }
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

// Looks the handler up again at call time, since it may have been disabled after the press. The
// search may then climb to a parent; comparing with `object` rejects that, so the event does not
// go to a different object.
template <class T>
T* HandlerOn(GameObject* object) {
    T* handler = nullptr;
    if (object != nullptr && FindHandler<T>(object, &handler) == object) {
        return handler;
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<EventSystem>() : nullptr;
}

// Raycasts afresh at the pointer's last position. An entry outlives its release until the next
// SampleInput; an unknown id gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it != pointers_.end() && RaycastTopmost(it->second.data.position) != nullptr;
}

void EventSystem::SampleInput() {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        it = it->second.released ? pointers_.erase(it) : std::next(it);
    }
    UpdateAllCanvases();
    for (const Touch& touch : Input::touches()) {
        Phase phase = Phase::Moved;
        switch (touch.phase) {
            case TouchPhase::Began:
                phase = Phase::Began;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                phase = Phase::Moved;
                break;
            case TouchPhase::Ended:
                phase = Phase::Ended;
                break;
            case TouchPhase::Canceled:
                phase = Phase::Canceled;
                break;
        }
        ProcessPointer(PointerSample{touch.fingerId, touch.position, phase});
    }
    // The window also reports the left button as a finger; the mouse starts a
    // pointer of its own only while no finger is down, or a click would count twice.
    const Vector2 mouse(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        // When the press is skipped here, pointer -1 has no live entry, so ProcessPointer drops
        // its later move and release samples too.
        if (Input::touchCount() == 0) {
            ProcessPointer(PointerSample{-1, mouse, Phase::Began});
        }
    } else if (Input::GetMouseButtonUp(0)) {
        ProcessPointer(PointerSample{-1, mouse, Phase::Ended});
    } else if (Input::GetMouseButton(0)) {
        ProcessPointer(PointerSample{-1, mouse, Phase::Moved});
    }
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    auto found = pointers_.find(sample.pointerId);
    if (sample.phase == Phase::Began) {
        // A second start without an end cancels the old press: its handler still gets the up
        // event, but no click.
        if (found != pointers_.end() && !found->second.released) {
            Up(found->second, true);
        }
        Pointer& p = pointers_[sample.pointerId];
        p = Pointer{};
        p.data.pointerId = sample.pointerId;
        p.data.position = sample.position;
        p.data.pressPosition = sample.position;
        Down(p);
        return;
    }
    if (found == pointers_.end() || found->second.released) {
        return;
    }
    Pointer& p = found->second;
    p.data.delta = sample.position - p.data.position;
    p.data.position = sample.position;
    // A release updates the position but does not go through Move, so the final movement cannot
    // start a drag.
    if (sample.phase == Phase::Moved) {
        Move(p);
    } else {
        Up(p, sample.phase == Phase::Canceled);
    }
}

void EventSystem::Down(Pointer& p) {
    GameObject* hit = RaycastTopmost(p.data.position);
    IPointerDownHandler* down = nullptr;
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit, &down);
    p.clickTarget = FindHandler<IPointerClickHandler>(hit);
    // With no down handler the click target counts as pressed, so a drag on another object can
    // still take the click away.
    p.pressed = pressed != nullptr ? pressed : p.clickTarget.get();
    p.dragTarget = FindHandler<IDragHandler>(hit);
    p.data.eligibleForClick = true;
    p.data.pressed = p.pressed.get();
    p.data.dragging = p.dragTarget.get();
    if (down != nullptr) {
        down->OnPointerDown(p.data);
    }
}

void EventSystem::Move(Pointer& p) {
    if (!p.dragTarget) {
        return;
    }
    if (!p.data.dragStarted) {
        // With a threshold of 10, a press at (100, 100) moved to (104, 103) has gone 5 pixels and
        // stays a press; at (106, 108) it has gone exactly 10 and becomes a drag.
        if ((p.data.position - p.data.pressPosition).magnitude() < pixelDragThreshold) {
            return;
        }
        p.data.dragStarted = true;
        if (auto* drag = HandlerOn<IDragHandler>(p.dragTarget.get())) {
            drag->OnBeginDrag(p.data);
        }
        // A drag takes the finger from whatever it pressed.
        if (p.pressed && p.pressed.get() != p.dragTarget.get()) {
            if (auto* up = HandlerOn<IPointerUpHandler>(p.pressed.get())) {
                up->OnPointerUp(p.data);
            }
            // Clearing this keeps Up from sending a second up event. When the pressed object is
            // also the drag target, this block is skipped and a click stays possible.
            p.pressed.reset();
            p.data.eligibleForClick = false;
        }
    }
    if (auto* drag = HandlerOn<IDragHandler>(p.dragTarget.get())) {
        drag->OnDrag(p.data);
    }
}

void EventSystem::Up(Pointer& p, bool canceled) {
    p.released = true;
    if (p.pressed) {
        if (auto* up = HandlerOn<IPointerUpHandler>(p.pressed.get())) {
            up->OnPointerUp(p.data);
        }
    }
    if (!canceled && p.data.eligibleForClick && p.clickTarget) {
        GameObject* hit = RaycastTopmost(p.data.position);
        // Compares handlers, not hits, so a press on a button's label released on its background
        // still clicks.
        if (FindHandler<IPointerClickHandler>(hit) == p.clickTarget.get()) {
            if (auto* click = HandlerOn<IPointerClickHandler>(p.clickTarget.get())) {
                click->OnPointerClick(p.data);
            }
        }
    }
    if (p.data.dragStarted && p.dragTarget) {
        if (auto* drag = HandlerOn<IDragHandler>(p.dragTarget.get())) {
            drag->OnEndDrag(p.data);
        }
    }
    p.pressed.reset();
}

std::optional<Vector2> ResolveUIPoint(std::string_view path) {
    GameObject* object = GameObject::FindByPath(path);
    const RectTransform* rt = object != nullptr ? AsRect(object->transform()) : nullptr;
    if (rt == nullptr) {
        return std::nullopt;
    }
    // Layout must be current before the local rectangle is read and its centre transformed.
    UpdateAllCanvases();
    const Rect r = rt->rect();
    return Vector2(rt->TransformPoint(Vector3(r.center().x, r.center().y, 0)));
}

}  // namespace engine
