/*
 * Draws a sprite, or a plain rectangle, as quads in the object's local space. Populate chooses
 * between nine border-preserving cells and a single quad, and SpriteUv maps sprite pixels to the
 * texture for both.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Image::preferredSize() const {
    return sprite ? sprite->size() : Vector2::zero();
}

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform(); rt != nullptr && sprite) {
        rt->SetSizeDelta(sprite->size());
    }
}

namespace {

// In a 100x100 texture, a sprite at (10, 20) sized 30x40 gives u from 0.1 to 0.4 and v from 0.2 at
// its top to 0.6 at its bottom.
glm::vec4 SpriteUv(const Sprite& s, float x0, float y0, float x1, float y1) {
    // Sprite-local pixel coordinates with y up -> texture uv with v down.
    const float tw = static_cast<float>(std::max(1, s.texture->width()));
    const float th = static_cast<float>(std::max(1, s.texture->height()));
    const float top = s.rect.y;
    const float h = s.rect.height;
    return {(s.rect.x + x0) / tw, (top + h - y1) / th, (s.rect.x + x1) / tw, (top + h - y0) / th};
}

}  // namespace

void Image::Populate(const UIDrawContext& context) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Color c = DrawColor(context);
    Rect r = rt->rect();
    if (!sprite || !sprite->texture) {
        context.AddQuad(*rt, r, {0, 0, 1, 1}, c, nullptr);
        return;
    }
    const Sprite& s = *sprite;
    const Texture* tex = s.texture.get();
    if (type == Type::Sliced && s.hasBorder()) {
        // Borders shrink together when the rectangle is smaller than both of them.
        const float fx = std::min(1.0f, r.width / std::max(1e-6f, s.borderLeft + s.borderRight));
        const float fy = std::min(1.0f, r.height / std::max(1e-6f, s.borderBottom + s.borderTop));
        const float xs[4] = {r.xMin(), r.xMin() + s.borderLeft * fx, r.xMax() - s.borderRight * fx,
                             r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + s.borderBottom * fy, r.yMax() - s.borderTop * fy,
                             r.yMax()};
        // The source cuts keep the full border sizes, so shrunken borders show the whole border
        // art, scaled down.
        const float us[4] = {0, s.borderLeft, s.rect.width - s.borderRight, s.rect.width};
        const float vs[4] = {0, s.borderBottom, s.rect.height - s.borderTop, s.rect.height};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const Rect cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
                if (cell.width <= 0.0f || cell.height <= 0.0f) {
                    continue;
                }
                context.AddQuad(*rt, cell, SpriteUv(s, us[i], vs[j], us[i + 1], vs[j + 1]), c, tex);
            }
        }
        return;
    }
    if (preserveAspect && s.rect.width > 0 && s.rect.height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = s.rect.width / s.rect.height;
        // The spare space is split by the pivot. A square sprite in a 200x100 rectangle becomes
        // 100 wide, and a pivot of 0.5 moves it right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) * rt->pivot().x, r.y, w, r.height);
        } else {
            const float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) * rt->pivot().y, r.width, h);
        }
    }
    context.AddQuad(*rt, r, SpriteUv(s, 0, 0, s.rect.width, s.rect.height), c, tex);
}

}  // namespace engine
