#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

// The in-level interface. The level session and the pieces tell it what to
// show; the menus themselves grow here.
class CoasterMenuManager : public engine::Component {
public:
    void SetCounterType(const std::string& levelType) { counterType = levelType; }
    void HideRotateInstructions(bool hide) { rotateInstructionsHidden = hide; }
    void UpdateLevelText(int difficulty, int level);
    void UpdatePlayerCoins() {}
    void RunInLandscapeMode() { landscapeMode = true; }
    void TurnOnBuilderMenu(bool on) { builderMenuOn = on; }
    void SetMoveCounterValue(int value, const std::string& gameType);
    void TrackMovingToHint(bool moving) { trackMovingToHint = moving; }

    std::string counterType;
    bool rotateInstructionsHidden = true;
    int shownDifficulty = 0;
    int shownLevel = 0;
    bool landscapeMode = false;
    bool builderMenuOn = false;
    int moveCounterValue = 0;
    bool trackMovingToHint = false;
};

}  // namespace loopvard
