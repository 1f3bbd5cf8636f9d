#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The transform of a UI object: a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of
// its own size) and an anchored position (the pivot's offset from the anchor
// point). Create UI objects with GameObject::Create<RectTransform>.
//
// The base Transform keeps the local pose; this class keeps that pose in line
// with the anchors. A direct write of the local or world position (Translate,
// SetPosition...) moves the anchored position by the same amount.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when the world point (x, y) lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 point) const;
    // The world point (x, y) in this rectangle's local units (relative to the pivot).
    Vector2 WorldToLocal(Vector2 point) const;

    // The size of the parent's rectangle; zero under a plain Transform.
    Vector2 parentSize() const;
    // Re-derives the local position of this rectangle and of every rectangle
    // below it (needed after re-parenting; setters do it themselves).
    void RefreshLayout();

private:
    // Folds a direct write of the local position into the anchored position.
    void AbsorbDirectMove();
    void Apply();
    // Apply with the parent's rectangle already known (null: no rect parent),
    // so a pass over a subtree derives each rectangle once.
    void ApplyWithin(const Rect* parentRect);
    Rect RectWithin(Vector2 parentSize) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The local (x, y) last written by Apply.
    Vector2 applied_;
};

// The rect transform of a UI object, or null for a plain one.
RectTransform* AsRect(Transform* transform);
const RectTransform* AsRect(const Transform* transform);

}  // namespace engine
