/*
 * Carries saves between the tests and the .NET peer as maps from field name to text. `PeerText`
 * turns a `GameData` into such a map, `MonoWriteSave` sends one to the peer to be written as a
 * save file, and `MonoReadSave` has the peer read a file and parses its answer into the same form.
 * A test can therefore compare both sides with one equality, which holds only if the spelling here
 * matches the peer's exactly, null and empty included.
 */
#include <sstream>

#include "StateFixture.h"
#include "engine/serial/mono/MonoPeer.h"

namespace loopvard::test {
namespace {

// Spelled out because `std::to_string` would turn a bool into 1 or 0.
std::string Bool(bool b) {
    return b ? "true" : "false";
}

// The kind is part of the text, so two dates with equal ticks, one local and one UTC, do not
// compare as equal.
std::string Date(const engine::DateTime& d) {
    return std::to_string(d.Ticks()) + ":" + std::to_string(static_cast<int>(d.Kind()));
}

// Keeps a missing list apart from an empty one: no value gives "null", no items give "". The items
// 2 and 4 with "," give "2,4". Separators inside an item are not escaped, so items must not
// contain them.
template <class T, class F>
std::string Join(const std::optional<std::vector<T>>& items, const char* sep, F format) {
    if (!items) {
        return "null";
    }
    std::string out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i > 0) {
            out += sep;
        }
        out += format((*items)[i]);
    }
    return out;
}

// Writes the lengths first, then the cells in storage order: lengths {1, 3} with cells {1, 5, 3}
// give "1x3:1 5 3". Grids need two dimensions here, as `at(1)` throws on a shorter list of
// lengths.
std::string Grid(const engine::serial::Int32Grid& g) {
    std::string out = std::to_string(g.lengths.at(0)) + "x" + std::to_string(g.lengths.at(1)) + ":";
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
        out += (i > 0 ? " " : "") + std::to_string(g.cells[i]);
    }
    return out;
}

// No string gives "null", so that an empty string can still be told from a missing one.
std::string Text(const std::optional<std::string>& s) {
    return s ? *s : "null";
}

}  // namespace

// The keys must be the same set that the peer prints, since the maps are compared as a whole: a
// field added to the save but not here makes the field-by-field tests fail.
std::map<std::string, std::string> PeerText(const GameData& d) {
    auto ints = [](const GameData::Ints& v) {
        return Join(v, ",", [](int i) { return std::to_string(i); });
    };
    // Grids are parted by ";" because spaces already part the cells within one.
    auto grids = [](const GameData::Grids& v) { return Join(v, ";", Grid); };
    auto strings = [](const GameData::Strings& v) {
        return Join(v, ",", [](const std::string& s) { return s; });
    };
    auto flags = [](const GameData::Flags& v) {
        return Join(v, ",", [](bool b) { return Bool(b); });
    };
    return {
        {"gameDataRevision", std::to_string(d.gameDataRevision)},
        {"musicDisabled", Bool(d.musicDisabled)},
        {"soundDisabled", Bool(d.soundDisabled)},
        {"vibrationDisabled", Bool(d.vibrationDisabled)},
        {"playerLevelCounter", std::to_string(d.playerLevelCounter)},
        {"hintsUsed", std::to_string(d.hintsUsed)},
        {"hintsAvailable", std::to_string(d.hintsAvailable)},
        {"reviewScreenShown", Bool(d.reviewScreenShown)},
        {"lastTimeReviewRequested", Date(d.lastTimeReviewRequested)},
        {"playerCoins", std::to_string(d.playerCoins)},
        {"mediumLevelsUnlocked", Bool(d.mediumLevelsUnlocked)},
        {"hardLevelsUnlocked", Bool(d.hardLevelsUnlocked)},
        {"mediumLevelsUnlockedArray", flags(d.mediumLevelsUnlockedArray)},
        {"hardLevelsUnlockedArray", flags(d.hardLevelsUnlockedArray)},
        {"piratesBayAvailableDifficulties", std::to_string(d.piratesBayAvailableDifficulties)},
        {"difficultyUnlockMessageShown", grids(d.difficultyUnlockMessageShown)},
        {"worldUnlockMessageShown", ints(d.worldUnlockMessageShown)},
        {"lastDifficultyPlayed", grids(d.lastDifficultyPlayed)},
        {"seaSideLevelStars", grids(d.seaSideLevelStars)},
        {"piratesBayLevelStars", grids(d.piratesBayLevelStars)},
        {"creatorsPlaceTotalStars", std::to_string(d.creatorsPlaceTotalStars)},
        {"unlockedCoasterCars", strings(d.unlockedCoasterCars)},
        {"coasterCarCounts", ints(d.coasterCarCounts)},
        {"lastCarUsed", Text(d.lastCarUsed)},
        {"unlockedTracks", strings(d.unlockedTracks)},
        {"lastTrackUsed", Text(d.lastTrackUsed)},
        {"adsWatched", std::to_string(d.adsWatched)},
        {"coinsSpent", std::to_string(d.coinsSpent)},
        {"superUser", Bool(d.superUser)},
        {"ticketsUsed", std::to_string(d.ticketsUsed)},
        {"totalTicketsEarned", std::to_string(d.totalTicketsEarned)},
        {"playerTickets", std::to_string(d.playerTickets)},
        {"builderSaveSlotsAvailable", std::to_string(d.builderSaveSlotsAvailable)},
        {"coasterCompleteCamType", Text(d.coasterCompleteCamType)},
        {"passedBuilderAchievements", ints(d.passedBuilderAchievements)},
        {"passedPuzzleAchievements", ints(d.passedPuzzleAchievements)},
        {"progressTo5Levels", std::to_string(d.progressTo5Levels)},
        {"countdownTo5LevelsAchievement", std::to_string(d.countdownTo5LevelsAchievement)},
        {"last3PlayTimes", Join(d.last3PlayTimes, ",", Date)},
        {"countdownTolast3PlayTimes", std::to_string(d.countdownTolast3PlayTimes)},
        {"lastTimePlayed", Date(d.lastTimePlayed)},
        {"autoSwipeSaved", Bool(d.autoSwipeSaved)},
        {"autoSwipeEnabled", Bool(d.autoSwipeEnabled)},
    };
}

// One "name=value" line per field, in the map's alphabetical order. An empty value still gets its
// line: "name=" asks for an empty list, while leaving the name out gives null. A value must not
// contain a line break.
std::string PeerLines(const std::map<std::string, std::string>& fields) {
    std::string lines;
    for (const auto& [name, value] : fields) {
        lines += name + "=" + value + "\n";
    }
    return lines;
}

// Fields that are not in the map are left to the peer's defaults. The path is put in single quotes
// for the command, so it must not contain one itself. On failure ASSERT leaves this helper alone,
// and the message shows the peer's output.
void MonoWriteSave(const std::string& path, const std::map<std::string, std::string>& fields) {
    const PeerRun run = RunPeer("write '" + path + "'", PeerLines(fields));
    ASSERT_EQ(run.status, 0) << run.output;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed run
// the output is still parsed, and a test that then asks for a missing field with `at` gets an
// exception.
std::map<std::string, std::string> MonoReadSave(const std::string& path) {
    const PeerRun run = RunPeer("read '" + path + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return PeerFields(run.output);
}

}  // namespace loopvard::test
