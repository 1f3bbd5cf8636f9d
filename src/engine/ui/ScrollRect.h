#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scroll view: a content rectangle (a direct child of the viewport) moved
// inside the viewport by dragging and by code. Normalised positions run from
// 0 (content's left / bottom edge at the viewport's) to 1 (right / top edge).
// After a drag the content glides on (inertia) and, when Elastic, springs
// back inside the viewport. A direction that is switched off ignores drags.
class ScrollRect : public Component, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    // The visible area; the scroll view's own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of velocity left after one second.
    float decelerationRate = 0.135f;
    Vector2 velocity;

    // The content's anchored position after every change of it.
    UIEvent<Vector2> onValueChanged;
    // Once at the end of each drag.
    UIEvent<> onEndDrag;

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = Vector2::zero(); }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnDisable() override;
    // Inertia and the elastic return, in unscaled time.
    void LateUpdate() override;
    // The same with an explicit step.
    void Step(float deltaTime);

private:
    RectTransform* view() const;
    // Content and view bounds in the viewport's local space.
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
};

}  // namespace engine
