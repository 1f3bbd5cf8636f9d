#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The root "SettingsCanvas" (its own canvas): the settings panel
// "SettingsMenu" with `SettingsMenuManager` and the "HiddenButton"; with
// `openButton` also the "OpenButton" that opens the panel (the main menu's;
// the world scenes open it from the level interface).
engine::GameObject* BuildSettingsCanvas(bool openButton);

}  // namespace loopvard::scenes
