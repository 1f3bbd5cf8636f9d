#pragma once

namespace loopvard::scenes {

// The run-wide services, made by the first scene of the run (the main menu,
// or a world scene opened directly) and kept for the whole run: "GameValues",
// "FirebaseManager", "NotificationManager" and "IronSourceManager". Nothing
// once they exist.
void CreateRunServicesOnce();

}  // namespace loopvard::scenes
