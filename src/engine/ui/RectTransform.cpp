/*
 * Derives a UI rectangle's size and local position from its anchors, pivot, anchored position and
 * size delta. Setters absorb a direct move of the local position, change their field and call
 * Apply, which writes the new local position and passes down through the child rectangles. The
 * shared marker is applied_: whatever the local position differs from it by was moved from
 * outside. Sizes are not stored but worked out from the parent when asked for.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* AsRect(Transform* transform) {
    return ComponentAs<RectTransform>(transform);
}

const RectTransform* AsRect(const Transform* transform) {
    return ComponentAs<RectTransform>(transform);
}

namespace {
// Each axis has its own factor, because the pivot's x and y pick separate points between the
// anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = AsRect(parent());
    return p != nullptr ? p->rect().size() : Vector2::zero();
}

Rect RectTransform::rect() const {
    return RectWithin(parentSize());
}

Rect RectTransform::RectWithin(Vector2 parentSize) const {
    // The anchors' share of the parent plus the delta: under a parent 200 wide, anchors at 0.25
    // and 0.75 with a delta of 10 give 110, and a pivot of 0.5 then puts the left edge at -55.
    const Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Mul(pivot_, size), size);
}

Vector2 RectTransform::anchoredPosition() const {
    // Counts a direct move that is not absorbed yet, so a read is current without changing a
    // field.
    return anchoredPosition_ + (Vector2(localPosition()) - applied_);
}

void RectTransform::AbsorbDirectMove() {
    // Must come before applied_ is updated, as the difference between the two is what gets folded
    // in. A second call then finds no difference and changes nothing.
    anchoredPosition_ = anchoredPosition();
    applied_ = Vector2(localPosition());
}

void RectTransform::Apply() {
    const RectTransform* p = AsRect(parent());
    if (p == nullptr) {
        ApplyWithin(nullptr);
        return;
    }
    const Rect pr = p->rect();
    ApplyWithin(&pr);
}

void RectTransform::ApplyWithin(const Rect* parentRect) {
    AbsorbDirectMove();
    Vector2 origin;
    if (parentRect != nullptr) {
        origin = parentRect->min() + Mul(parentRect->size(), Lerp2(anchorMin_, anchorMax_, pivot_));
    }
    const Vector2 local = origin + anchoredPosition_;
    SetLocalPosition(Vector3(local.x, local.y, localPosition().z));
    applied_ = local;
    const Rect own = RectWithin(parentRect != nullptr ? parentRect->size() : Vector2::zero());
    // A plain Transform ends the walk on its branch: rectangles under it take a zero parent size,
    // so they do not depend on this one.
    for (Transform* child : children()) {
        if (auto* r = AsRect(child)) {
            r->ApplyWithin(&own);
        }
    }
}

void RectTransform::RefreshLayout() {
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    AbsorbDirectMove();
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    AbsorbDirectMove();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AbsorbDirectMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    AbsorbDirectMove();
    pivot_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Brings applied_ up to date first; otherwise Apply would add an earlier direct move on top of
    // v.
    AbsorbDirectMove();
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    AbsorbDirectMove();
    sizeDelta_ = v;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    AbsorbDirectMove();
    sizeDelta_ -= offset;
    // The pivot shifts by its share of the change so that the upper-right corner stays put. With
    // width 100, pivot 0.5 and an offset of 10, the width becomes 90 and the position moves by 5.
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    AbsorbDirectMove();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = parentSize();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // Solves the size formula for the delta: a size of 300 under a parent 200 wide with
        // anchors 0 and 1 needs a delta of 100.
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = TransformPoint(c);
    }
    return corners;
}

Vector2 RectTransform::WorldToLocal(Vector2 point) const {
    // UI lies in the z = 0 plane of its canvas: project along the rectangle's normal.
    const Vector3 normal = TransformDirection(Vector3::forward());
    const Vector3 origin = position();
    Vector3 p(point.x, point.y, origin.z);
    // Finds the depth at which the line through (x, y) along z meets the rectangle's plane. Seen
    // edge-on there is no single such point, and the division would blow up, so the rectangle's
    // own z is kept.
    if (Mathf::Abs(normal.z) > 1e-6f) {
        const float t = Vector3::Dot(origin - Vector3(point.x, point.y, 0), normal) / normal.z;
        p = Vector3(point.x, point.y, t);
    }
    return Vector2(InverseTransformPoint(p));
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Vector2 local = WorldToLocal(point);
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
