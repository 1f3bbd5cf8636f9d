#include "hud/StageClearButton.h"

#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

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
    if (!coasterMenuManager) {
        return;
    }
    if (buttonType == "1xCollect") {
        coasterMenuManager->CollectEndOfLevelCoins(false);
    } else if (buttonType == "Next" || buttonType == "Retry") {
        coasterMenuManager->GoToNextLevel(buttonType);
    }
}

}  // namespace loopvard
