#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace loopvard {

class AudioManager;
class MainMenuManager;
class VibrationManager;

// One world button of the world choice; its world is read from its label.
class WorldSelectButton : public engine::Component {
public:
    int worldSelectButtonNumber = 0;  // 1 Seaside Park, 2 Pirates Cove, 3 Creators Place
    engine::Handle<MainMenuManager> mainMenuManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;

    void Awake() override;
    void Start() override;
    void WorldSelectPress();
};

}  // namespace loopvard
