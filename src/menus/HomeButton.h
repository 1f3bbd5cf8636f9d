#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace loopvard {

class AudioManager;
class MainMenuManager;
class ShopManager;
class VibrationManager;

// Back from the level pages to the world choice ("LevelSelect"), or back
// inside the shop ("Store").
class HomeButton : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<MainMenuManager> mainMenuManager;
    engine::Handle<ShopManager> shopManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;

    void Start() override;
    void HomeButtonPress();
};

}  // namespace loopvard
