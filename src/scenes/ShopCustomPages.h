#pragma once

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// The customisation menu's pages: "CarsPage" with its car grid and "Tracks"
// with its track-skin rows, in catalogue order. A screen wider than tall gets
// a wider grid and smaller rows, so that every button stays in sight.
void AddCarsPage(engine::Transform* content, bool landscape);
void AddTracksPage(engine::Transform* content, bool landscape);

}  // namespace loopvard::scenes
