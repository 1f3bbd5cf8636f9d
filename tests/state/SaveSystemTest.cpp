/*
 * Saves and loads through `SaveSystem` and compares the result field by field, with our own reader
 * and with .NET in both directions. `FillDistinct` supplies a player whose values show up mixed-up
 * fields, and `PeerText` gives the common form for comparing. The static flag `saveFileOpen` is
 * shared by saving and loading; the tests raise it by hand to see a call refused, and check that
 * it is down again after a success and after a failure.
 */
#include <unistd.h>

#include <filesystem>

#include "StateFixture.h"
#include "engine/core/Files.h"

namespace loopvard::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Every field set apart from its neighbours and from a new player's values.
void FillDistinct(GameValues& g) {
    // `gameDataRevision` is not set here, since `SaveGameData` overwrites it with 5 anyway.
    g.musicDisabled = true;
    g.soundDisabled = false;
    g.vibrationDisabled = true;
    g.playerLevelCounter = 41;
    g.hintsUsed = 7;
    g.hintsAvailable = 3;
    g.reviewScreenShown = true;
    g.lastTimeReviewRequested = DateTime(2023, 1, 2, 3, 4, 5, DateTimeKind::Local);
    g.playerCoins = 1234;
    g.mediumLevelsUnlocked = true;
    g.hardLevelsUnlocked = false;
    // Different indexes in the two arrays, so swapping medium and hard would be noticed.
    g.mediumLevelsUnlockedArray[0] = true;
    g.hardLevelsUnlockedArray[1] = true;
    g.difficultyUnlockMessageShown = {{1, 2}, {2, 3}};
    g.worldUnlockMessageShown = {1, 2, 3};
    g.lastDifficultyPlayed = {{1, 3}};
    g.seaSideLevelStars = {{1, 5, 3}, {2, 1, 2}};
    g.piratesBayLevelStars = {{3, 9, 1}};
    g.creatorsPlaceTotalStars = 12;
    g.coasterCarCounts = {2, 4};
    g.unlockedCoasterCars = {"StandardBlue", "SportsCarFlames"};
    g.lastCarUsed = "SportsCarFlames";
    g.unlockedTracks = {"WhiteSleeperMetalSupports", "Joker"};
    g.lastTrackUsed = "Joker";
    g.adsWatched = 5;
    g.coinsSpent = 2100;
    g.superUser = true;
    g.ticketsUsed = 1;
    g.playerTickets = 2;
    g.totalTicketsEarned = 3;
    g.builderSaveSlotsAvailable = 20;
    g.coasterCompleteCamType = "RideCoaster";
    g.passedBuilderAchievements = {101, 102};
    g.passedPuzzleAchievements = {};
    g.progressTo5Levels = 4;
    g.countdownTo5LevelsAchievement = 2;
    // The three dates differ in kind as well as in time: local, UTC and the default value. A kind
    // lost on the way would show.
    g.last3PlayTimes = {DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Local),
                        DateTime(2024, 4, 30, 8, 0, 0, DateTimeKind::Utc), DateTime()};
    g.countdownTolast3PlayTimes = 1;
    g.lastTimePlayed = DateTime(2024, 5, 6, 11, 59, 0, DateTimeKind::Local);
    g.autoSwipeSaved = true;
    g.autoSwipeEnabled = false;
}

// A file that cannot be read gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> Bytes(const std::string& path) {
    return engine::Files::ReadAllBytes(path).value_or(std::vector<std::uint8_t>{});
}

class SaveSystemTest : public StateTest {};

TEST_F(SaveSystemTest, RoundTripKeepsEveryFieldAndStampsRevisionFive) {
    FillDistinct(*values);
    // Starts from an old revision, so that the 5 below can only come from saving.
    values->gameDataRevision = 2;
    ASSERT_TRUE(SaveSystem::SaveGameData(*values));
    // The stamp goes into the caller's `values` as well as into the file, so the two sides
    // compared below agree on the revision.
    EXPECT_EQ(values->gameDataRevision, 5);
    const std::optional<GameData> loaded = SaveSystem::LoadGameData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(PeerText(*loaded), PeerText(GameData(*values)));
    EXPECT_FALSE(SaveSystem::saveFileOpen);
}

TEST_F(SaveSystemTest, MonoReadsOurSaveFieldByField) {
    FillDistinct(*values);
    // Must come before `GameData(*values)` is built on the next line, because saving changes the
    // revision in `values`.
    ASSERT_TRUE(SaveSystem::SaveGameData(*values));
    EXPECT_EQ(MonoReadSave(SavePath()), PeerText(GameData(*values)));
}

TEST_F(SaveSystemTest, WeReadAMonoSaveFieldByField) {
    FillDistinct(*values);
    GameData expected(*values);
    // Nothing is saved through `SaveSystem` in this test, so the revision has to be set by hand.
    expected.gameDataRevision = 5;
    expected.piratesBayAvailableDifficulties = 9;  // read, though the game never uses it
    MonoWriteSave(SavePath(), PeerText(expected));
    const std::optional<GameData> loaded = SaveSystem::LoadGameData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(PeerText(*loaded), PeerText(expected));
}

TEST_F(SaveSystemTest, MonoNullsAndEmptyListsAreToldApart) {
    // Names given with an empty text become empty lists; the names left out become null.
    MonoWriteSave(SavePath(), {{"worldUnlockMessageShown", ""},
                               {"seaSideLevelStars", ""},
                               {"unlockedCoasterCars", ""},
                               {"gameDataRevision", "5"}});
    const std::optional<GameData> loaded = SaveSystem::LoadGameData();
    ASSERT_TRUE(loaded);
    // Comparing an optional with an empty vector is false when the optional has no value, so this
    // line fails on null.
    EXPECT_EQ(loaded->worldUnlockMessageShown, std::vector<int>{});
    EXPECT_EQ(loaded->seaSideLevelStars, GameData::Grids::value_type{});
    EXPECT_EQ(loaded->unlockedCoasterCars, std::vector<std::string>{});
    EXPECT_EQ(loaded->coasterCarCounts, std::nullopt);
    EXPECT_EQ(loaded->lastCarUsed, std::nullopt);
    EXPECT_EQ(loaded->last3PlayTimes, std::nullopt);
    EXPECT_EQ(loaded->mediumLevelsUnlockedArray, std::nullopt);
}

TEST_F(SaveSystemTest, ASaveOrLoadInProgressRefusesAnother) {
    SaveSystem::saveFileOpen = true;
    EXPECT_FALSE(SaveSystem::SaveGameData(*values));
    // The refusal has to come before anything is created on disk.
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    SaveSystem::saveFileOpen = false;
    // Makes a readable file first, so that the load below can only fail because of the flag.
    ASSERT_TRUE(SaveSystem::SaveGameData(*values));
    SaveSystem::saveFileOpen = true;
    EXPECT_FALSE(SaveSystem::LoadGameData());
}

TEST_F(SaveSystemTest, AFailedWriteLeavesTheOldFileWhole) {
    values->playerCoins = 10;
    ASSERT_TRUE(SaveSystem::SaveGameData(*values));
    // The bytes of the good save. Writing goes to a temporary file first, so a failure at that
    // step must leave them unchanged.
    const auto before = Bytes(SavePath());
    // the temporary file cannot be made: a folder stands in its place
    const std::string blocker = SavePath() + ".tmp-" + std::to_string(::getpid());
    // The inner folder keeps the blocker from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories(blocker + "/x");
    values->playerCoins = 99999;
    EXPECT_FALSE(SaveSystem::SaveGameData(*values));
    EXPECT_FALSE(SaveSystem::saveFileOpen) << "later saves are accepted again";
    EXPECT_EQ(Bytes(SavePath()), before);
    std::filesystem::remove_all(blocker);
    EXPECT_TRUE(SaveSystem::SaveGameData(*values));
    // With the blocker gone the next save succeeds and replaces the old 10 coins, so the earlier
    // failure left no lasting state.
    EXPECT_EQ(SaveSystem::LoadGameData()->playerCoins, 99999);
}

TEST_F(SaveSystemTest, DeleteRemovesTheFileAndLeavesMemory) {
    values->playerCoins = 50;
    ASSERT_TRUE(SaveSystem::SaveGameData(*values));
    SaveSystem::DeleteSaveGame();
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    EXPECT_EQ(values->playerCoins, 50);
    SaveSystem::DeleteSaveGame();  // nothing left to delete
    // A missing file gives no value, just as a refused load does.
    EXPECT_FALSE(SaveSystem::LoadGameData());
}

}  // namespace
}  // namespace loopvard::test
