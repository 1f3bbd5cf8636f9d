#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Overrides the sizes a layout group that controls its children's sizes
// gives this object; -1 leaves a value to the content. ignoreLayout takes
// the object out of its parent's layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

// Sizes an object to its content (its layout group or its graphic) on each
// axis that is not Unconstrained, at every layout rebuild.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// The sizes layout uses along an axis (0 horizontal, 1 vertical).
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// From the object's layout element, else its layout group, else its graphic.
LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);

}  // namespace engine
