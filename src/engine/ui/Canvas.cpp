/*
 * Works out how many screen pixels one canvas unit covers and fits the root canvas to the screen
 * with it. Nested canvases take their factor from the root and are not resized here.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float CanvasScaleFactor(const Canvas& canvas, Vector2 screenSize) {
    if (canvas.uiScaleMode == Canvas::ScaleMode::ConstantPixelSize) {
        return canvas.constantScaleFactor;
    }
    const Vector2 ref = canvas.referenceResolution;
    // The ratios and logarithms below need positive sizes, so anything else falls back to a factor
    // of 1.
    if (ref.x <= 0.0f || ref.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / ref.x);
    const float logHeight = std::log2(screenSize.y / ref.y);
    const float match = Mathf::Clamp01(canvas.matchWidthOrHeight);
    // Blending logarithms treats doubling and halving as equal steps. For a reference of 800x600,
    // a 1600x600 screen and match 0.5, the logs 1 and 0 blend to 0.5, a factor of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            // The walk goes on after a match, so the topmost canvas wins, not the nearest.
            root = c;
        }
    }
    return root;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return CanvasScaleFactor(
        *root, Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

RectTransform* Canvas::rectTransform() const {
    return AsRect(transform());
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !isRootCanvas()) {
        return;
    }
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float s = scaleFactor();
    rt->SetLocalRotation(Quaternion::identity());
    rt->SetLocalScale(Vector3(s, s, 1.0f));
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // Size times scale gives the screen again: 1600 pixels at factor 2 are 800 units. With the
    // pivot in the middle, half the screen as position puts the lower-left corner at the origin.
    rt->SetSizeDelta(Vector2(w / s, h / s));
    rt->SetAnchoredPosition(Vector2(w * 0.5f, h * 0.5f));
}

void Canvas::ForceUpdateCanvases() {
    UpdateAllCanvases();
}

}  // namespace engine
