#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace loopvard {

class AudioManager;
class BuilderSaveLoadMenu;
class MessageMenuManager;
class SettingsMenuManager;
class VibrationManager;
class WorldLoader;

// A button of the settings panel (and its opening button); its type, set in
// the scene, picks the action.
class SettingsButton : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<SettingsMenuManager> settingsMenuManager;
    engine::Handle<WorldLoader> worldLoader;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;

    void Start() override;
    void SettingsButtonPress();
    engine::Routine LoadMainMenuWithDelay(float delayTime);
    static BuilderSaveLoadMenu* GetBuilderSaveLoadMenu();
    static MessageMenuManager* GetMessageMenuManager();

private:
    void Feedback();
    void Rate();
    void MainMenu();
};

}  // namespace loopvard
