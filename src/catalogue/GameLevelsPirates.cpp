/*
 * Picks the stored table for the second world's difficulty and has MakeRecord build the level from
 * it, with the same world type for all three tables.
 */
#include "catalogue/GameLevelsPirates.h"

#include "catalogue/CatalogueRecord.h"

namespace loopvard {

namespace {
constexpr const char* WORLD_TYPE = "PiratesBay";
}

// Difficulty 2 with level 5 goes to the medium table. Only the difficulty is checked here: a value
// such as 0 or 4 skips MakeRecord, while the level number is passed on as given.
GameLevelData GameLevelsPirates::GetLevelDataPirates(int difficultyLevel, int gameLevel) {
    switch (difficultyLevel) {
        case 1:
            return GetLevelDataPiratesEasy(gameLevel);
        case 2:
            return GetLevelDataPiratesMedium(gameLevel);
        case 3:
            return GetLevelDataPiratesHard(gameLevel);
        default:
            return GameLevelData{};  // nothing set, not even a level type
    }
}

GameLevelData GameLevelsPirates::GetLevelDataPiratesEasy(int gameLevel) {
    return catalogue::MakeRecord(catalogue::PiratesEasyLevels(), WORLD_TYPE, gameLevel);
}

GameLevelData GameLevelsPirates::GetLevelDataPiratesMedium(int gameLevel) {
    return catalogue::MakeRecord(catalogue::PiratesMediumLevels(), WORLD_TYPE, gameLevel);
}

GameLevelData GameLevelsPirates::GetLevelDataPiratesHard(int gameLevel) {
    return catalogue::MakeRecord(catalogue::PiratesHardLevels(), WORLD_TYPE, gameLevel);
}

}  // namespace loopvard
