#pragma once

#include <string>

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// The stage-clear and fail menu: "StageClearBackground" with its band, and
// "LevelCompleteContents" with the banner, stars, collect, fail and next
// buttons, the store buttons and the three achievement rows. Both wait below
// the screen until the level menus raise them.
void AddStageClearMenu(engine::Transform* canvas);
// One achievement row (an AchievementBar with "Background" and "Button"),
// as the stage-clear menu and the builder's ride menu show them.
void AddAchievementRow(const std::string& name, engine::Transform* container);

}  // namespace loopvard::scenes
