#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// The root of a UI tree drawn over the 3D scene. A root canvas covers the
// screen: its rectangle is the screen divided by the scale factor, and its
// world space is screen pixels (origin lower-left, y up). Canvases draw and
// take touches in sorting order, the highest on top. A canvas below another
// canvas only groups; it draws within its root.
class Canvas : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // scale factor := constantScaleFactor
        ScaleWithScreenSize,  // scale factor from referenceResolution
    };

    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1.0f;
    // Canvas units of the screen the layout was made for.
    Vector2 referenceResolution{800.0f, 600.0f};
    // 0 scales by width, 1 by height, between blends the two (in log space).
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit (that of the root canvas for a nested one).
    float scaleFactor() const;
    bool isRootCanvas() const;
    const Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Sizes a root canvas to the screen and re-derives the layout below it.
    void FitToScreen();

    // Brings every canvas's rectangles and layout groups up to date at once.
    static void ForceUpdateCanvases();

    void OnEnable() override { FitToScreen(); }
};

// The scale factor a canvas with these settings has on a screen of this size.
float CanvasScaleFactor(const Canvas& canvas, Vector2 screenSize);

}  // namespace engine
