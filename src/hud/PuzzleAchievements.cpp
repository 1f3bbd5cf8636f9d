/*
 * Holds the tables of recurring and one-time puzzle achievements and answers queries about them.
 * Start fills both tables, so queries made earlier find nothing. Progress and availability are
 * passed by id to the PuzzleAchievementProgress component on the same object, while
 * ResetRecurringAchievements writes the shared GameValues counters directly.
 */
#include "hud/PuzzleAchievements.h"

#include "hud/PuzzleAchievementProgress.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// The reward type is fixed to "Coins", so `coins` is the whole reward amount.
AchievementData Record(int id, const char* description, int coins, const char* type) {
    AchievementData data;
    data.description = description;
    data.rewardType = "Coins";
    data.rewardAmount = coins;
    data.achievementType = type;
    data.achievementUniqueID = id;
    return data;
}

}  // namespace

// Both calls append without clearing, so a second run would duplicate every entry.
void PuzzleAchievements::Start() {
    InitRecurringAchievements();
    InitNonRecurringAchievements();
}

void PuzzleAchievements::InitRecurringAchievements() {
    constexpr const char* TYPE = "PuzzleRecurring";
    auto& list = availableRecurringPuzzleAchievements;
    // These ids are the cases PuzzleAchievementProgress switches on. An entry added here without a
    // case there is never available and stays at 0 progress.
    list.push_back(Record(0, "Don't let a roller coaster crash", 75, TYPE));
    list.push_back(Record(10, "Build 5 roller coasters", 150, TYPE));
    list.push_back(Record(20, "Play 3 times in one day", 300, TYPE));
}

// Ids 0, 10 and 20 also occur in the recurring table with other meanings, so an id identifies an
// achievement only together with its table.
void PuzzleAchievements::InitNonRecurringAchievements() {
    constexpr const char* TYPE = "PuzzleNonRecurring";
    auto& list = availableNonRecurringPuzzleAchievements;
    list.push_back(Record(0, "Build a roller coaster", 50, TYPE));
    list.push_back(Record(10, "Unlock a custom coaster car", 50, TYPE));
    list.push_back(Record(15, "Change the roller coaster ride view", 50, TYPE));
    list.push_back(Record(20, "Complete a medium difficulty level", 100, TYPE));
    list.push_back(Record(30, "Complete Easy Level 10 in Seaside Park", 75, TYPE));
    list.push_back(Record(40, "Use 5 hints", 150, TYPE));
    list.push_back(Record(50, "Complete Easy Level 20 in Seaside Park", 150, TYPE));
    list.push_back(Record(55, "Add a 3rd car to any coaster", 150, TYPE));
    list.push_back(Record(57, "Complete Medium Level 6 in Seaside Park", 150, TYPE));
    list.push_back(Record(70, "Unlock a custom track", 150, TYPE));
    list.push_back(Record(80, "Complete a hard difficulty level", 300, TYPE));
    list.push_back(Record(100, "Build a coaster in Pirates Cove", 300, TYPE));
    list.push_back(Record(110, "Complete Easy Level 40 in Seaside Park", 200, TYPE));
}

std::vector<AchievementData> PuzzleAchievements::GetAvailableRecurringAchievements() const {
    std::vector<AchievementData> available;
    const PuzzleAchievementProgress* progress = Progress();
    for (const AchievementData& data : availableRecurringPuzzleAchievements) {
        // Keeps table order and stops adding at three. Without a progress component the result is
        // empty.
        if (available.size() < 3 && progress != nullptr &&
            progress->IsRecurringAchievementAvailable(data.achievementUniqueID)) {
            available.push_back(data);
        }
    }
    return available;
}

float PuzzleAchievements::GetNonRecurringAchievementProgress(int achievementUniqueID) const {
    const PuzzleAchievementProgress* progress = Progress();
    return progress != nullptr ? progress->AchievementProgress(achievementUniqueID) : 0.0f;
}

float PuzzleAchievements::GetRecurringAchievementProgress(int achievementID) const {
    const PuzzleAchievementProgress* progress = Progress();
    return progress != nullptr ? progress->RecurringAchievementProgress(achievementID) : 0.0f;
}

void PuzzleAchievements::RecurringAchievementEarned(int achievementID) {
    if (PuzzleAchievementProgress* progress = Progress()) {
        progress->RecurringAchievementEarned(achievementID);
    }
}

// The pointer refers to an element of the table, so appending to that table can invalidate it.
// Callers must handle null for an unknown id.
const AchievementData* PuzzleAchievements::GetNonRecurringAchievementDataByID(
    int requestedID) const {
    for (const AchievementData& data : availableNonRecurringPuzzleAchievements) {
        if (data.achievementUniqueID == requestedID) {
            return &data;
        }
    }
    return nullptr;
}

const AchievementData* PuzzleAchievements::GetRecurringAchievementDataByID(int requestedID) const {
    for (const AchievementData& data : availableRecurringPuzzleAchievements) {
        if (data.achievementUniqueID == requestedID) {
            return &data;
        }
    }
    return nullptr;
}

void PuzzleAchievements::ResetRecurringAchievements() {
    if (GameValues* values = GameValues::instance) {
        values->countdownTo5LevelsAchievement = 0;
        // Starts at 1, not 0, so after a reset the five-coaster achievement shows 1/5, or 0.2. The
        // zero countdowns open both counter-based achievements at once.
        values->progressTo5Levels = 1;
        values->countdownTolast3PlayTimes = 0;
    }
}

// Looked up on each call instead of cached, so it needs no set-up order. The pointer is non-const
// because RecurringAchievementEarned changes state through it.
PuzzleAchievementProgress* PuzzleAchievements::Progress() const {
    return GetComponent<PuzzleAchievementProgress>();
}

}  // namespace loopvard
