/*
 * Looks up the rate panel, the level interface and the feedback services once at start, then
 * passes a press through them in turn.
 */
#include "menus/OpenRateMenuButton.h"

#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "menus/RatingMenuManager.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

void OpenRateMenuButton::Start() {
    if (engine::GameObject* canvas = FindRootObject("Canvas")) {
        coasterMenuManager = canvas->GetComponent<CoasterMenuManager>();
        if (engine::Transform* menu = FindChildNamed(canvas->transform(), "RatingMenu")) {
            ratingMenuManager = menu->gameObject()->GetComponent<RatingMenuManager>();
        }
    }
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
}

// Each step depends only on its own handle, so a scene without audio or vibration still opens the
// panel. The button is hidden last, after the panel has been opened.
void OpenRateMenuButton::RateMenuGameButtonPress() {
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (ratingMenuManager) {
        ratingMenuManager->OpenRatingMenu();
    }
    if (coasterMenuManager) {
        coasterMenuManager->TurnOffRateButton();
    }
}

}  // namespace loopvard
