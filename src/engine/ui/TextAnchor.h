#pragma once

namespace engine {

// Where content sits in its rectangle (text, layout groups' children).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1: left to right (axis 0) or top to bottom (axis 1).
inline float AnchorFraction(TextAnchor anchor, int axis) {
    const int i = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

}  // namespace engine
