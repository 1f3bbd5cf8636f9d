/*
 * Turns player state into progress fractions for achievements picked by numeric id, and decides
 * which recurring ones can be offered. The two id switches choose a measure, usually a count
 * divided by its target, so 1 means reached. RecurringAchievementEarned sets the counters that the
 * availability checks read, so earning id 10 or 20 closes it until those counters change. Awake
 * finds the scene objects that recurring id 0 needs.
 */
#include "hud/PuzzleAchievementProgress.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

constexpr float HOURS_IN_A_DAY = 24.0f;

using StarList = std::vector<StarEntry>;

// Returns pointers into `values` rather than copies, so they hold only while that object lives.
// World 0 stands for both worlds together, and an unknown number gives an empty vector.
std::vector<const StarList*> StarListsOf(const GameValues& values, int worldNumber) {
    switch (worldNumber) {
        case 0:
            return {&values.seaSideLevelStars, &values.piratesBayLevelStars};
        case 1:
            return {&values.seaSideLevelStars};
        case 2:
            return {&values.piratesBayLevelStars};
        default:
            return {};
    }
}

}  // namespace

void PuzzleAchievementProgress::Awake() {
    runtimeScripts = FindRootObject("RuntimeScripts");
    coasterMenuManager = FindInRoot<CoasterMenuManager>("Canvas");
}

// The ids must match those registered in PuzzleAchievements::InitNonRecurringAchievements; an
// unknown id reads as no progress.
float PuzzleAchievementProgress::AchievementProgress(int achievementUniqueID) const {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return 0.0f;
    }
    switch (achievementUniqueID) {
        case 0:
            return 1.0f;
        case 10:
            return CoasterCarsUnlocked(1);
        case 15:
            return VolatileGameValues::playerChangedRollerCoasterView ? 1.0f : 0.0f;
        case 20:
            return PuzzlePassed(0, 2, 1);
        case 30:
            return PuzzleProgress(1, 1, 10);
        case 40:
            // The cast comes first to avoid integer division: 2 hints used give 0.4, and 7 give
            // 1.4.
            return static_cast<float>(values->hintsUsed) / 5.0f;
        case 50:
            return PuzzleProgress(1, 1, 20);
        case 55:
            return CoasterCarLength(3);
        case 57:
            return PuzzleProgress(1, 2, 6);
        case 70:
            return TracksUnlocked(1);
        case 80:
            return PuzzlePassed(0, 3, 1);
        case 100:
            return PuzzlePassed(2, 1, 1);
        case 110:
            return PuzzleProgress(1, 1, 40);
        default:
            return 0.0f;
    }
}

bool PuzzleAchievementProgress::IsRecurringAchievementAvailable(int achievementId) const {
    switch (achievementId) {
        // Offered only during a "LooseCoaster" game, judged from the GameManager found on the
        // RuntimeScripts object.
        case 0: {
            auto* session = runtimeScripts ? runtimeScripts->GetComponent<GameManager>() : nullptr;
            return session != nullptr && session->GetCurrentGameType() == "LooseCoaster";
        }
        case 10:
            return Is5CoasterAchievementAvailable();
        case 20:
            return Is3TimesPlayPerDayAvailable();
        default:
            return false;
    }
}

// Stays available once progress has begun, whatever the countdown says. With progress 0 and
// countdown 3 it is closed; either progress 1 or countdown 0 opens it.
bool PuzzleAchievementProgress::Is5CoasterAchievementAvailable() const {
    const GameValues* values = GameValues::instance;
    return values != nullptr &&
           (values->progressTo5Levels > 0 || values->countdownTo5LevelsAchievement <= 0);
}

bool PuzzleAchievementProgress::Is3TimesPlayPerDayAvailable() const {
    const GameValues* values = GameValues::instance;
    return values != nullptr && values->countdownTolast3PlayTimes <= 0;
}

float PuzzleAchievementProgress::RecurringAchievementProgress(int achievementID) const {
    const GameValues* values = GameValues::instance;
    switch (achievementID) {
        case 0:
            // Measured from the stars held by the menu, not from GameValues: 2 stars give about
            // 0.67.
            return coasterMenuManager ? static_cast<float>(coasterMenuManager->starsEarned) / 3.0f
                                      : 0.0f;
        case 10:
            return values != nullptr ? static_cast<float>(values->progressTo5Levels) / 5.0f : 0.0f;
        case 20:
            return Played3TimesToday();
        default:
            return 0.0f;
    }
}

// Id 0 has no counters to restart, so earning it changes nothing here.
void PuzzleAchievementProgress::RecurringAchievementEarned(int achievementID) {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    if (achievementID == 10) {
        // Both values are needed: progress left above 0 would keep the achievement available
        // despite the new countdown.
        values->progressTo5Levels = 0;
        values->countdownTo5LevelsAchievement = 3;
    } else if (achievementID == 20) {
        values->countdownTolast3PlayTimes = 5;
    }
}

float PuzzleAchievementProgress::Played3TimesToday() const {
    const GameValues* values = GameValues::instance;
    int count = 0;
    if (values != nullptr) {
        const engine::DateTime now = engine::Time::Now();
        for (const engine::DateTime& played : values->last3PlayTimes) {
            // This is a rolling 24-hour window, not a calendar day: a play at 23:00 still counts
            // at 22:00 the next day.
            if ((now - played).TotalHours() < HOURS_IN_A_DAY) {
                ++count;
            }
        }
    }
    // The count is raised to at least 1, so the result never falls below a third, even with no
    // recorded play. Two recent plays give about 0.67.
    return static_cast<float>(std::max(count, 1)) / 3.0f;
}

float PuzzleAchievementProgress::CoasterCarsUnlocked(int desiredCars) const {
    const GameValues* values = GameValues::instance;
    const int unlocked =
        values != nullptr ? static_cast<int>(values->unlockedCoasterCars.size()) : 0;
    // One entry is left out of the count, so a list of two cars with a target of 1 gives 1.0, and
    // a list of one gives 0.
    return static_cast<float>(unlocked - 1) / static_cast<float>(desiredCars);
}

float PuzzleAchievementProgress::TracksUnlocked(int desiredTracks) const {
    const GameValues* values = GameValues::instance;
    const int unlocked = values != nullptr ? static_cast<int>(values->unlockedTracks.size()) : 0;
    return static_cast<float>(unlocked - 1) / static_cast<float>(desiredTracks);
}

// Uses the longest coaster, not the sum: counts of 1 and 2 against a target of 3 give 2/3.
float PuzzleAchievementProgress::CoasterCarLength(int desiredLength) const {
    const GameValues* values = GameValues::instance;
    int longest = 0;
    // The empty check matters because max_element would return the end iterator, which must not be
    // dereferenced.
    if (values != nullptr && !values->coasterCarCounts.empty()) {
        longest =
            *std::max_element(values->coasterCarCounts.begin(), values->coasterCarCounts.end());
    }
    return static_cast<float>(longest) / static_cast<float>(desiredLength);
}

// All or nothing: returns 1 when an entry matches both difficulty and level exactly, in any list
// of that world.
float PuzzleAchievementProgress::PuzzlePassed(int worldNumber, int difficulty, int level) const {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return 0.0f;
    }
    for (const StarList* list : StarListsOf(*values, worldNumber)) {
        for (const auto& entry : *list) {
            if (entry[0] == difficulty && entry[1] == level) {
                return 1.0f;
            }
        }
    }
    return 0.0f;
}

// Counts the entries of one difficulty without looking at their level numbers, so 7 entries
// against a desired level of 10 give 0.7.
float PuzzleAchievementProgress::PuzzleProgress(int worldNumber, int difficulty,
                                                int desiredLevel) const {
    const GameValues* values = GameValues::instance;
    int count = 0;
    if (values != nullptr && (worldNumber == 1 || worldNumber == 2)) {
        // The world check above ensures one list, so front() has an element. The loop runs over
        // the list inside GameValues, not over the temporary vector of pointers, so it outlives
        // that temporary.
        for (const auto& entry : *StarListsOf(*values, worldNumber).front()) {
            if (entry[0] == difficulty) {
                ++count;
            }
        }
    }
    return static_cast<float>(count) / static_cast<float>(desiredLevel);
}

}  // namespace loopvard
