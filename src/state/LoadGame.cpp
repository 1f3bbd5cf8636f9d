/*
 * Fills GameValues::instance from the save file or, when no record can be loaded, with a new
 * player's defaults. A loaded record passes through three steps whose order matters:
 * CopySavedState takes over most fields, RepairSavedState replaces absent lists and bounds car
 * counts, and Migrate then adjusts the result by the record's revision. Both paths end by starting
 * a routine that applies the sound settings a moment later. The new-player path also schedules a
 * welcome notification and saves at once, while a loaded state is not written back here.
 */
#include "state/LoadGame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NotificationManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "state/StarCoins.h"

namespace loopvard {
namespace {

constexpr const char* kStarterCar = "StandardBlue";
constexpr const char* kStarterTrack = "WhiteSleeperMetalSupports";
// Also the lower bound when saved counts are clamped, so a new train starts at the smallest
// allowed size.
constexpr int kCarsPerNewTrain = 2;
constexpr int kMostCarsPerTrain = 4;
constexpr int kNewPlayerHints = 10;
constexpr float kAudioDelay = 0.1f;
constexpr float kWelcomeDelay = 5.0f;
constexpr float kMusicFade = 0.5f;
constexpr float kSfxFade = 0.01f;

// The instance is dereferenced unchecked: a GameValues must exist before any method here that uses
// it runs.
GameValues& Values() {
    return *GameValues::instance;
}

// Entries of the right shape; a broken entry cannot be shown or counted, so
// it is dropped rather than read out of range.
template <std::size_t N>
std::vector<std::array<int, N>> Entries(const std::vector<engine::serial::Int32Grid>& grids) {
    std::vector<std::array<int, N>> out;
    for (const auto& g : grids) {
        // Both dimensions must match: for N = 3, lengths {1, 3} is taken, while {3, 1} and {2, 3}
        // are dropped even though the first also holds three numbers.
        if (g.lengths == std::vector<std::int32_t>{1, static_cast<std::int32_t>(N)}) {
            std::array<int, N> e{};
            std::copy(g.cells.begin(), g.cells.end(), e.begin());
            out.push_back(e);
        }
    }
    return out;
}

// An unlock array of another length is padded with false or cut to 24.
DifficultyUnlockArray UnlockArray(const std::optional<std::vector<bool>>& flags) {
    DifficultyUnlockArray out{};
    if (flags) {
        for (std::size_t i = 0; i < out.size() && i < flags->size(); ++i) {
            out[i] = (*flags)[i];
        }
    }
    return out;
}

// Turns a single unlock flag into a per-world array: index 0 is the first world, all others stay
// locked.
DifficultyUnlockArray FirstWorldOnly(bool unlocked) {
    DifficultyUnlockArray out{};
    out[0] = unlocked;
    return out;
}

}  // namespace

int LoadGame::LoadGameData() {
    GameValues& g = Values();
    const std::optional<GameData> saved = SaveSystem::LoadGameData();
    if (saved) {
        CopySavedState(*saved);
        // Comes after the copy, which assigns the play-time history and its countdown and would
        // overwrite an earlier update of them.
        g.UpdatePlayTimes();
        RepairSavedState(*saved);
        // The revision in memory stays at the loaded value until SaveGameData sets it to the
        // current one. If the run ends before any save, the next load migrates the same file
        // again.
        Migrate(saved->gameDataRevision);
        StartRoutine(InitAudioWithDelay());
        return 0;
    }
    // A busy, empty or unreadable save leads here just as a missing one does.
    SetUpNewPlayer();
    StartRoutine(InitAudioWithDelay());
    StartRoutine(SendWelcomeNotification());
    // While the save file is guarded this is refused, and the new player lives in memory only.
    SaveSystem::SaveGameData(g);
    return 1;
}

void LoadGame::SetUpNewPlayer() {
    GameValues& g = Values();
    // Nothing of an earlier player in memory (coins, stars, tickets) carries over.
    g.ResetPlayer();
    g.hintsAvailable = kNewPlayerHints;
    g.gameDataRevision = SaveSystem::SAVE_CONTENTS_REVISION;
    // Cars come before counts, because InitCarCounts makes one count for each unlocked car.
    InitCars();
    InitCarCounts();
    InitTracks();
    InitArrays();
    g.UpdatePlayTimes();
    g.lastTimePlayed = engine::Time::Now();
}

// Fields the record may lack fall back to empty lists or the starter names. Level stars and passed
// achievements are left to RepairSavedState, which also tells an absent car or track list from an
// empty one by looking at the record again.
void LoadGame::CopySavedState(const GameData& d) {
    GameValues& g = Values();
    g.gameDataRevision = d.gameDataRevision;
    g.musicDisabled = d.musicDisabled;
    g.soundDisabled = d.soundDisabled;
    g.vibrationDisabled = d.vibrationDisabled;
    g.hintsUsed = d.hintsUsed;
    g.playerLevelCounter = d.playerLevelCounter;
    g.hintsAvailable = d.hintsAvailable;
    g.reviewScreenShown = d.reviewScreenShown;
    g.lastTimeReviewRequested = d.lastTimeReviewRequested;
    g.playerCoins = d.playerCoins;
    g.mediumLevelsUnlocked = d.mediumLevelsUnlocked;
    g.hardLevelsUnlocked = d.hardLevelsUnlocked;
    g.mediumLevelsUnlockedArray = UnlockArray(d.mediumLevelsUnlockedArray);
    g.hardLevelsUnlockedArray = UnlockArray(d.hardLevelsUnlockedArray);
    g.lastDifficultyPlayed =
        Entries<2>(d.lastDifficultyPlayed.value_or(GameData::Grids::value_type{}));
    g.difficultyUnlockMessageShown =
        Entries<2>(d.difficultyUnlockMessageShown.value_or(GameData::Grids::value_type{}));
    g.worldUnlockMessageShown = d.worldUnlockMessageShown.value_or(std::vector<int>{});
    g.unlockedCoasterCars = d.unlockedCoasterCars.value_or(std::vector<std::string>{});
    g.coasterCarCounts = d.coasterCarCounts.value_or(std::vector<int>{});
    g.lastCarUsed = d.lastCarUsed.value_or(kStarterCar);
    g.unlockedTracks = d.unlockedTracks.value_or(std::vector<std::string>{});
    g.lastTrackUsed = d.lastTrackUsed.value_or(kStarterTrack);
    g.adsWatched = d.adsWatched;
    g.coinsSpent = d.coinsSpent;
    g.superUser = d.superUser;
    g.ticketsUsed = d.ticketsUsed;
    g.totalTicketsEarned = d.totalTicketsEarned;
    g.playerTickets = d.playerTickets;
    g.builderSaveSlotsAvailable = d.builderSaveSlotsAvailable;
    g.coasterCompleteCamType = d.coasterCompleteCamType;
    g.progressTo5Levels = d.progressTo5Levels;
    g.countdownTo5LevelsAchievement = d.countdownTo5LevelsAchievement;
    // a history of another length is padded with zero dates or cut to three
    g.last3PlayTimes = {};
    if (d.last3PlayTimes) {
        for (std::size_t i = 0; i < g.last3PlayTimes.size() && i < d.last3PlayTimes->size(); ++i) {
            g.last3PlayTimes[i] = (*d.last3PlayTimes)[i];
        }
    }
    g.countdownTolast3PlayTimes = d.countdownTolast3PlayTimes;
    g.lastTimePlayed = d.lastTimePlayed;
    g.autoSwipeSaved = d.autoSwipeSaved;
    g.autoSwipeEnabled = d.autoSwipeEnabled;
}

void LoadGame::RepairSavedState(const GameData& d) {
    GameValues& g = Values();
    const int r = d.gameDataRevision;
    if (d.worldUnlockMessageShown) {
        const auto& worlds = *d.worldUnlockMessageShown;
        const bool secondWorldOpen = std::find(worlds.begin(), worlds.end(), 2) != worlds.end();
        // Example: a revision 4 record whose list holds world 2 and whose earned total is 0 ends
        // with one ticket earned and one used, so the two totals balance. The same record at
        // revision 5 is left alone.
        if (secondWorldOpen && g.totalTicketsEarned == 0 && r <= 4) {
            // the second world was opened before tickets were counted
            g.totalTicketsEarned = 1;
            g.ticketsUsed = 1;
        }
    }
    g.seaSideLevelStars = Entries<3>(d.seaSideLevelStars.value_or(GameData::Grids::value_type{}));
    g.piratesBayLevelStars =
        Entries<3>(d.piratesBayLevelStars.value_or(GameData::Grids::value_type{}));
    g.creatorsPlaceTotalStars = d.creatorsPlaceTotalStars;

    // InitCars also resets lastCarUsed, so a saved car name does not outlive the list it belonged
    // to. This has to precede the count repair below, which takes its length from the car list.
    if (!d.unlockedCoasterCars) {
        InitCars();
    }
    if (d.coasterCarCounts) {
        DoubleCheckCarCounts();
        if (g.coasterCarCounts.empty()) {
            InitCarCounts();
        }
    } else {
        InitCarCounts();
    }
    // a train has 2 to 4 cars; a count outside that (a damaged or edited
    // file) would make a train of millions
    for (int& count : g.coasterCarCounts) {
        // For example, 0 becomes 2, 3 stays 3 and 1000000 becomes 4.
        count = std::clamp(count, kCarsPerNewTrain, kMostCarsPerTrain);
    }
    // As with the cars, the last used track goes back to the starter together with the list.
    if (!d.unlockedTracks) {
        InitTracks();
    }
    g.passedBuilderAchievements = d.passedBuilderAchievements.value_or(std::vector<int>{});
    g.passedPuzzleAchievements = d.passedPuzzleAchievements.value_or(std::vector<int>{});
}

// The steps add up rather than exclude each other: a revision 1 record goes through all three, a
// revision 3 record only through the last, and revision 4 or later through none. It needs the star
// entries and single unlock flags already in GameValues, so it must follow the copy and the
// repair.
void LoadGame::Migrate(int r) {
    GameValues& g = Values();
    if (r <= 1) {
        g.reviewScreenShown = true;
    }
    // Coins are worked out anew from the sea side stars, replacing the copied balance. Each entry
    // is rounded before it is added: 3 stars on medium give 75.015, so 75, and 2 on easy give
    // 33.34, so 33, for a balance of 108.
    if (r <= 2) {
        std::int64_t coins = 0;  // a sum over edited entries must not wrap
        for (const StarEntry& e : g.seaSideLevelStars) {
            coins += StarCoins(e);
        }
        g.playerCoins = static_cast<int>(std::clamp<std::int64_t>(
            coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // Up to revision 3 the single flags decide: they become the first world's entries and replace
    // whatever arrays the copy produced.
    if (r <= 3) {
        g.mediumLevelsUnlockedArray = FirstWorldOnly(g.mediumLevelsUnlocked);
        g.hardLevelsUnlockedArray = FirstWorldOnly(g.hardLevelsUnlocked);
    }
}

void LoadGame::InitCars() {
    Values().unlockedCoasterCars = {kStarterCar};
    Values().lastCarUsed = kStarterCar;
}

void LoadGame::InitCarCounts() {
    Values().coasterCarCounts.assign(Values().unlockedCoasterCars.size(), kCarsPerNewTrain);
}

void LoadGame::InitTracks() {
    Values().unlockedTracks = {kStarterTrack};
    Values().lastTrackUsed = kStarterTrack;
}

void LoadGame::InitArrays() {
    Values().mediumLevelsUnlockedArray = {};
    Values().hardLevelsUnlockedArray = {};
}

// Keeps counts parallel to the unlocked cars by index: with three cars {4} grows to {4, 2, 2}, and
// with one car {4, 3} is cut to {4}.
void LoadGame::DoubleCheckCarCounts() {
    GameValues& g = Values();
    g.coasterCarCounts.resize(g.unlockedCoasterCars.size(), kCarsPerNewTrain);
}

void LoadGame::InitializeAudio() {
    AudioManager* audio = nullptr;
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() == "Audio") {
            audio = root->GetComponentInChildren<AudioManager>(true);
        }
    }
    // Without an AudioManager under a root named "Audio", the settings simply stay unapplied in
    // this scene.
    if (audio == nullptr) {
        return;
    }
    const GameValues& g = Values();
    if (g.musicDisabled) {
        audio->TurnOffMusic();
    } else {
        audio->TurnOnMusic(kMusicFade);
    }
    if (g.soundDisabled) {
        audio->TurnOffSFX();
    } else {
        audio->TurnOnSFX(kSfxFade);
    }
}

// The flags and the active scene are read after the wait, so a setting changed during the delay is
// still honoured.
engine::Routine LoadGame::InitAudioWithDelay() {
    co_await engine::WaitForSeconds{kAudioDelay};
    InitializeAudio();
}

engine::Routine LoadGame::SendWelcomeNotification() {
    co_await engine::WaitForSeconds{kWelcomeDelay};
    FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    // Only a fetched configuration that says no holds the notification back. Without Firebase, or
    // before the fetch has finished, it is still sent.
    if (firebase != nullptr && firebase->remoteConfigFetched) {
        auto* remote = firebase->GetComponent<FirebaseRemoteConfig>();
        if (remote != nullptr && !remote->GetRemoteConfigBoolValue("show_notifications")) {
            co_return;
        }
    }
    if (NotificationManager* notifications = NotificationManager::notificationInstance) {
        notifications->SendWelcomeNotification();
    }
}

}  // namespace loopvard
