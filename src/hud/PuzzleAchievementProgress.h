#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class CoasterMenuManager;

// Measures the puzzle achievements' progress from the player state and keeps
// the rules of the recurring ones. Progress is not capped at 1.
class PuzzleAchievementProgress : public engine::Component {
public:
    engine::Handle<engine::GameObject> runtimeScripts;
    engine::Handle<CoasterMenuManager> coasterMenuManager;

    void Awake() override;

    float AchievementProgress(int achievementUniqueID) const;
    bool IsRecurringAchievementAvailable(int achievementId) const;
    bool Is5CoasterAchievementAvailable() const;
    bool Is3TimesPlayPerDayAvailable() const;
    float RecurringAchievementProgress(int achievementID) const;
    void RecurringAchievementEarned(int achievementID);
    float Played3TimesToday() const;
    float CoasterCarsUnlocked(int desiredCars) const;
    float TracksUnlocked(int desiredTracks) const;
    float CoasterCarLength(int desiredLength) const;
    float PuzzlePassed(int worldNumber, int difficulty, int level) const;
    float PuzzleProgress(int worldNumber, int difficulty, int desiredLevel) const;
};

}  // namespace loopvard
