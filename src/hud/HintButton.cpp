/*
 * Forwards a press of the button to the level menu component three parents above it. Awake looks
 * up that component and the audio manager, and a press retries whichever is still missing.
 */
#include "hud/HintButton.h"

#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// The button sits in "Canvas/GameMenu/LowerLeftButtonContainer".
CoasterMenuManager* MenusThreeLevelsUp(const engine::Transform* button) {
    const engine::Transform* at = button;
    // Stops early at the scene root, giving null. Otherwise the steps are
    // LowerLeftButtonContainer, GameMenu, Canvas.
    for (int i = 0; i < 3 && at != nullptr; ++i) {
        at = at->parent();
    }
    return at != nullptr ? at->gameObject()->GetComponent<CoasterMenuManager>() : nullptr;
}

}  // namespace

void HintButton::Awake() {
    coasterMenuManager = MenusThreeLevelsUp(transform());
    audioManager = FindInRoot<AudioManager>("Audio");
}

void HintButton::HintButtonPressed() {
    // The scene may build the button before the menus above it.
    if (!coasterMenuManager) {
        coasterMenuManager = MenusThreeLevelsUp(transform());
    }
    if (!audioManager) {
        audioManager = FindInRoot<AudioManager>("Audio");
    }
    const GameValues* values = GameValues::instance;
    // The click plays here only when no hints are left; the request below is sent either way.
    if (values != nullptr && values->hintsAvailable <= 0 && audioManager) {
        audioManager->PlayButtonClick();
    }
    if (coasterMenuManager) {
        coasterMenuManager->HintButtonPress(true);
    }
}

}  // namespace loopvard
