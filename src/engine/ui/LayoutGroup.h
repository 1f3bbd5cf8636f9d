#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Places the active children of its object. Layout runs at each canvas update
// and at once through LayoutRebuilder::ForceRebuildLayoutImmediate; children
// are anchored to the upper-left corner of the group.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Bottom-up: the group's own sizes along an axis from its children.
    virtual void CalculateLayout(int axis) = 0;
    // Top-down: places (and sizes) the children along an axis.
    virtual void SetLayout(int axis) = 0;

    const LayoutSizes& sizes(int axis) const { return sizes_[axis]; }

protected:
    RectTransform* rect() const;
    // The active children that take part, in order. The list is the group's
    // own and reused, so a layout pass every frame allocates nothing; it
    // holds until the next call.
    const std::vector<RectTransform*>& rectChildren() const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    int Padding(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
    // Anchors the child to the upper-left and puts its edge at pos (and its size).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scale);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                  float scale);

    LayoutSizes sizes_[2];

private:
    mutable std::vector<RectTransform*> rectChildren_;
};

// Children in a row (Horizontal) or a column (Vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childScaleWidth = false;
    bool childScaleHeight = false;

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, filled row by row from the upper-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;
};

}  // namespace engine
