/*
 * Turns the player state and the session state into JSON objects for the engine's state dump. The
 * helpers at the top convert dates, lists and nested lists, and the two state functions use them
 * to build one object each, keyed by field name. Registration hands the engine callbacks instead
 * of finished values, so each dump shows the state at the moment its callback runs. Nothing here
 * changes the state it reads.
 */
#include "state/PlayerStateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

using engine::JsonValue;

// The kind goes along because equal ticks can mean different moments in local time and in UTC.
JsonValue Date(const engine::DateTime& d) {
    JsonValue v = JsonValue::MakeObject();
    v.Set("ticks", static_cast<std::int64_t>(d.Ticks()));
    v.Set("kind", static_cast<int>(d.Kind()));
    return v;
}

// Keeps the order of the items and passes each through the given function; an empty range gives an
// empty array, so the key still appears in the dump.
template <class Range, class F>
JsonValue List(const Range& items, F each) {
    JsonValue v = JsonValue::MakeArray();
    for (const auto& item : items) {
        v.Push(each(item));
    }
    return v;
}

// For items JsonValue can be built from directly, such as numbers, flags and strings.
template <class Range>
JsonValue List(const Range& items) {
    return List(items, [](const auto& item) { return JsonValue(item); });
}

// N is deduced, so pairs and star triples share this: {{1, 2}, {3, 1}} becomes [[1, 2], [3, 1]].
template <std::size_t N>
JsonValue Grids(const std::vector<std::array<int, N>>& grids) {
    return List(grids, [](const std::array<int, N>& g) { return List(g); });
}

}  // namespace

JsonValue PlayerStateJson(const GameValues& g) {
    JsonValue v = JsonValue::MakeObject();
    v.Set("gameDataRevision", g.gameDataRevision);
    v.Set("musicDisabled", g.musicDisabled);
    v.Set("soundDisabled", g.soundDisabled);
    v.Set("vibrationDisabled", g.vibrationDisabled);
    v.Set("playerLevelCounter", g.playerLevelCounter);
    v.Set("hintsUsed", g.hintsUsed);
    v.Set("hintsAvailable", g.hintsAvailable);
    v.Set("reviewScreenShown", g.reviewScreenShown);
    v.Set("lastTimeReviewRequested", Date(g.lastTimeReviewRequested));
    v.Set("playerCoins", g.playerCoins);
    v.Set("mediumLevelsUnlocked", g.mediumLevelsUnlocked);
    v.Set("hardLevelsUnlocked", g.hardLevelsUnlocked);
    v.Set("mediumLevelsUnlockedArray", List(g.mediumLevelsUnlockedArray));
    v.Set("hardLevelsUnlockedArray", List(g.hardLevelsUnlockedArray));
    v.Set("difficultyUnlockMessageShown", Grids(g.difficultyUnlockMessageShown));
    v.Set("worldUnlockMessageShown", List(g.worldUnlockMessageShown));
    v.Set("lastDifficultyPlayed", Grids(g.lastDifficultyPlayed));
    v.Set("seaSideLevelStars", Grids(g.seaSideLevelStars));
    v.Set("piratesBayLevelStars", Grids(g.piratesBayLevelStars));
    v.Set("creatorsPlaceTotalStars", g.creatorsPlaceTotalStars);
    v.Set("coasterCarCounts", List(g.coasterCarCounts));
    v.Set("unlockedCoasterCars", List(g.unlockedCoasterCars));
    v.Set("lastCarUsed", g.lastCarUsed);
    v.Set("unlockedTracks", List(g.unlockedTracks));
    v.Set("lastTrackUsed", g.lastTrackUsed);
    v.Set("adsWatched", g.adsWatched);
    v.Set("coinsSpent", g.coinsSpent);
    v.Set("superUser", g.superUser);
    v.Set("ticketsUsed", g.ticketsUsed);
    v.Set("playerTickets", g.playerTickets);
    v.Set("totalTicketsEarned", g.totalTicketsEarned);
    v.Set("builderSaveSlotsAvailable", g.builderSaveSlotsAvailable);
    // This field is optional. When unset, the key is still written with a default JsonValue, which
    // keeps the set of keys the same for every player.
    v.Set("coasterCompleteCamType",
          g.coasterCompleteCamType ? JsonValue(*g.coasterCompleteCamType) : JsonValue());
    v.Set("passedBuilderAchievements", List(g.passedBuilderAchievements));
    v.Set("passedPuzzleAchievements", List(g.passedPuzzleAchievements));
    v.Set("progressTo5Levels", g.progressTo5Levels);
    v.Set("countdownTo5LevelsAchievement", g.countdownTo5LevelsAchievement);
    // Date serves as the item function here, since a date has to become an object of its own.
    // Places in the history not yet filled appear as zero dates.
    v.Set("last3PlayTimes", List(g.last3PlayTimes, Date));
    v.Set("countdownTolast3PlayTimes", g.countdownTolast3PlayTimes);
    v.Set("lastTimePlayed", Date(g.lastTimePlayed));
    v.Set("autoSwipeSaved", g.autoSwipeSaved);
    v.Set("autoSwipeEnabled", g.autoSwipeEnabled);
    return v;
}

// Reads static members only, so unlike the player state it needs no instance and has no missing
// case.
JsonValue SessionStateJson() {
    using V = VolatileGameValues;
    JsonValue v = JsonValue::MakeObject();
    v.Set("currentWorldNumber", V::currentWorldNumber);
    v.Set("difficultyLevel", V::difficultyLevel);
    v.Set("currentLevelNumber", V::currentLevelNumber);
    v.Set("firstload", V::firstload);
    v.Set("levelsInWorld", List(V::levelsInWorld));
    v.Set("builderLoadedFromSlot", V::builderLoadedFromSlot);
    v.Set("playerChangedRollerCoasterView", V::playerChangedRollerCoasterView);
    return v;
}

void RegisterPlayerStateDump() {
    // The instance is looked up inside the callback, so registration may come before GameValues is
    // created, and a dump without a player gives a default JsonValue instead of dereferencing
    // null.
    engine::Engine::Current().stateDump().Add("player", [] {
        return GameValues::instance ? PlayerStateJson(*GameValues::instance) : JsonValue();
    });
    engine::Engine::Current().stateDump().Add("session", [] { return SessionStateJson(); });
}

}  // namespace loopvard
