/*
 * Declares a component whose Awake fills three handles that the press handler tests before use, so
 * presses rely on Awake having run.
 */
#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class SettingsMenuManager;
class VibrationManager;

// The HUD's top settings button.
class CoasterTopBannerButton : public engine::Component {
public:
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<SettingsMenuManager> settingsMenuManager;

    void Awake() override;
    void TopBannerButtonPressed();
};

}  // namespace loopvard
