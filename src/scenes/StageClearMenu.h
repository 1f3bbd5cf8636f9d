#pragma once

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// The stage-clear and fail menu: "StageClearBackground" with its band, and
// "LevelCompleteContents" with the banner, stars, collect, fail and next
// buttons, the store buttons and the three achievement rows. Both wait below
// the screen until the level menus raise them.
void AddStageClearMenu(engine::Transform* canvas);

}  // namespace loopvard::scenes
