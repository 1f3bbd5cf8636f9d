#pragma once

#include "catalogue/RemoteConfigView.h"
#include "level/GameLevelData.h"

namespace loopvard {

// The level catalogue: a fresh record for any world, difficulty and level
// number; a level that is not stored gives a record without pieces.
class GameLevels {
public:
    static GameLevelData GetLevelData(int worldLevel, int difficultyLevel, int gameLevel,
                                      const RemoteConfigView& remote = ServiceRemoteConfigView());
    static GameLevelData GetLevelDataWorld1(
        int difficultyLevel, int gameLevel,
        const RemoteConfigView& remote = ServiceRemoteConfigView());
    static GameLevelData GetLevelDataWorld1Easy(
        int gameLevel, const RemoteConfigView& remote = ServiceRemoteConfigView());
    static GameLevelData GetLevelDataWorld1Medium(int gameLevel);
    static GameLevelData GetLevelDataWorld1Hard(int gameLevel);
};

}  // namespace loopvard
