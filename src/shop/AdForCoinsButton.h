/*
 * Declares the coin offer's component: the managers it forwards a press to, and the two tints that
 * show whether a video is ready.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace loopvard {

class AudioManager;
class ShopManager;
class VibrationManager;

// A store page's offer: 300 coins for a rewarded video.
class AdForCoinsButton : public engine::Component {
public:
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<ShopManager> shopManager;
    engine::Color32 enabledColor{255, 255, 255, 255};
    // 200 of 255 dims each channel, alpha too, to about 78%.
    engine::Color32 disabledColor{200, 200, 200, 200};

    void Start() override;
    void AdForCoinsPressed();
    void PlayCoinParticles();
    void EnableCoinForAdsButton(bool adAvailable);
};

}  // namespace loopvard
