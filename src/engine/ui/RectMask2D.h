#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

// Clips everything below it to its rectangle, for drawing and for touches
// (the viewport of a scroll view).
class RectMask2D : public Component {
public:
    // The rectangle's screen-space bounds.
    Rect screenRect() const;
};

}  // namespace engine
