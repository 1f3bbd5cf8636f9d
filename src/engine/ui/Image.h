#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture on the canvas: its sprite stretched over the rectangle (or, for
// Sliced, with the sprite's borders kept at their size), multiplied by the
// colour. Without a sprite it is a plain coloured rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    SpritePtr sprite;
    Type type = Type::Simple;
    // Fits the sprite inside the rectangle without stretching it (Simple only).
    bool preserveAspect = false;

    Vector2 preferredSize() const override;
    void Populate(const UIDrawContext& context) const override;

    // Sizes the rectangle to the sprite.
    void SetNativeSize();
};

}  // namespace engine
