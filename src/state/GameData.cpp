#include "state/GameData.h"

#include "state/GameLibrary.h"
#include "state/GameValues.h"

namespace loopvard {
namespace {

using engine::DateTime;
using engine::serial::Int32Grid;

// Gives each fixed-size entry its own grid of one row and N columns, with N deduced from the entry
// type. The star entry {2, 7, 3} becomes a grid of dimensions {1, 3} holding 2, 7, 3, while a
// world and difficulty pair gets {1, 2}. Entry order is kept, and an empty input gives an empty
// list.
template <std::size_t N>
std::vector<Int32Grid> ToGrids(const std::vector<std::array<int, N>>& entries) {
    std::vector<Int32Grid> grids;
    grids.reserve(entries.size());
    for (const auto& e : entries) {
        grids.push_back({{1, static_cast<std::int32_t>(N)}, {e.begin(), e.end()}});
    }
    return grids;
}

// Copies a fixed array of flags into the vector the record uses; the length carries over, so the
// 24 unlock entries stay 24, with world 1 at index 0.
template <class Array>
std::vector<bool> ToFlags(const Array& flags) {
    return std::vector<bool>(flags.begin(), flags.end());
}

// Unwraps each date to its raw 64-bit value, the form the stream builder takes. A missing list
// stays missing and does not turn into an empty one, because the file tells a null reference from
// an array without elements.
std::optional<std::vector<std::uint64_t>> RawDates(
    const std::optional<std::vector<DateTime>>& dates) {
    if (!dates) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> raw;
    for (const DateTime& d : *dates) {
        raw.push_back(d.dateData());
    }
    return raw;
}

// The inverse of RawDates, with the same split between a missing list and an empty one. The length
// is kept as read, so the result need not hold three dates just because the constructor writes
// three.
std::optional<std::vector<DateTime>> Dates(const std::optional<std::vector<std::uint64_t>>& raw) {
    if (!raw) {
        return std::nullopt;
    }
    std::vector<DateTime> dates;
    for (std::uint64_t r : *raw) {
        dates.push_back(DateTime::FromDateData(r));
    }
    return dates;
}

}  // namespace

// Takes a snapshot: containers are copied, so later changes to the live player do not reach the
// record. The live lists are plain vectors, so their optional counterparts here always hold a
// value, and a new player's empty list is saved as an empty list and not as null. Only
// coasterCompleteCamType can be absent on both sides. piratesBayAvailableDifficulties has no live
// counterpart and keeps its 0. Members are initialised in the order the struct declares them,
// whatever order this list has.
GameData::GameData(const GameValues& g)
    : gameDataRevision(g.gameDataRevision),
      musicDisabled(g.musicDisabled),
      soundDisabled(g.soundDisabled),
      vibrationDisabled(g.vibrationDisabled),
      playerLevelCounter(g.playerLevelCounter),
      hintsUsed(g.hintsUsed),
      hintsAvailable(g.hintsAvailable),
      reviewScreenShown(g.reviewScreenShown),
      lastTimeReviewRequested(g.lastTimeReviewRequested),
      playerCoins(g.playerCoins),
      mediumLevelsUnlocked(g.mediumLevelsUnlocked),
      hardLevelsUnlocked(g.hardLevelsUnlocked),
      mediumLevelsUnlockedArray(ToFlags(g.mediumLevelsUnlockedArray)),
      hardLevelsUnlockedArray(ToFlags(g.hardLevelsUnlockedArray)),
      difficultyUnlockMessageShown(ToGrids(g.difficultyUnlockMessageShown)),
      worldUnlockMessageShown(g.worldUnlockMessageShown),
      lastDifficultyPlayed(ToGrids(g.lastDifficultyPlayed)),
      seaSideLevelStars(ToGrids(g.seaSideLevelStars)),
      piratesBayLevelStars(ToGrids(g.piratesBayLevelStars)),
      creatorsPlaceTotalStars(g.creatorsPlaceTotalStars),
      unlockedCoasterCars(g.unlockedCoasterCars),
      coasterCarCounts(g.coasterCarCounts),
      lastCarUsed(g.lastCarUsed),
      unlockedTracks(g.unlockedTracks),
      lastTrackUsed(g.lastTrackUsed),
      adsWatched(g.adsWatched),
      coinsSpent(g.coinsSpent),
      superUser(g.superUser),
      ticketsUsed(g.ticketsUsed),
      totalTicketsEarned(g.totalTicketsEarned),
      playerTickets(g.playerTickets),
      builderSaveSlotsAvailable(g.builderSaveSlotsAvailable),
      coasterCompleteCamType(g.coasterCompleteCamType),
      passedBuilderAchievements(g.passedBuilderAchievements),
      passedPuzzleAchievements(g.passedPuzzleAchievements),
      progressTo5Levels(g.progressTo5Levels),
      countdownTo5LevelsAchievement(g.countdownTo5LevelsAchievement),
      last3PlayTimes(std::vector<DateTime>(g.last3PlayTimes.begin(), g.last3PlayTimes.end())),
      countdownTolast3PlayTimes(g.countdownTolast3PlayTimes),
      lastTimePlayed(g.lastTimePlayed),
      autoSwipeSaved(g.autoSwipeSaved),
      autoSwipeEnabled(g.autoSwipeEnabled) {}

// Builds the document in one chain of named members that follows the declaration order of the
// struct. That order is the stream order, so a new member belongs at the same place in both. The
// method changes nothing in the record and can be called repeatedly.
engine::serial::Document GameData::ToDocument() const {
    engine::serial::Document doc;
    engine::serial::RecordBuilder b(doc, "GameData", kGameLibrary);
    b.int32("gameDataRevision", gameDataRevision)
        .boolean("musicDisabled", musicDisabled)
        .boolean("soundDisabled", soundDisabled)
        .boolean("vibrationDisabled", vibrationDisabled)
        .int32("playerLevelCounter", playerLevelCounter)
        .int32("hintsUsed", hintsUsed)
        .int32("hintsAvailable", hintsAvailable)
        .boolean("reviewScreenShown", reviewScreenShown)
        .dateTime("lastTimeReviewRequested", lastTimeReviewRequested.dateData())
        .int32("playerCoins", playerCoins)
        .boolean("mediumLevelsUnlocked", mediumLevelsUnlocked)
        .boolean("hardLevelsUnlocked", hardLevelsUnlocked)
        .booleanArray("mediumLevelsUnlockedArray", mediumLevelsUnlockedArray)
        .booleanArray("hardLevelsUnlockedArray", hardLevelsUnlockedArray)
        .int32("piratesBayAvailableDifficulties", piratesBayAvailableDifficulties)
        .int32GridList("difficultyUnlockMessageShown", difficultyUnlockMessageShown)
        .int32List("worldUnlockMessageShown", worldUnlockMessageShown)
        .int32GridList("lastDifficultyPlayed", lastDifficultyPlayed)
        .int32GridList("seaSideLevelStars", seaSideLevelStars)
        .int32GridList("piratesBayLevelStars", piratesBayLevelStars)
        .int32("creatorsPlaceTotalStars", creatorsPlaceTotalStars)
        .stringList("unlockedCoasterCars", unlockedCoasterCars)
        .int32List("coasterCarCounts", coasterCarCounts)
        .string("lastCarUsed", lastCarUsed)
        .stringList("unlockedTracks", unlockedTracks)
        .string("lastTrackUsed", lastTrackUsed)
        .int32("adsWatched", adsWatched)
        .int32("coinsSpent", coinsSpent)
        .boolean("superUser", superUser)
        .int32("ticketsUsed", ticketsUsed)
        .int32("totalTicketsEarned", totalTicketsEarned)
        .int32("playerTickets", playerTickets)
        .int32("builderSaveSlotsAvailable", builderSaveSlotsAvailable)
        .string("coasterCompleteCamType", coasterCompleteCamType)
        .int32List("passedBuilderAchievements", passedBuilderAchievements)
        .int32List("passedPuzzleAchievements", passedPuzzleAchievements)
        .int32("progressTo5Levels", progressTo5Levels)
        .int32("countdownTo5LevelsAchievement", countdownTo5LevelsAchievement)
        .dateTimeArray("last3PlayTimes", RawDates(last3PlayTimes))
        .int32("countdownTolast3PlayTimes", countdownTolast3PlayTimes)
        .dateTime("lastTimePlayed", lastTimePlayed.dateData())
        .boolean("autoSwipeSaved", autoSwipeSaved)
        .boolean("autoSwipeEnabled", autoSwipeEnabled);
    // The builder fills the document it was given, but the root is set here; FromDocument starts
    // from this node, so without it the record would not be found.
    doc.root = b.node();
    return doc;
}

// Reads members by name into a fresh GameData and returns it only if all of them fit. The text in
// why is written on failure alone; on success it keeps whatever the caller had in it.
std::optional<GameData> GameData::FromDocument(const engine::serial::Document& doc,
                                               std::string& why) {
    engine::serial::RecordView v(doc, doc.root);
    // Checked before any member is read, so a foreign record is reported by its class and not by
    // some member it lacks. An empty class name means the root is not a record at all. The library
    // name plays no part in the match.
    if (v.className() != "GameData") {
        why = v.className().empty() ? "the root is no record"
                                    : "the root is a " + v.className() + ", not a GameData";
        return std::nullopt;
    }
    GameData d;
    d.gameDataRevision = v.int32("gameDataRevision");
    d.musicDisabled = v.boolean("musicDisabled");
    d.soundDisabled = v.boolean("soundDisabled");
    d.vibrationDisabled = v.boolean("vibrationDisabled");
    d.playerLevelCounter = v.int32("playerLevelCounter");
    d.hintsUsed = v.int32("hintsUsed");
    d.hintsAvailable = v.int32("hintsAvailable");
    d.reviewScreenShown = v.boolean("reviewScreenShown");
    // The stream holds the raw 64-bit value that dateData() gave on saving, so it goes back
    // through FromDateData and not through a calendar conversion.
    d.lastTimeReviewRequested = DateTime::FromDateData(v.dateTime("lastTimeReviewRequested"));
    d.playerCoins = v.int32("playerCoins");
    d.mediumLevelsUnlocked = v.boolean("mediumLevelsUnlocked");
    d.hardLevelsUnlocked = v.boolean("hardLevelsUnlocked");
    d.mediumLevelsUnlockedArray = v.booleanArray("mediumLevelsUnlockedArray");
    d.hardLevelsUnlockedArray = v.booleanArray("hardLevelsUnlockedArray");
    d.piratesBayAvailableDifficulties = v.int32("piratesBayAvailableDifficulties");
    d.difficultyUnlockMessageShown = v.int32GridList("difficultyUnlockMessageShown");
    d.worldUnlockMessageShown = v.int32List("worldUnlockMessageShown");
    d.lastDifficultyPlayed = v.int32GridList("lastDifficultyPlayed");
    d.seaSideLevelStars = v.int32GridList("seaSideLevelStars");
    d.piratesBayLevelStars = v.int32GridList("piratesBayLevelStars");
    d.creatorsPlaceTotalStars = v.int32("creatorsPlaceTotalStars");
    d.unlockedCoasterCars = v.stringList("unlockedCoasterCars");
    d.coasterCarCounts = v.int32List("coasterCarCounts");
    d.lastCarUsed = v.string("lastCarUsed");
    d.unlockedTracks = v.stringList("unlockedTracks");
    d.lastTrackUsed = v.string("lastTrackUsed");
    d.adsWatched = v.int32("adsWatched");
    d.coinsSpent = v.int32("coinsSpent");
    d.superUser = v.boolean("superUser");
    d.ticketsUsed = v.int32("ticketsUsed");
    d.totalTicketsEarned = v.int32("totalTicketsEarned");
    d.playerTickets = v.int32("playerTickets");
    d.builderSaveSlotsAvailable = v.int32("builderSaveSlotsAvailable");
    d.coasterCompleteCamType = v.string("coasterCompleteCamType");
    d.passedBuilderAchievements = v.int32List("passedBuilderAchievements");
    d.passedPuzzleAchievements = v.int32List("passedPuzzleAchievements");
    d.progressTo5Levels = v.int32("progressTo5Levels");
    d.countdownTo5LevelsAchievement = v.int32("countdownTo5LevelsAchievement");
    d.last3PlayTimes = Dates(v.dateTimeArray("last3PlayTimes"));
    d.countdownTolast3PlayTimes = v.int32("countdownTolast3PlayTimes");
    d.lastTimePlayed = DateTime::FromDateData(v.dateTime("lastTimePlayed"));
    d.autoSwipeSaved = v.boolean("autoSwipeSaved");
    d.autoSwipeEnabled = v.boolean("autoSwipeEnabled");
    // The reads above are not tested one by one; the view is asked once for all of them. Values
    // read before or after a bad member may look usable, so the whole half-filled record is
    // dropped and the view's own reason is passed on.
    if (!v.valid()) {
        why = v.error();
        return std::nullopt;
    }
    return d;
}

}  // namespace loopvard
