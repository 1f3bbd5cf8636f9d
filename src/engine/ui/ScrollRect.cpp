/*
 * Moves a content rectangle under a view by dragging, inertia, spring-back or a normalized
 * position. Bounds expresses both rectangles in the view's local units, and CalculateOffset turns
 * them into the correction that brings the content back to its limits; dragging and the frame step
 * both build on it. OnDrag places the content relative to where the drag began, while Step, run
 * from LateUpdate, measures a velocity during the drag and uses it up afterwards. Both write
 * through SetContentAnchoredPosition, which holds disabled axes still and raises the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& Ref(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Damps a pull past the edge: the result grows ever more slowly and stays below viewSize. A pull
// of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::view() const {
    return viewport ? viewport.get() : AsRect(transform());
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    const RectTransform* v = view();
    viewBounds = v->rect();
    const RectTransform* c = content.get();
    if (c == nullptr) {
        // Equal bounds leave nothing hidden and nothing to correct.
        contentBounds = viewBounds;
        return;
    }
    // The inverted infinities let the first corner set both ends. Going through world corners
    // takes the content's scale and rotation into account.
    Vector2 lo(Mathf::Infinity, Mathf::Infinity);
    Vector2 hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector2 p(v->InverseTransformPoint(corner));
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    contentBounds = Rect(lo, hi - lo);
}

float ScrollRect::NormalizedPosition(int axis) const {
    Rect c;
    Rect v;
    Bounds(c, v);
    const float hidden = At(c.size(), axis) - At(v.size(), axis);
    // With nothing hidden the division would be by zero or a negative number, so the answer is
    // just one end or the other.
    if (hidden <= 1e-4f) {
        return At(v.min(), axis) > At(c.min(), axis) ? 1.0f : 0.0f;
    }
    return (At(v.min(), axis) - At(c.min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    Rect cb;
    Rect vb;
    Bounds(cb, vb);
    const float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    // The inverse of NormalizedPosition: with content 300 and a view of 100, 200 is hidden, and a
    // value of 0.25 puts the content's lower edge 50 below the view's. The value is not clamped.
    const float targetMin = At(vb.min(), axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    const float moved = targetMin - At(cb.min(), axis);
    if (std::fabs(moved) > 1e-5f) {
        Ref(p, axis) += moved;
        c->SetAnchoredPosition(p);
        // Leftover inertia would otherwise carry the content away from the position just set.
        velocity = Vector2::zero();
        onValueChanged.Invoke(p);
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(1, value);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Rect cb;
    Rect vb;
    Bounds(cb, vb);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
            continue;
        }
        // The edges are tested as if delta had already been applied, so a move can be corrected
        // before it is made. With a view from 0 to 100 and content that would span 20 to 220, the
        // offset is -20.
        const float lo = At(cb.min(), axis) + At(delta, axis);
        const float hi = At(cb.max(), axis) + At(delta, axis);
        if (lo > At(vb.min(), axis)) {
            Ref(offset, axis) = At(vb.min(), axis) - lo;
        } else if (hi < At(vb.max(), axis)) {
            Ref(offset, axis) = At(vb.max(), axis) - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // Without a change no event goes out, so content pressed against its limit stays quiet.
    if (position != current) {
        c->SetAnchoredPosition(position);
        onValueChanged.Invoke(position);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) {
        return;
    }
    velocity = Vector2::zero();
    pointerStartLocal_ = view()->WorldToLocal(data.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) {
        return;
    }
    const Vector2 local = view()->WorldToLocal(data.position);
    // Working from the start of the drag instead of adding up small moves keeps the content under
    // the finger when it returns from beyond an edge.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect cb;
        Rect vb;
        Bounds(cb, vb);
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0.0f) {
                // Adding the offset has put the content at its limit; this lets it out again by
                // the damped amount. Pulled 100 too far in a view of 100, the offset is -100 and
                // the content ends about 35.5 past the edge.
                Ref(position, axis) -= RubberDelta(At(offset, axis), At(vb.size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    (void)data;
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
    // Later OnDrag and OnEndDrag calls for this drag return early, so onEndDrag is not raised for
    // it.
    dragging_ = false;
    velocity = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollRect::Step(float deltaTime) {
    RectTransform* c = content.get();
    if (c == nullptr || deltaTime <= 0.0f) {
        return;
    }
    const Vector2 offset = CalculateOffset(Vector2::zero());
    // During a drag OnDrag owns the position, so the spring and inertia wait until it ends.
    if (!dragging_ && (offset != Vector2::zero() || velocity != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity, axis);
                // SmoothDamp starts from the current speed and updates it, so a flick runs over
                // the edge and turns back smoothly. Speeds under 1 are dropped to let the motion
                // settle.
                Ref(position, axis) =
                    Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                      speed, elasticity, deltaTime);
                Ref(velocity, axis) = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // length: at 0.25, two steps of half a second each halve it.
                Ref(velocity, axis) *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(At(velocity, axis)) < 1.0f) {
                    Ref(velocity, axis) = 0.0f;
                }
                Ref(position, axis) += At(velocity, axis) * deltaTime;
            } else {
                Ref(velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The planned position is corrected before it is written, so clamped content does not
            // show past its edge for a frame.
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 fresh = (c->anchoredPosition() - previousPosition_) / deltaTime;
        // Blending evens out jumps between frames: a step of 0.02 seconds moves the velocity 20%
        // of the way to the fresh value. Holding still before release lets it fade, so the content
        // is not thrown.
        velocity = Vector2::Lerp(velocity, fresh, deltaTime * 10.0f);
    }
    // Updated on idle steps too, so a new drag is not measured against an old position.
    previousPosition_ = c->anchoredPosition();
}

}  // namespace engine
