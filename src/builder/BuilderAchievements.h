#pragma once

#include <string>
#include <vector>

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

    // In the order the ride menu offers them; filled at the start.
    std::vector<AchievementData> availableBuilderAchievements;

    void Start() override;

    // From the BuilderAchievementProgress beside this component; 0 without one.
    float GetAchievementProgress(int achievementUniqueID) const;
    // The first record with that identifier; null when there is none.
    const AchievementData* GetAchievementDataByID(int requestedID) const;
    int GetTotalStarsAvailable() const;
    // The self-check of the table's unique identifiers.
    bool NoDuplicateAchievements() const;
};

using AchievementData = BuilderAchievements::AchievementData;

}  // namespace loopvard
