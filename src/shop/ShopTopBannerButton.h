#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class ShopManager;
class VibrationManager;

// A tab of a shop menu's top bar; its object's name says which.
class ShopTopBannerButton : public engine::Component {
public:
    engine::Handle<ShopManager> shopManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;

    void Awake() override;
    void ShopTopBannerButtonPress();
};

}  // namespace loopvard
