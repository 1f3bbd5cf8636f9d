#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Canvas;
class RectTransform;
class Transform;

// Where a graphic puts its quads: screen-space overlay quads, with the alpha of
// the groups above it and the clip rectangle of the masks above it.
struct UIDrawContext {
    std::vector<OverlayQuad>* out = nullptr;
    float groupAlpha = 1.0f;
    bool clip = false;
    Rect clipRect;  // screen pixels

    // A quad over the local rectangle `local` of `transform`, with uv
    // (u0, v0, u1, v1) (v = 0 at the texture's top row).
    void AddQuad(const Transform& transform, Rect local, glm::vec4 uv, Color color,
                 const Texture* texture) const;
};

// Base of everything the canvas draws (images, texts, UI particles).
class Graphic : public Component {
public:
    Color color = Color::white();
    // Takes touches: the top-most raycast target under a finger gets the press.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the object, null outside a canvas.
    Canvas* canvas() const;

    // A tint over the colour, set by the button that shows its state with it.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // Size the graphic would like for its content (layout, size fitters).
    virtual Vector2 preferredSize() const { return Vector2::zero(); }
    // Adds this graphic's quads.
    virtual void Populate(const UIDrawContext& context) const = 0;
    // The screen point lies on the graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    // Colour times tint, alpha times the groups' alpha.
    Color DrawColor(const UIDrawContext& context) const;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
