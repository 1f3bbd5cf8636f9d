#pragma once

#include "level/GameLevelData.h"

namespace loopvard {

// The second world's part of the catalogue, by difficulty.
class GameLevelsPirates {
public:
    static GameLevelData GetLevelDataPirates(int difficultyLevel, int gameLevel);
    static GameLevelData GetLevelDataPiratesEasy(int gameLevel);
    static GameLevelData GetLevelDataPiratesMedium(int gameLevel);
    static GameLevelData GetLevelDataPiratesHard(int gameLevel);
};

}  // namespace loopvard
