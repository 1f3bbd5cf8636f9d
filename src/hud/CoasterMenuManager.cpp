#include "hud/CoasterMenuManager.h"

namespace loopvard {

void CoasterMenuManager::UpdateLevelText(int difficulty, int level) {
    shownDifficulty = difficulty;
    shownLevel = level;
}

void CoasterMenuManager::SetMoveCounterValue(int value, const std::string& gameType) {
    moveCounterValue = value;
    counterType = gameType;
}

}  // namespace loopvard
