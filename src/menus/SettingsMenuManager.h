#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The settings panel of a level; its switches and main-menu button grow here.
class SettingsMenuManager : public engine::Component {
public:
    bool settingsMenuOpen = false;

    void OpenSettingsMenu();
};

}  // namespace loopvard
