#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The level interface canvas "Canvas": the level menus, the tutorial pointer
// and the stage-clear buttons ("LevelCompleteContents" with
// "CollectCoinsButtonContainer"/"Collect", "NextButtonContainer"/"NextButton"
// and "RetryButton", "LevelFailButtonContainer"/"RetryButton"), parked hidden.
engine::GameObject* BuildLevelCanvas();

}  // namespace loopvard::scenes
