/*
 * Finds the record of a level by world, then difficulty, then level number. Levels of the first
 * world come from the catalogue tables through MakeRecord, and those of the second are passed on
 * to GameLevelsPirates. The remote settings affect only the first world's easy levels, by choosing
 * a layout or clearing a level type.
 */
#include "catalogue/GameLevels.h"

#include <string>

#include "catalogue/CatalogueRecord.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {

namespace {

constexpr const char* WORLD_TYPE = "Seaside";
constexpr const char* LOOSE_COASTER = "LooseCoaster";

// The fallback for a world or difficulty that the switches below do not know: only the level type
// is set.
GameLevelData NormalRecord() {
    GameLevelData record;
    record.levelType = "Normal";
    return record;
}

// Only the low 32 bits of a remote integer count.
bool LowBitsZero(std::int64_t value) {
    // The cast drops the upper half, so 4294967296 (2 to the power 32) counts as zero, while -1
    // does not.
    return static_cast<std::uint32_t>(value) == 0;
}

// Which layout the remote switches choose for first-world easy levels 1, 2, 3, 5, 6.
catalogue::Layout ChooseLayout(int gameLevel, const RemoteConfigView& remote) {
    const char* key = nullptr;
    bool alternativeWhenZero = false;
    switch (gameLevel) {
        case 1:
            key = "seaside_easy_level_01";
            alternativeWhenZero = true;
            break;
        case 2:
            key = "seaside_easy_level_02";
            break;
        case 3:
            key = "seaside_easy_level_03";
            break;
        case 5:
            key = "seaside_easy_level_05";
            break;
        case 6:
            key = "seaside_easy_level_06";
            alternativeWhenZero = true;
            break;
        default:
            return catalogue::Layout::Default;
    }
    // Without fetched settings, the default layout is used and no value is read.
    if (!remote.RemoteConfigFetched()) {
        return catalogue::Layout::Default;
    }
    // The meaning of zero differs by level. Level 1 with value 0 compares true with true and gets
    // the alternative; level 2 with 0 compares true with false and keeps the default, and needs a
    // non-zero value for the alternative.
    const bool zero = LowBitsZero(remote.GetRemoteConfigIntValue(key));
    return zero == alternativeWhenZero ? catalogue::Layout::Alternative
                                       : catalogue::Layout::Default;
}

}  // namespace

GameLevelData GameLevels::GetLevelData(int worldLevel, int difficultyLevel, int gameLevel,
                                       const RemoteConfigView& remote) {
    switch (worldLevel) {
        case 2:
            return GameLevelsPirates::GetLevelDataPirates(difficultyLevel, gameLevel);
        case 1:
            return GetLevelDataWorld1(difficultyLevel, gameLevel, remote);
        default:
            return NormalRecord();
    }
}

GameLevelData GameLevels::GetLevelDataWorld1(int difficultyLevel, int gameLevel,
                                             const RemoteConfigView& remote) {
    switch (difficultyLevel) {
        case 1:
            return GetLevelDataWorld1Easy(gameLevel, remote);
        case 2:
            return GetLevelDataWorld1Medium(gameLevel);
        case 3:
            return GetLevelDataWorld1Hard(gameLevel);
        default:
            return NormalRecord();
    }
}

GameLevelData GameLevels::GetLevelDataWorld1Easy(int gameLevel, const RemoteConfigView& remote) {
    GameLevelData record = catalogue::MakeRecord(catalogue::SeasideEasyLevels(), WORLD_TYPE,
                                                 gameLevel, ChooseLayout(gameLevel, remote));
    // Only these two levels can lose their loose coaster, and only when the settings were fetched
    // and the switch is off. The type is then cleared, not set to "Normal".
    const bool switchable = gameLevel == 4 || gameLevel == 10;
    if (switchable && record.levelType == LOOSE_COASTER && remote.RemoteConfigFetched() &&
        !remote.GetRemoteConfigBoolValue("loose_coasters")) {
        record.levelType.clear();
    }
    return record;
}

// Takes no remote settings, so MakeRecord uses its default layout, as it does for the hard levels.
GameLevelData GameLevels::GetLevelDataWorld1Medium(int gameLevel) {
    return catalogue::MakeRecord(catalogue::SeasideMediumLevels(), WORLD_TYPE, gameLevel);
}

GameLevelData GameLevels::GetLevelDataWorld1Hard(int gameLevel) {
    return catalogue::MakeRecord(catalogue::SeasideHardLevels(), WORLD_TYPE, gameLevel);
}

}  // namespace loopvard
