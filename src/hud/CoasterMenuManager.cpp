#include "hud/CoasterMenuManager.h"

#include <limits>

#include "engine/ui/Button.h"
#include "hud/StageClearRules.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

void CoasterMenuManager::Awake() {
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
}

void CoasterMenuManager::Update() {
    if (!gameManager) {
        return;
    }
    const int trackComplete = gameManager->trackComplete;
    const bool ended = (trackComplete == 1 || trackComplete == 2) &&
                       gameManager->GetCurrentGameType() != "Builder";
    if (ended && !stageFinishMenuShowing) {
        stageFinishMenuShowing = true;
        coinsCollected = false;
        ShowPlayControls(false);
        if (trackComplete == 1) {
            GetStarsEarnedThisLevel(gameManager->GetCurrentGameType());
            gameManager->FirePuzzlePassedEvent(starsEarned);
            ShowContents("CollectCoinsButtonContainer", true);
        } else {
            ShowContents("LevelFailButtonContainer", true);
        }
    } else if (stageFinishMenuShowing && trackComplete == 0) {
        stageFinishMenuShowing = false;
    }
}

void CoasterMenuManager::UpdateLevelText(int difficulty, int level) {
    shownDifficulty = difficulty;
    shownLevel = level;
}

void CoasterMenuManager::SetMoveCounterValue(int value, const std::string& gameType) {
    moveCounterValue = value;
    counterType = gameType;
}

void CoasterMenuManager::MenusToInitialPosition() {
    ShowPlayControls(true);
    ShowContents("CollectCoinsButtonContainer", false);
    ShowContents("LevelFailButtonContainer", false);
    ShowContents("NextButtonContainer", false);
    EnableNextLevelButtons(true);
}

void CoasterMenuManager::GetStarsEarnedThisLevel(const std::string& levelType) {
    if (levelType == "LooseCoaster") {
        starsEarned = gameManager->numberOfCoasters;
    } else {
        starsEarned = StarsForMoves(gameManager->movesForThreeStars, gameManager->numberOfMoves);
    }
}

void CoasterMenuManager::CollectEndOfLevelCoins(bool reward) {
    (void)reward;
    if (coinsCollected || !gameManager) {
        return;
    }
    coinsCollected = true;
    gameManager->UpdateStarList(starsEarned);
    if (GameValues* values = GameValues::instance) {
        if (values->playerLevelCounter < std::numeric_limits<int>::max()) {
            ++values->playerLevelCounter;
        }
        SaveSystem::SaveGameData(*values);
    }
    ShowContents("CollectCoinsButtonContainer", false);
    ShowContents("NextButtonContainer", true);
}

void CoasterMenuManager::GoToNextLevel(const std::string& buttonType) {
    if (gameManager) {
        gameManager->LoadNextLevel(starsEarned, buttonType);
    }
    EnableNextLevelButtons(false);
}

void CoasterMenuManager::EnableNextLevelButtons(bool enable) {
    engine::Transform* contents = FindChildNamed(transform(), "LevelCompleteContents");
    engine::Transform* next = FindChildNamed(contents, "NextButtonContainer");
    if (next == nullptr) {
        return;
    }
    for (engine::Button* button : next->GetComponentsInChildren<engine::Button>(true)) {
        button->interactable = enable;
    }
}

void CoasterMenuManager::ShowPlayControls(bool show) {
    engine::Transform* menu = FindChildNamed(transform(), "GameMenu");
    for (const char* name :
         {"UpperLeftButtonContainer", "LowerLeftButtonContainer", "LowerRightContainer"}) {
        if (engine::Transform* container = FindChildNamed(menu, name)) {
            container->gameObject()->SetActive(show);
        }
    }
}

void CoasterMenuManager::ShowContents(const char* name, bool show) {
    engine::Transform* contents = FindChildNamed(transform(), "LevelCompleteContents");
    if (engine::Transform* child = FindChildNamed(contents, name)) {
        child->gameObject()->SetActive(show);
    }
}

}  // namespace loopvard
