#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace loopvard {

// {difficulty, level, stars}: one beaten level of a world.
using StarEntry = std::array<int, 3>;
// {world, difficulty}
using WorldDifficultyPair = std::array<int, 2>;

// Entries world - 1 of the difficulty-unlock arrays.
inline constexpr int kDifficultyUnlockWorlds = 24;
using DifficultyUnlockArray = std::array<bool, kDifficultyUnlockWorlds>;

// The player's whole persistent state, one object for the run. Every
// subsystem reads and writes the fields directly and then asks for a save
// (SaveSystem::SaveGameData).
// Every saved field of the player, with a new record's values.
struct PlayerFields {
    int gameDataRevision = 0;
    bool musicDisabled = false;
    bool soundDisabled = false;
    bool vibrationDisabled = false;
    int playerLevelCounter = 0;
    int hintsUsed = 0;
    int hintsAvailable = 0;
    bool reviewScreenShown = false;
    engine::DateTime lastTimeReviewRequested;
    int playerCoins = 0;
    bool mediumLevelsUnlocked = false;
    bool hardLevelsUnlocked = false;
    DifficultyUnlockArray mediumLevelsUnlockedArray{};
    DifficultyUnlockArray hardLevelsUnlockedArray{};
    std::vector<WorldDifficultyPair> difficultyUnlockMessageShown;
    std::vector<int> worldUnlockMessageShown;
    std::vector<WorldDifficultyPair> lastDifficultyPlayed;
    std::vector<StarEntry> seaSideLevelStars;
    std::vector<StarEntry> piratesBayLevelStars;
    int creatorsPlaceTotalStars = 0;
    std::vector<int> coasterCarCounts;
    std::vector<std::string> unlockedCoasterCars;
    std::string lastCarUsed;
    std::vector<std::string> unlockedTracks;
    std::string lastTrackUsed;
    int adsWatched = 0;
    int coinsSpent = 0;
    bool superUser = false;
    int ticketsUsed = 0;
    int playerTickets = 0;
    int totalTicketsEarned = 0;
    int builderSaveSlotsAvailable = 0;
    std::optional<std::string> coasterCompleteCamType;
    std::vector<int> passedBuilderAchievements;
    std::vector<int> passedPuzzleAchievements;
    int progressTo5Levels = 0;
    int countdownTo5LevelsAchievement = 0;
    std::array<engine::DateTime, 3> last3PlayTimes{};
    int countdownTolast3PlayTimes = 0;
    engine::DateTime lastTimePlayed;
    bool autoSwipeSaved = false;
    bool autoSwipeEnabled = false;
};

class GameValues : public engine::Component, public PlayerFields {
public:
    static engine::Handle<GameValues> instance;

    // Every field back to a new record's value: the player in memory is
    // forgotten, as the deleted save file is.
    void ResetPlayer() { static_cast<PlayerFields&>(*this) = PlayerFields{}; }

    void Awake() override;
    void Start() override;

    // Stamps lastTimePlayed; called every 15 s.
    void UpdateGameTime();
    // Pushes now onto the play-time history when the player was away for
    // more than 7 minutes. Neither saves nor touches lastTimePlayed.
    void UpdatePlayTimes();
};

}  // namespace loopvard
