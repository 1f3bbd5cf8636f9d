#include "menus/SettingsMenuManager.h"

#include "engine/core/Log.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"

namespace loopvard {

void SettingsMenuManager::OpenSettingsMenu() {
    settingsMenuOpen = true;
    // The panel pauses the level's play time while it covers it.
    if (auto* session = FindInRoot<GameManager>("RuntimeScripts")) {
        session->menuStoppingPlaytime = true;
    }
    engine::Log::Info("Settings menu opened");
}

}  // namespace loopvard
