#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A named picture: a rectangle of a texture (pixels, from the top-left) with
// borders (left, bottom, right, top, in pixels) that a sliced image keeps
// unstretched. One canvas unit shows one sprite pixel at the image's own size.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;
    float borderLeft = 0.0f;
    float borderBottom = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;

    Vector2 size() const { return rect.size(); }
    bool hasBorder() const {
        return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
