#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace loopvard::scenes {

// A rounded square face of one colour, with a picture of the sprite library
// (`mark`, "" for none) drawn in its middle at `markShare` of its side.
engine::SpritePtr FaceSprite(const std::string& name, engine::Color face, const std::string& mark,
                             engine::Color markColor, float markShare);
// A disc of one colour.
engine::SpritePtr DotSprite(const std::string& name, engine::Color color);

}  // namespace loopvard::scenes
