/*
 * Keeps the star scores and leads from one level to the next. The best result per level goes into
 * the saved values, and the totals worked out from them feed the ticket progress. LoadNextLevel
 * and PlayHigherDifficulty change the level numbers and start LoadLevelCoroutine, which waits,
 * resets menus and cameras, clears the scene and raises buildLevel for Update to act on.
 * UpdateStarList should run before the pass events are sent, since they report the
 * levelBeatenPreviously value it sets.
 */
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SessionRules.h"
#include "menus/GameReviewManager.h"
#include "menus/WorldLoader.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "state/GameConstants.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

constexpr float RELOAD_COVER_SECONDS = 0.75f;
constexpr int HIGHEST_DIFFICULTY = 3;

// Star counts come from the save file; a sum of edited entries must not wrap.
int Saturated(std::int64_t total) {
    // Clamped while still 64 bits wide and narrowed afterwards. With a 32-bit int, a total of
    // 3000000000 becomes 2147483647 and not a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void GameManager::UpdateStarList(int starsEarned) {
    GameValues* values = GameValues::instance;
    if (values == nullptr || (currentWorldNumber != 1 && currentWorldNumber != 2)) {
        return;
    }
    // Must stay a reference: the list is changed inside the saved values, which are then written
    // out below.
    auto& stars =
        currentWorldNumber == 1 ? values->seaSideLevelStars : values->piratesBayLevelStars;
    levelBeatenPreviously =
        KeepBestStars(stars, currentDifficultyLevel, currentLevelNumber, starsEarned);
    SaveSystem::SaveGameData(*values);
}

// Gives the world's total as it would be with this result counted, without storing anything.
// Missing saved values give 0.
int GameManager::EarnedStarsInWorld(int worldNumber, int starsEarnedThisLevel) const {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return 0;
    }
    if (worldNumber == 3) {
        // World 3 has one running total and no list per level, so the new stars are added only
        // while the builder level is being played.
        return Saturated(std::int64_t{values->creatorsPlaceTotalStars} +
                         (currentLevelNumber == BUILDER_LEVEL_NUMBER ? starsEarnedThisLevel : 0));
    }
    const auto& stars = worldNumber == 1 ? values->seaSideLevelStars : values->piratesBayLevelStars;
    const bool playingThisWorld = worldNumber == currentWorldNumber;
    bool entryFound = false;
    std::int64_t total = 0;
    for (const auto& entry : stars) {
        const bool current = playingThisWorld && entry[0] == currentDifficultyLevel &&
                             entry[1] == currentLevelNumber;
        if (current) {
            entryFound = true;
            // The better result counts, and the two are not added: a saved 2 and a new 3 give 3,
            // while a saved 2 and a new 1 stay at 2.
            total += std::max(entry[2], starsEarnedThisLevel);
        } else {
            total += entry[2];
        }
    }
    // A level played for the first time has no entry to compare with, so its stars are added
    // whole.
    if (playingThisWorld && !entryFound) {
        total += starsEarnedThisLevel;
    }
    return Saturated(total);
}

int GameManager::GetPlayerTotalStarsGameManager(int starsEarnedInThisLevel) const {
    std::int64_t total = 0;
    for (int world = 1; world <= GameConstants::totalWorldsInGame; ++world) {
        // Each world decides for itself whether the new stars belong to it, so passing them to
        // every world does not count them several times for worlds 1 to 3.
        total += EarnedStarsInWorld(world, starsEarnedInThisLevel);
    }
    return Saturated(total);
}

float GameManager::GetPercentProgressToNextTicket(int additionalStarsEarned) const {
    const int tickets =
        GameValues::instance != nullptr ? GameValues::instance->totalTicketsEarned : 0;
    return ProgressToNextTicket(GetPlayerTotalStarsGameManager(additionalStarsEarned), tickets,
                                GameConstants::starsToUnlockTickets);
}

void GameManager::FirePuzzlePassedEvent(int starsEarned) {
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->PuzzlePassedEvent(currentWorldNumber, currentDifficultyLevel, currentLevelNumber,
                                    starsEarned, numberOfMoves, levelBeatenPreviously, puzzleTimer);
    }
}

void GameManager::LoadNextLevel(int starsEarned, const std::string& buttonType) {
    // A second press before the reload has built its level would pass one more.
    if (levelLoadUnderWay) {
        return;
    }
    // A failed level is retried, not passed: only a closed circuit reports a pass.
    if (trackComplete == 1) {
        if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
            firebase->LevelPassedEvent(currentWorldNumber, currentDifficultyLevel,
                                       currentLevelNumber, starsEarned, numberOfMoves,
                                       levelBeatenPreviously);
        }
    }
    // Raised after the event above, which must name the level just played. Other button types
    // reload the same number, and a number past the last level is dealt with in BuildLevel.
    if (buttonType == "Next") {
        ++currentLevelNumber;
    }
    if (showReviewThisLevel && gameReviewManager) {
        gameReviewManager->ShowReviewWindow();
    }
    StartRoutine(LoadLevelCoroutine());
}

engine::Routine GameManager::LoadLevelCoroutine() {
    // Guards against repeated presses in LoadNextLevel until BuildLevel clears it.
    levelLoadUnderWay = true;
    if (worldLoader) {
        // Started as its own routine and not awaited, so the delay below is fixed, however long
        // the animation runs.
        StartRoutine(worldLoader->PlayLoadingAnimation());
    }
    co_await engine::WaitForSeconds{RELOAD_COVER_SECONDS};
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->MenusToInitialPosition();
    }
    if (overheadCamera) {
        overheadCamera->SetEnabled(true);
    }
    if (vehicleCamera) {
        vehicleCamera->SetEnabled(false);
    }
    ClearPreviousLevel();
    // Only a request: Update builds the level on one of its next turns, when nothing ahead of it
    // in the frame order is waiting.
    buildLevel = true;
}

void GameManager::PlayHigherDifficulty() {
    // At the highest difficulty both numbers stay as they are, and the same level is loaded again.
    if (currentDifficultyLevel < HIGHEST_DIFFICULTY) {
        ++currentDifficultyLevel;
        currentLevelNumber = 1;
    }
    StartRoutine(LoadLevelCoroutine());
}

void GameManager::BringBackPuzzleMusic() {
    if (!audioManager) {
        return;
    }
    if (!(GameValues::instance && GameValues::instance->musicDisabled)) {
        audioManager->TurnOnMusic(1.0f);
    }
    AudioManager& audio = *audioManager;
    const auto playOnly =
        [](const engine::Handle<engine::AudioSource>& play,
           std::initializer_list<const engine::Handle<engine::AudioSource>*> stop) {
            // Returning before the stops lets a tune that is already playing run on from level to
            // level instead of starting over.
            if (!play || play->isPlaying()) {
                return;
            }
            play->Play();
            for (const auto* source : stop) {
                if (*source)
                    (*source)->Stop();
            }
        };
    // Tested before the world number, so loose-coaster levels get the bonus music in whichever
    // world they belong to.
    if (GetCurrentGameType() == "LooseCoaster") {
        playOnly(audio.bonusBackgroundMusic,
                 {&audio.seaSideBackgroundMusic, &audio.piratesBackgroundMusic});
    } else if (currentWorldNumber == 2) {
        playOnly(audio.piratesBackgroundMusic, {&audio.bonusBackgroundMusic});
    } else if (currentWorldNumber == 1) {
        playOnly(audio.seaSideBackgroundMusic, {&audio.bonusBackgroundMusic});
    }
}

}  // namespace loopvard
