/*
 * Gives graphics their common drawing and hit-testing steps: DrawColor works out the final colour,
 * and AddQuad turns a local rectangle into a screen quad in the context's list.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIDrawContext::AddQuad(const Transform& transform, Rect local, glm::vec4 uv, Color color,
                            const Texture* texture) const {
    // Fully transparent quads are dropped here, though Raycast does not look at the colour.
    if (out == nullptr || color.a <= 0.0f) {
        return;
    }
    OverlayQuad q;
    const Vector3 corners[4] = {
        Vector3(local.xMin(), local.yMin(), 0), Vector3(local.xMin(), local.yMax(), 0),
        Vector3(local.xMax(), local.yMax(), 0), Vector3(local.xMax(), local.yMin(), 0)};
    // Transforming each corner separately keeps rotation and scale. The order is bottom-left,
    // top-left, top-right, bottom-right.
    for (int i = 0; i < 4; ++i) {
        const Vector3 w = transform.TransformPoint(corners[i]);
        q.corners[static_cast<std::size_t>(i)] = glm::vec2(w.x, w.y);
    }
    q.uv = uv;
    q.color = glm::vec4(color.r, color.g, color.b, color.a);
    q.texture = texture;
    // The quad is not cut here; the clip rectangle travels with it.
    q.clip = clip;
    q.clipRect = glm::vec4(clipRect.x, clipRect.y, clipRect.width, clipRect.height);
    out->push_back(q);
}

RectTransform* Graphic::rectTransform() const {
    return AsRect(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsWorldPoint(screenPoint);
}

Color Graphic::DrawColor(const UIDrawContext& context) const {
    Color c(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a);
    c.a *= context.groupAlpha;
    return c;
}

}  // namespace engine
