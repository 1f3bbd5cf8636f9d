#pragma once

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// The customisation menu's pages: "CarsPage" with its car grid and "Tracks"
// with its track-skin rows, in catalogue order.
void AddCarsPage(engine::Transform* content);
void AddTracksPage(engine::Transform* content);

}  // namespace loopvard::scenes
