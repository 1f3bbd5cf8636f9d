#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace loopvard {

class AudioManager;
class MainMenuManager;
class VibrationManager;

// A difficulty tab of the level pages' top bar.
class DifficultyButton : public engine::Component {
public:
    std::string difficulty;  // "Easy", "Medium" or "Hard"
    engine::Handle<MainMenuManager> mainMenuManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;

    void Awake() override;
    void DifficultyButtonPressed();
};

}  // namespace loopvard
