/*
 * Passes a press on the coin offer to the shop and shows whether a video can be watched. `Start`
 * looks up the three managers by their root objects, and a press skips those that were not found.
 * `EnableCoinForAdsButton` is driven from outside, by the ad service, whenever the availability of
 * videos changes.
 */
#include "shop/AdForCoinsButton.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"

namespace loopvard {

void AdForCoinsButton::Start() {
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    shopManager = FindInRoot<ShopManager>("Shop&CustomMenus");
}

void AdForCoinsButton::AdForCoinsPressed() {
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (shopManager) {
        shopManager->AdForCoinsButtonPressed();
    }
}

void AdForCoinsButton::PlayCoinParticles() {
    if (auto* coins = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
        coins->Play();
    }
}

void AdForCoinsButton::EnableCoinForAdsButton(bool adAvailable) {
    auto* button = gameObject()->GetComponentInChildren<engine::Button>(true);
    if (button == nullptr) {
        return;
    }
    button->interactable = adAvailable;
    const engine::Color32 tint = adAvailable ? enabledColor : disabledColor;
    // Images are tinted only below the button itself, but labels below the whole offer, so texts
    // beside the button fade with it.
    for (auto* image : button->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        image->color = tint;
    }
    for (auto* label : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        label->color = tint;
    }
}

}  // namespace loopvard
