/*
 * Wipes the saved game and the player in memory after enough quick taps. Presses only raise
 * buttonCounter; Update takes one off each second and then checks the total, so the wipe happens
 * there and not in the press itself.
 */
#include "menus/HiddenButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"
#include "state/LoadGame.h"
#include "state/SaveSystem.h"

namespace loopvard {

void HiddenButton::Start() {
    buttonTimer = DECAY_SECONDS;
}

void HiddenButton::HiddenButtonPressed() {
    ++buttonCounter;
}

void HiddenButton::Update() {
    buttonTimer -= engine::Time::deltaTime();
    if (buttonTimer < 0.0f) {
        // The floor of zero keeps idle time from building up a debt that later taps would have to
        // pay off.
        if (buttonCounter > 0) {
            --buttonCounter;
        }
        buttonTimer = DECAY_SECONDS;
    }
    if (buttonCounter < TAPS_TO_RESET) {
        return;
    }
    SaveSystem::DeleteSaveGame();
    // The player in memory goes too, or the next save would write it back.
    if (auto* loader = FindInRoot<LoadGame>("RuntimeScripts")) {
        loader->SetUpNewPlayer();
    } else if (GameValues* values = GameValues::instance) {
        values->ResetPlayer();
    }
    engine::Log::Info("Save game deleted");
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        image->color = engine::Color(1, 0, 0, 1);
    }
    // Without this, the next frame would normally wipe again.
    buttonCounter = 0;
}

}  // namespace loopvard
