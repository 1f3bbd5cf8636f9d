/*
 * Finds three scene services once in Awake, then answers a press by vibrating, playing the click
 * and opening the settings menu, in that order. A missing service skips its own step and leaves
 * the others running.
 */
#include "hud/CoasterTopBannerButton.h"

#include "level/SceneLookup.h"
#include "menus/SettingsMenuManager.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

void CoasterTopBannerButton::Awake() {
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
    settingsMenuManager = FindInRoot<SettingsMenuManager>("SettingsCanvas");
}

void CoasterTopBannerButton::TopBannerButtonPressed() {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (settingsMenuManager) {
        settingsMenuManager->OpenSettingsMenu();
    }
}

}  // namespace loopvard
