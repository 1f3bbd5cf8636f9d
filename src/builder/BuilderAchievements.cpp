/*
 * Holds the fixed table of builder achievements and copies it into records at the start; until
 * then the list is empty and lookups find nothing. The records carry text and reward only, while
 * progress is asked from the BuilderAchievementProgress on the same object, with the identifier as
 * the link between the two.
 */
#include "builder/BuilderAchievements.h"

#include <algorithm>
#include <array>

#include "builder/BuilderAchievementProgress.h"
#include "engine/core/GameObject.h"

namespace loopvard {
namespace {

struct Entry {
    int id;
    const char* description;
    int stars;
};

// The size must equal the number of rows. A spare element would be zero-initialised, giving a
// second identifier 0 and a null description, which Start could not turn into a string.
constexpr std::array<Entry, 18> kTable = {{
    {0, "Save 1 roller coaster", 10},
    {5, "Build a roller coaster", 5},
    {10, "Build coaster with 10 or more pieces", 5},
    {20, "Build coaster with 1 or more tunnels", 3},
    {30, "Build coaster with 1 or more trees", 3},
    {40, "Build coaster with 1 or more crossings", 10},
    {50, "Build coaster with custom track & custom car", 5},
    {60, "Build coaster with 15 or more pieces", 3},
    {70, "Build coaster with 4 or more tunnels", 5},
    {80, "Build coaster with all 4 types of trees", 5},
    {90, "Save in 3 different save slots", 10},
    {100, "Build coaster with 10 or more turns", 5},
    {110, "Build coaster with 20 or more pieces", 3},
    {120, "Build coaster with 10 or more hill pieces", 5},
    {130, "Build coaster with 2 or more crossings", 10},
    {140, "Build a coaster with 6 or more tunnels", 5},
    {150, "Save in 5 different save slots", 12},
    {160, "Build coaster at least 5 tunnels & 8 hills", 10},
}};

}  // namespace

void BuilderAchievements::Start() {
    // Clearing first keeps a repeated start from listing every achievement twice.
    availableBuilderAchievements.clear();
    for (const Entry& e : kTable) {
        availableBuilderAchievements.push_back({.description = e.description,
                                                .rewardType = "Stars",
                                                .rewardAmount = e.stars,
                                                .achievementType = "Builder",
                                                .achievementUniqueID = e.id});
    }
}

float BuilderAchievements::GetAchievementProgress(int achievementUniqueID) const {
    const auto* progress = gameObject()->GetComponent<BuilderAchievementProgress>();
    return progress != nullptr ? progress->AchievementProgress(achievementUniqueID) : 0.0f;
}

// The pointer refers into the vector, so it must not be kept across another Start, which refills
// the list.
const AchievementData* BuilderAchievements::GetAchievementDataByID(int requestedID) const {
    const auto found = std::find_if(
        availableBuilderAchievements.begin(), availableBuilderAchievements.end(),
        [requestedID](const AchievementData& a) { return a.achievementUniqueID == requestedID; });
    return found != availableBuilderAchievements.end() ? &*found : nullptr;
}

// Only rewards in "Stars" are added, so a record with another reward type would not distort the
// sum. The present table gives 114.
int BuilderAchievements::GetTotalStarsAvailable() const {
    int total = 0;
    for (const AchievementData& a : availableBuilderAchievements) {
        if (a.rewardType == "Stars") {
            total += a.rewardAmount;
        }
    }
    return total;
}

// Compares each identifier with those before it. A duplicate would matter because
// GetAchievementDataByID returns only the first match, leaving the second record out of reach. An
// empty list passes.
bool BuilderAchievements::NoDuplicateAchievements() const {
    std::vector<int> seen;
    for (const AchievementData& a : availableBuilderAchievements) {
        if (std::find(seen.begin(), seen.end(), a.achievementUniqueID) != seen.end()) {
            return false;
        }
        seen.push_back(a.achievementUniqueID);
    }
    return true;
}

}  // namespace loopvard
