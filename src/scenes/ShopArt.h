#pragma once

#include <array>

#include "engine/ui/Sprite.h"
#include "scenes/CarLooks.h"

namespace loopvard::scenes {

// The shop's icons of a car skin: a train of 2, 3 and 4 cars in its colours.
std::array<engine::SpritePtr, 3> CarTrainIcons(const CarSkinLook& skin);
// The face of a watch-a-video button: a green panel with a play mark, drawn
// in its own colours so that a white tint shows it as it is.
engine::SpritePtr VideoOfferFace();

}  // namespace loopvard::scenes
