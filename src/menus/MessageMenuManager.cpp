#include "menus/MessageMenuManager.h"

#include "engine/core/Log.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"

namespace loopvard {

void MessageMenuManager::ShowMessage(const std::string& messageKey) {
    shownMessageKey = messageKey;
    engine::Log::Info("Message: " + messageKey);
}

void MessageMenuManager::CheckEndOfLevelMessages() {
    const auto* session = FindInRoot<GameManager>("RuntimeScripts");
    const GameValues* values = GameValues::instance;
    if (session == nullptr || values == nullptr) {
        return;
    }
    if (session->currentWorldNumber == 1 && session->currentDifficultyLevel == 1 &&
        session->currentLevelNumber == 3 && values->unlockedCoasterCars.size() <= 1 &&
        values->unlockedTracks.size() <= 1) {
        ShowMessage("CustomizationMenu");
    }
}

void MessageMenuManager::CheckWorldMessages() {
    engine::Log::Info("Checking the world-entry messages");
}

void MessageMenuManager::MessageMenuToInitialPosition() {
    shownMessageKey.clear();
}

}  // namespace loopvard
