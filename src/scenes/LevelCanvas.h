#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The level interface canvas "Canvas" with `CoasterMenuManager`: the level
// HUD "GameMenu", "BuilderMenu", the rotate instructions, the stage-clear
// menu parked below the screen, the tutorial pointer, the rate panel, the
// message box and "DebugMenu".
engine::GameObject* BuildLevelCanvas();

}  // namespace loopvard::scenes
