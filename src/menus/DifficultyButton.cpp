/*
 * Answers a press with feedback, then passes this tab's difficulty name to the main menu. Awake
 * looks the managers up by root object name; without a menu manager the press selects nothing.
 */
#include "menus/DifficultyButton.h"

#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuFeedback.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

void DifficultyButton::Awake() {
    mainMenuManager = FindInRoot<MainMenuManager>("RuntimeScripts");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void DifficultyButton::DifficultyButtonPressed() {
    PressFeedback(audioManager, vibrationManager);
    if (mainMenuManager) {
        mainMenuManager->DifficultyButtonPress(difficulty);
    }
}

}  // namespace loopvard
