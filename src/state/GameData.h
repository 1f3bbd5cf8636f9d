#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serial/Document.h"
#include "engine/serial/Record.h"

namespace loopvard {

class GameValues;

// The saved form of GameValues, the root record of the save file. Members in
// their stream order; none (std::nullopt) is a null reference in the file.
struct GameData {
    using Grids = std::optional<std::vector<engine::serial::Int32Grid>>;
    using Ints = std::optional<std::vector<int>>;
    using Strings = std::optional<std::vector<std::string>>;
    using Flags = std::optional<std::vector<bool>>;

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
    Flags mediumLevelsUnlockedArray;
    Flags hardLevelsUnlockedArray;
    int piratesBayAvailableDifficulties = 0;  // never set, never read back
    Grids difficultyUnlockMessageShown;
    Ints worldUnlockMessageShown;
    Grids lastDifficultyPlayed;
    Grids seaSideLevelStars;
    Grids piratesBayLevelStars;
    int creatorsPlaceTotalStars = 0;
    Strings unlockedCoasterCars;
    Ints coasterCarCounts;
    std::optional<std::string> lastCarUsed;
    Strings unlockedTracks;
    std::optional<std::string> lastTrackUsed;
    int adsWatched = 0;
    int coinsSpent = 0;
    bool superUser = false;
    int ticketsUsed = 0;
    int totalTicketsEarned = 0;
    int playerTickets = 0;
    int builderSaveSlotsAvailable = 0;
    std::optional<std::string> coasterCompleteCamType;
    Ints passedBuilderAchievements;
    Ints passedPuzzleAchievements;
    int progressTo5Levels = 0;
    int countdownTo5LevelsAchievement = 0;
    std::optional<std::vector<engine::DateTime>> last3PlayTimes;
    int countdownTolast3PlayTimes = 0;
    engine::DateTime lastTimePlayed;
    bool autoSwipeSaved = false;
    bool autoSwipeEnabled = false;

    GameData() = default;
    explicit GameData(const GameValues& gameValues);

    // The record as a stream document, rooted at the GameData class.
    engine::serial::Document ToDocument() const;
    // The document's root as a GameData; none when the root is another class
    // or a member has another shape, with the reason in `why`.
    static std::optional<GameData> FromDocument(const engine::serial::Document& doc,
                                                std::string& why);
};

}  // namespace loopvard
