/*
 * Declares the button of one track skin, whose identifier is filled in by the shop.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class ShopManager;
class VibrationManager;

// One track skin of the customisation menu.
class CustomizeTrackButton : public engine::Component {
public:
    engine::Handle<ShopManager> shopManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    std::string trackType;
    // Holds the result of the last `UpdateButtonUI`; false until that has run with saved values
    // present.
    bool trackUnlocked = false;

    void Awake() override;
    void UpdateButtonUI();
    void CustomTrackButtonPress();
    void PlayUnlockParticles();
};

}  // namespace loopvard
