/*
 * Measures and places the children of row, column and grid groups, one axis at a time.
 * CalculateLayout stores the group's own needs in sizes_, and SetLayout divides the actual
 * rectangle among the children through SetChildAlongAxis. Rows and columns read sizes_ while
 * placing, so CalculateLayout must run first for the same axis. Positions are measured from the
 * left or top edge, padding included.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
float ScaleOf(const RectTransform& t, int axis) {
    const Vector3 s = t.localScale();
    return axis == 0 ? s.x : s.y;
}
}  // namespace

RectTransform* LayoutGroup::rect() const {
    return AsRect(transform());
}

// The result is one buffer per group, refilled by each call, so a caller must not hold it across
// another call on the same group.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
    std::vector<RectTransform*>& out = rectChildren_;
    out.clear();
    for (Transform* child : transform()->children()) {
        RectTransform* r = AsRect(child);
        if (r != nullptr && r->gameObject()->activeSelf() && !IgnoresLayout(*r)) {
            out.push_back(r);
        }
    }
    return out;
}

// Finds where the content block begins. With a width of 200, padding of 10 on each side and
// content of 100, the surplus is 80; an alignment fraction of 0.5 gives 10 + 40 = 50. A negative
// surplus moves the start outward, so oversized content overflows according to the alignment.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(Padding(axis));
    const float available = At(rect()->rect().size(), axis);
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    return start + surplus * AnchorFraction(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scale) {
    SetChildAlongAxis(child, axis, pos, At(child.sizeDelta(), axis), scale);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scale) {
    Vector2 anchorMin = child.anchorMin();
    Vector2 anchorMax = child.anchorMax();
    // Both anchors go to the same edge, left or top, so the size delta set below is the child's
    // whole size on this axis.
    Set(anchorMin, axis, axis == 0 ? 0.0f : 1.0f);
    Set(anchorMax, axis, axis == 0 ? 0.0f : 1.0f);
    child.SetAnchors(anchorMin, anchorMax);
    Vector2 delta = child.sizeDelta();
    Set(delta, axis, size);
    child.SetSizeDelta(delta);
    Vector2 p = child.anchoredPosition();
    const float pivot = At(child.pivot(), axis);
    // The anchored position refers to the pivot, and y grows upwards while `pos` grows downwards.
    // For pos 10, size 40, pivot 0.5 and scale 1, x becomes 10 + 20 = 30 and y becomes -10 - 20 =
    // -30.
    Set(p, axis, axis == 0 ? pos + size * pivot * scale : -pos - size * (1.0f - pivot) * scale);
    child.SetAnchoredPosition(p);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                        int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    // A child whose size is not controlled counts with the size it has, and its LayoutElement
    // sizes are not consulted.
    if (!control) {
        s.min = At(child.sizeDelta(), axis);
        s.preferred = s.min;
    } else {
        s = GetLayoutSizes(child, axis);
    }
    // Forced expansion gives every child at least one share of the spare space; a larger flexible
    // value keeps its weight.
    if (expand) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
    const float pad = static_cast<float>(Padding(axis));
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    // True when the axis is not the stacking direction: width in a column, height in a row.
    const bool across = vertical_ != (axis == 1);
    LayoutSizes total{pad, pad, 0.0f};
    const auto& children = rectChildren();
    for (const RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float scale = useScale ? ScaleOf(*child, axis) : 1.0f;
        // Across the stack the largest child decides; along it the sizes add up.
        if (across) {
            total.min = std::max(s.min * scale + pad, total.min);
            total.preferred = std::max(s.preferred * scale + pad, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min * scale + spacing;
            total.preferred += s.preferred * scale + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a gap after each child, so the last one comes off. Sizes of 30 and 50 with
    // spacing 5 and padding 20 give 20 + 35 + 55 - 5 = 105.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    sizes_[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = At(rect()->rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool across = vertical_ != (axis == 1);
    const float alignment = AnchorFraction(childAlignment, axis);
    const auto& children = rectChildren();
    if (across) {
        const float inner = size - static_cast<float>(Padding(axis));
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            const float scale = useScale ? ScaleOf(*child, axis) : 1.0f;
            const float limit = s.flexible > 0.0f ? size : s.preferred;
            // A flexible child fills the inner space and others stop at their preferred size, but
            // the minimum wins even if the child then overflows.
            const float required = std::max(s.min, std::min(inner, limit));
            const float start = StartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside the slot it was given.
                const float inCell = (required - At(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell * scale, scale);
            }
        }
        return;
    }
    const LayoutSizes& total = sizes_[axis];
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Without flexible children the whole block is moved by the alignment. StartOffset adds
        // the padding itself, so it is taken out of the total here.
        if (total.flexible == 0.0f) {
            pos = StartOffset(axis, total.preferred - static_cast<float>(Padding(axis)));
        } else {
            // A size of 300 with a preferred total of 200 and a flexible total of 2 gives 50 extra
            // pixels per flexible unit.
            flexibleShare = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0.0f;
    // When the preferred sizes do not fit, each child shrinks by the same fraction of its own
    // range. A size of 150 between totals of 100 and 200 gives 0.5, halfway from minimum to
    // preferred. Equal totals would divide by zero.
    if (total.min != total.preferred) {
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    }
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float scale = useScale ? ScaleOf(*child, axis) : 1.0f;
        const float childSize =
            Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float inCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell * scale, scale);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep even
        // slots.
        pos += childSize * scale + spacing;
    }
}

namespace {
// Rounds up so that a partly filled row counts: 7 children in 3 columns need 3 rows. A divisor of
// zero or less gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::CalculateLayout(int axis) {
    const int count = static_cast<int>(rectChildren().size());
    const int fixedCount = std::max(1, constraintCount);
    int cells = 0;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) {
            cells = fixedCount;
        } else if (constraint == Constraint::FixedRowCount) {
            cells = CeilDiv(count, fixedCount);
        } else {
            // With no fixed count the width asks for a roughly square grid: 10 children give 4
            // columns.
            cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
    } else {
        if (constraint == Constraint::FixedColumnCount) {
            cells = CeilDiv(count, fixedCount);
        } else if (constraint == Constraint::FixedRowCount) {
            cells = fixedCount;
        } else {
            // The row count depends on the current width, so the width must be settled before the
            // vertical axis is calculated.
            const float width = rect()->rect().width;
            // Each column needs a cell and a gap, except that the last has no gap, so one spacing
            // is added to the width. Cells of 100 with spacing 10 in an inner width of 320 give
            // 330 / 110 = 3; the 0.001 keeps rounding error from making that 2.
            const int columns = std::max(
                1, static_cast<int>(std::floor(
                       (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                       (cellSize.x + spacing.x))));
            cells = CeilDiv(count, columns);
        }
    }
    const float cell = At(cellSize, axis);
    const float gap = At(spacing, axis);
    // The lower bound of 0 keeps an empty grid from subtracting a gap it does not have.
    const float size = static_cast<float>(Padding(axis)) +
                       std::max(0.0f, (cell + gap) * static_cast<float>(cells) - gap);
    sizes_[axis] = LayoutSizes{size, size, 0.0f};
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const Vector2 size = rect()->rect().size();
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        columns = std::max(1, CeilDiv(count, std::max(1, constraintCount)));
    } else {
        columns = std::max(
            1, static_cast<int>(std::floor(
                   (size.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                   (cellSize.x + spacing.x))));
    }
    // Limited to the child count so that a short single row is aligned by its real width: 2
    // children in 5 columns align as 2 columns.
    const int usedColumns = std::clamp(columns, 1, count);
    const int usedRows = std::max(1, CeilDiv(count, columns));
    const float required = axis == 0 ? static_cast<float>(usedColumns) * cellSize.x +
                                           static_cast<float>(usedColumns - 1) * spacing.x
                                     : static_cast<float>(usedRows) * cellSize.y +
                                           static_cast<float>(usedRows - 1) * spacing.y;
    const float start = StartOffset(axis, required);
    for (int i = 0; i < count; ++i) {
        // Children fill row by row: with 3 columns, child 7 goes to column 1 and row 2, counting
        // from 0.
        const int index = axis == 0 ? i % columns : i / columns;
        const float pos =
            start + (At(cellSize, axis) + At(spacing, axis)) * static_cast<float>(index);
        // The scale is fixed at 1, so a child's own scale does not affect its cell.
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis, pos, At(cellSize, axis),
                          1.0f);
    }
}

}  // namespace engine
