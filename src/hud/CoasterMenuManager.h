#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class GameManager;

// The in-level interface. The level session and the pieces tell it what to
// show; it watches for the end of a level, rates it and hands the collect,
// next and retry presses to the level session. The menus themselves grow here.
class CoasterMenuManager : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void SetCounterType(const std::string& levelType) { counterType = levelType; }
    void HideRotateInstructions(bool hide) { rotateInstructionsHidden = hide; }
    void UpdateLevelText(int difficulty, int level);
    void UpdatePlayerCoins() {}
    void RunInLandscapeMode() { landscapeMode = true; }
    void TurnOnBuilderMenu(bool on) { builderMenuOn = on; }
    void SetMoveCounterValue(int value, const std::string& gameType);
    void TrackMovingToHint(bool moving) { trackMovingToHint = moving; }
    void HorizontalSwipeStarted() { rotateInstructionsHidden = true; }
    // Parks the stage-clear menu again for the next level.
    void MenusToInitialPosition();

    // Stage clear.
    void GetStarsEarnedThisLevel(const std::string& levelType);
    void CollectEndOfLevelCoins(bool reward);
    void GoToNextLevel(const std::string& buttonType);
    // Every button in "NextButtonContainer", the container included.
    void EnableNextLevelButtons(bool enable);

    engine::Handle<GameManager> gameManager;
    std::string counterType;
    bool rotateInstructionsHidden = true;
    int shownDifficulty = 0;
    int shownLevel = 0;
    bool landscapeMode = false;
    bool builderMenuOn = false;
    int moveCounterValue = 0;
    bool trackMovingToHint = false;
    bool stageFinishMenuShowing = false;
    int starsEarned = 0;
    bool coinsCollected = false;

private:
    // The play controls under "GameMenu"; the view and coin corner stays.
    void ShowPlayControls(bool show);
    // Shows the named child of "LevelCompleteContents" (the stage-clear buttons).
    void ShowContents(const char* name, bool show);
};

}  // namespace loopvard
