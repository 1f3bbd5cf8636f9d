#pragma once

#include <vector>

#include "builder/BuilderAchievements.h"
#include "engine/core/Component.h"

namespace loopvard {

class PuzzleAchievementProgress;

// The puzzle achievements on "RuntimeScripts": the one-off goals and the
// recurring ones, as the stage-clear rows show them.
class PuzzleAchievements : public engine::Component {
public:
    std::vector<AchievementData> availableNonRecurringPuzzleAchievements;
    std::vector<AchievementData> availableRecurringPuzzleAchievements;

    void Start() override;

    void InitRecurringAchievements();
    void InitNonRecurringAchievements();
    // The recurring goals available now, in list order.
    std::vector<AchievementData> GetAvailableRecurringAchievements() const;
    float GetNonRecurringAchievementProgress(int achievementUniqueID) const;
    float GetRecurringAchievementProgress(int achievementID) const;
    void RecurringAchievementEarned(int achievementID);
    const AchievementData* GetNonRecurringAchievementDataByID(int requestedID) const;
    const AchievementData* GetRecurringAchievementDataByID(int requestedID) const;
    // Makes the counted recurring goals available again; saved with the next save.
    void ResetRecurringAchievements();

private:
    PuzzleAchievementProgress* Progress() const;
};

}  // namespace loopvard
