/*
 * Shows one track skin as for sale, usable or in use, and passes its press to the shop.
 * `trackType` must be set before `UpdateButtonUI`, which compares it with the saved list of owned
 * skins and with the skin used last. The press sends the `trackUnlocked` of that last update, and
 * the shop decides from it between selecting and buying.
 */
#include "shop/CustomizeTrackButton.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// A child missing from the prefab is skipped, so a button may lack some of the containers.
void Show(engine::Transform* parent, const char* child, bool shown) {
    if (engine::Transform* t = parent->Find(child)) {
        t->gameObject()->SetActive(shown);
    }
}

}  // namespace

void CustomizeTrackButton::Awake() {
    shopManager = FindInRoot<ShopManager>("Shop&CustomMenus");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void CustomizeTrackButton::UpdateButtonUI() {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    const auto& owned = values->unlockedTracks;
    trackUnlocked = std::find(owned.begin(), owned.end(), trackType) != owned.end();
    engine::Transform* self = transform();
    Show(self, "CoinContainer", !trackUnlocked);
    Show(self, "UseContainer", trackUnlocked);
    Show(self, "UsingContainer", false);
    // Placed after the general case so that the skin in use ends with only its "using" mark
    // showing.
    if (trackType == values->lastTrackUsed) {
        Show(self, "CoinContainer", false);
        Show(self, "UseContainer", false);
        Show(self, "UsingContainer", true);
    }
}

void CustomizeTrackButton::CustomTrackButtonPress() {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (shopManager) {
        shopManager->CustomTrackPressed(trackType, trackUnlocked, this);
    }
}

void CustomizeTrackButton::PlayUnlockParticles() {
    for (auto* burst : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        burst->Play();
    }
}

}  // namespace loopvard
