#pragma once

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// The builder's ride-complete menu under "BuilderMenu": "CoasterRideMenu"
// with its background and band, and "CoasterRideMenuContents" with the
// burst, the banner and "AchievementsContainer" (three rows, then a notice).
void AddBuilderRideMenu(engine::Transform* builderMenu);

}  // namespace loopvard::scenes
