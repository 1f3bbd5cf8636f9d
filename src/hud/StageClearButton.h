#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class CoasterMenuManager;
class VibrationManager;

// A button of the stage-clear menu; its type, set in the scene, says what a
// press does: "1xCollect" collects the level's reward, "3xCollect" three
// times it after a rewarded video, "Menu" opens the settings, "Next" and
// "Retry" leave for the next level or play this one again.
class StageClearButton : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<CoasterMenuManager> coasterMenuManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;

    void Awake() override;
    void StageClearButtonPressed();
};

}  // namespace loopvard
