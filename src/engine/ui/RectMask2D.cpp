/*
 * Computes the axis-aligned box around the mask's four transformed corners, so a rotated mask
 * yields a box larger than its rectangle.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::screenRect() const {
    const RectTransform* rt = AsRect(transform());
    if (rt == nullptr) {
        return {};
    }
    const auto corners = rt->GetWorldCorners();
    // Starting from a real corner instead of zero keeps the origin out of the box.
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
