#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// One finger (or the mouse, pointer -1) as the event system tracks it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                // screen pixels
    Vector2 pressPosition;           // where the finger went down
    Vector2 delta;                   // movement since the last event
    GameObject* pressed = nullptr;   // the object that took the press (a button, a scroll view...)
    GameObject* dragging = nullptr;  // the object that takes the drag once it has begun
    bool dragStarted = false;
    bool eligibleForClick = false;
};

// Interfaces a UI component implements to take pointer events. The event
// system hands each event to the first live component up the hierarchy
// (from the top-most raycast target under the finger) that takes it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
