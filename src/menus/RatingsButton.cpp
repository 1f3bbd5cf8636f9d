/*
 * Handles both answers of the rate panel. The Rate answer spans two moments: the press records the
 * review, sets giveCoinsOnResume and opens the store page, and the return of focus pays the coins
 * and closes the panel after a short delay. The flag is the only link between the two. The other
 * answer just reports itself and closes the panel.
 */
#include "menus/RatingsButton.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/services/PhoneServices.h"
#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "menus/RatingMenuManager.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/VibrationManager.h"
#include "state/GameSettings.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

constexpr float CLOSE_AFTER_REWARD = 1.0f;

void SendReviewEvent(const char* result) {
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->ReviewEvent(result);
    }
}

}  // namespace

void RatingsButton::Start() {
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    ratingMenuManager = FindInRoot<RatingMenuManager>("Canvas");
}

void RatingsButton::RatingsButtonPress() {
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (buttonType == "Rate") {
        if (GameValues* values = GameValues::instance) {
            // Saved before the store page opens, so the record is kept even if the player doesn't
            // come back to the app.
            values->reviewScreenShown = true;
            SaveSystem::SaveGameData(*values);
        }
        SendReviewEvent("RateMenuReviewClick");
        // Set before the page opens, so the flag is ready whenever focus returns.
        giveCoinsOnResume = true;
        if (auto* services = engine::PhoneServices::Current()) {
            services->urlOpener().OpenURL(GameSettings::Current().storeUrl);
        }
        return;
    }
    SendReviewEvent("RateMenuReviewNoThanks");
    if (ratingMenuManager) {
        ratingMenuManager->RatingsMenuToInitialPosition();
    }
}

void RatingsButton::OnApplicationFocus(bool focused) {
    if (focused) {
        ResumeApplication();
    }
}

void RatingsButton::ResumeApplication() {
    if (!giveCoinsOnResume) {
        return;
    }
    // Cleared before paying, so further focus changes pay nothing until Rate is pressed again.
    giveCoinsOnResume = false;
    engine::GameObject* canvas = FindRootObject("Canvas");
    auto* hud = canvas != nullptr ? canvas->GetComponent<CoasterMenuManager>() : nullptr;
    if (hud == nullptr) {
        return;
    }
    if (auto* burst = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
        burst->Play();
    }
    hud->GivePlayerCoinsForRating();
    StartRoutine(CloseRatingsMenuWithDelay(CLOSE_AFTER_REWARD));
}

engine::Routine RatingsButton::CloseRatingsMenuWithDelay(float delay) {
    // Leaves the particles a second on screen before the panel goes; the handle is tested after
    // the wait because the panel may be gone by then.
    co_await engine::WaitForSeconds{delay};
    if (ratingMenuManager) {
        ratingMenuManager->RatingsMenuToInitialPosition();
    }
}

}  // namespace loopvard
