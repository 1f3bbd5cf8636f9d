#pragma once

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// "TutorialPointerContainer" on the level canvas: the hand pointer with its
// eight gestures and the tutorial that drives it, and "SwipeArrowContainer"
// with the sideways arrows.
void AddTutorialPointer(engine::Transform* canvas);

}  // namespace loopvard::scenes
