#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The rate panel "RatingMenu" with `RatingMenuManager` under the level
// canvas: a blocker and a panel with "Rate" (and its coin burst) and a
// no-thanks button.
engine::GameObject* BuildRatingMenu(engine::Transform* canvas);

}  // namespace loopvard::scenes
