/*
 * Turns a press of a stage-clear button into the action its type string names. Awake looks up the
 * menu manager and the two feedback services once, and the press handler tests each handle because
 * a lookup may find nothing. Click feedback comes first, then one branch runs, picked by
 * buttonType.
 */
#include "hud/StageClearButton.h"

#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "menus/SettingsMenuManager.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/IronSourceManager.h"

namespace loopvard {

void StageClearButton::Awake() {
    coasterMenuManager = FindInRoot<CoasterMenuManager>("Canvas");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void StageClearButton::StageClearButtonPressed() {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    // Without the menu manager no branch runs, not even the two that do not use it.
    if (!coasterMenuManager) {
        return;
    }
    if (buttonType == "1xCollect") {
        coasterMenuManager->CollectEndOfLevelCoins(false);
    } else if (buttonType == "3xCollect") {
        // Only a video watched to its reward collects, through the ad service.
        if (IronSourceManager* ads = IronSourceManager::ironSourceInstance) {
            ads->reward = "EndOfLevelCoinReward";
            ads->ShowRewardedVideo();
        }
    } else if (buttonType == "Menu") {
        if (auto* settings = FindInRoot<SettingsMenuManager>("SettingsCanvas")) {
            settings->OpenSettingsMenu();
        }
    } else {
        coasterMenuManager->GoToNextLevel(buttonType);
    }
}

}  // namespace loopvard
