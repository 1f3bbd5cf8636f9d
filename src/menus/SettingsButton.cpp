/*
 * Turns a press into one action picked by the text in buttonType. Start caches the settings panel,
 * the world loader and the feedback services; SettingsButtonPress then toggles a setting through
 * the panel, opens a web page or leaves for the main menu. Leaving takes a detour when the builder
 * holds unsaved work: the message box asks first, and its Yes button carries on from there. A type
 * that matches no branch does nothing.
 */
#include "menus/SettingsButton.h"

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/core/Screen.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/RectTransform.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "menus/SettingsMenuManager.h"
#include "menus/WorldLoader.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/VibrationManager.h"
#include "state/GameSettings.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// Without phone services no page opens and the press ends quietly.
void OpenPage(const std::string& address) {
    if (auto* services = engine::PhoneServices::Current()) {
        services->urlOpener().OpenURL(address);
    }
}

}  // namespace

void SettingsButton::Start() {
    // Found at start: the scene's roots are all built by then.
    settingsMenuManager = FindInAnyRoot<SettingsMenuManager>();
    worldLoader = FindInRoot<WorldLoader>("LoadingScreenCanvas");
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    // The opening button keeps clear of the screen's bottom inset.
    if (buttonType == "Open") {
        if (auto* rect = engine::AsRect(transform())) {
            const engine::Vector2 at = rect->anchoredPosition();
            // The inset is added to the position from the scene, so a screen without one leaves
            // the button where it was.
            rect->SetAnchoredPosition({at.x, at.y + engine::Screen::safeArea().y});
        }
    }
}

void SettingsButton::Feedback() {
    if (audioManager) {
        audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
}

void SettingsButton::SettingsButtonPress() {
    SettingsMenuManager* panel = settingsMenuManager;
    // Without a settings panel no type acts, not even the links. MainMenu relies on this test, as
    // it uses the panel without one of its own.
    if (panel == nullptr) {
        return;
    }
    if (buttonType == "Open") {
        Feedback();
        panel->OpenSettingsMenu();
    } else if (buttonType == "Close") {
        Feedback();
        panel->MenuToInitialPosition();
    } else if (buttonType == "Music") {
        Feedback();
        panel->ToggleMusic();
    } else if (buttonType == "Sound") {
        // Switched first, so the click already follows the new state.
        panel->ToggleSound();
        Feedback();
    } else if (buttonType == "Vibrate") {
        // Same order as for the sound: the vibration is requested once the new setting is in
        // place.
        panel->ToggleVibration();
        Feedback();
    } else if (buttonType == "Rate") {
        Feedback();
        Rate();
    } else if (buttonType == "Discord") {
        Feedback();
        OpenPage(GameSettings::Current().chatInviteUrl);
    } else if (buttonType == "Privacy") {
        Feedback();
        OpenPage(GameSettings::Current().privacyUrl);
    } else if (buttonType == "MainMenu") {
        Feedback();
        MainMenu();
    }
}

// The event and the save happen only until reviewScreenShown is set, and the Rate button of the
// rate panel sets the same flag. The store page opens on each press regardless.
void SettingsButton::Rate() {
    GameValues* values = GameValues::instance;
    if (values != nullptr && !values->reviewScreenShown) {
        if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
            firebase->ReviewEvent("SettingsMenuReviewClick");
        }
        values->reviewScreenShown = true;
        SaveSystem::SaveGameData(*values);
    }
    OpenPage(GameSettings::Current().storeUrl);
}

void SettingsButton::MainMenu() {
    const GameManager* session = FindInRoot<GameManager>("RuntimeScripts");
    const BuilderSaveLoadMenu* slots = GetBuilderSaveLoadMenu();
    // Asks only if all of these hold: a session on the builder level, a save menu, and changes not
    // yet saved. On a normal level, or with an up-to-date save, the main menu loads without a
    // question.
    if (session != nullptr && session->currentLevelNumber == GameManager::BUILDER_LEVEL_NUMBER &&
        slots != nullptr && !slots->saveCoasterUpToDate) {
        // The panel closes before the box opens because closing clears menuStoppingPlaytime and
        // ShowMessage sets it again. In the reverse order play time would run behind the question.
        settingsMenuManager->MenuToInitialPosition();
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("ConfirmMainMenu");
        }
        return;
    }
    StartRoutine(LoadMainMenuWithDelay(0.0f));
}

engine::Routine SettingsButton::LoadMainMenuWithDelay(float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    // Tested after the wait, since the loader may have gone in the meantime.
    if (worldLoader) {
        worldLoader->LoadWorld(0, 0, 0, false);
    }
}

// Looked up at the time of the call and not cached in Start, so callers have to expect null.
BuilderSaveLoadMenu* SettingsButton::GetBuilderSaveLoadMenu() {
    return FindInAnyRoot<BuilderSaveLoadMenu>();
}

MessageMenuManager* SettingsButton::GetMessageMenuManager() {
    return FindInAnyRoot<MessageMenuManager>();
}

}  // namespace loopvard
