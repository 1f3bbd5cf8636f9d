#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

// The builder's achievements on "RuntimeScripts". Its record is the one every
// achievement list and bar uses.
class BuilderAchievements : public engine::Component {
public:
    // One achievement; never saved: the player state keeps identifiers only.
    struct AchievementData {
        std::string description;
        std::string rewardType;  // "Coins" or "Stars"
        int rewardAmount = 0;
        std::string achievementType;  // "Builder", "PuzzleNonRecurring" or "PuzzleRecurring"
        int achievementUniqueID = 0;
    };
};

using AchievementData = BuilderAchievements::AchievementData;

}  // namespace loopvard
