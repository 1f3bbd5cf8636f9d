/*
 * Works out from its label which world a button stands for and, when pressed, gives feedback and
 * passes that number to the main menu. Awake finds the managers; Start must have read the label
 * before a press can carry the right number.
 */
#include "menus/WorldSelectButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuFeedback.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

void WorldSelectButton::Awake() {
    mainMenuManager = FindInRoot<MainMenuManager>("RuntimeScripts");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void WorldSelectButton::Start() {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "WorldName") {
            continue;
        }
        // Matching is case-sensitive and done once. A missing label becomes an empty text, which
        // matches no word and leaves the number unchanged, 0 by default.
        const auto* label = child->GetComponentInChildren<engine::Text>();
        const std::string text = label != nullptr ? label->text : std::string();
        if (text.find("SEASIDE") != std::string::npos) {
            worldSelectButtonNumber = 1;
        } else if (text.find("PIRATE") != std::string::npos) {
            worldSelectButtonNumber = 2;
        } else if (text.find("CREATOR") != std::string::npos) {
            worldSelectButtonNumber = 3;
        }
    }
}

void WorldSelectButton::WorldSelectPress() {
    PressFeedback(audioManager, vibrationManager);
    if (mainMenuManager) {
        mainMenuManager->WorldButtonPress(worldSelectButtonNumber);
    }
}

}  // namespace loopvard
