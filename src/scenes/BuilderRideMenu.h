#pragma once

#include "engine/core/Transform.h"

namespace loopvard::scenes {

// The builder's ride-complete menu under "BuilderMenu": "CoasterRideMenu"
// with its background and band, and "CoasterRideMenuContents" with the
// burst, the banner and "AchievementsContainer" (three rows, then a notice).
void AddBuilderRideMenu(engine::Transform* builderMenu);
// The builder's top buttons: "UpperRightButtonContainer" with the Ride/Stop
// button "LaunchCoasterButton" and the camera button, which stay during a
// ride, and "UpperLeftButtonContainer" with "SaveButton" and
// "CreatorsPlaceButton".
void AddBuilderTopButtons(engine::Transform* builderMenu);

}  // namespace loopvard::scenes
