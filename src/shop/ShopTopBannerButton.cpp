/*
 * Asks for a click sound and a vibration on a press, then hands the name of its own object to the
 * shop manager; a service that Awake did not find is skipped and the others still run.
 */
#include "shop/ShopTopBannerButton.h"

#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"

namespace loopvard {

void ShopTopBannerButton::Awake() {
    shopManager = FindInRoot<ShopManager>("Shop&CustomMenus");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void ShopTopBannerButton::ShopTopBannerButtonPress() {
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (shopManager) {
        shopManager->TopBannerPress(gameObject()->name());
    }
}

}  // namespace loopvard
