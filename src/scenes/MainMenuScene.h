#pragma once

namespace loopvard::scenes {

// Builds the scene "MainMenu" (the run's services come from the caller):
// "Audio", "LoadingScreenCanvas", the menu's "Canvas" with the world choice,
// the top bar and the level pages, "RuntimeScripts" with the main menu, and
// the roots of the message box, the settings and the shop.
void BuildMainMenuScene();

}  // namespace loopvard::scenes
