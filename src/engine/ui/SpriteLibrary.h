#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// The game's pictures, drawn at start-up (it ships no image files): white
// shapes on transparent ground, coloured by the image that shows them.
// "RoundedPanel" carries borders for sliced images.
struct SpriteLibrary {
    // Null for an unknown name.
    static SpritePtr Get(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace engine
