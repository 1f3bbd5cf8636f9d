/*
 * Puts a save file of some kind, or none, at `SavePath()`, calls `loader->LoadGameData()` and
 * compares what `values` and the disk then hold. A result of 0 means the file was used, 1 that a
 * new player was set up instead. Good files come from .NET through `MonoWriteSave` or from
 * `WriteOurs`, and unreadable ones are written as raw bytes. The save file, the copies kept beside
 * it and the static flags of `SaveSystem` outlive a single load, so tests that loop over cases
 * have to reckon with what the round before left behind.
 */
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "StateFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/serial/Writer.h"

namespace loopvard::test {
namespace {

using engine::DateTime;
using engine::serial::Int32Grid;

// The braces value-initialise the array, so each element is false.
const DifficultyUnlockArray kNoneUnlocked{};

// The state that migration from a single old flag must give: true at index 0 and false everywhere
// else.
DifficultyUnlockArray FirstUnlocked() {
    DifficultyUnlockArray a{};
    a[0] = true;
    return a;
}

// Builds a flag list in the same text form as `PeerText`, so the two can be compared as strings:
// `Flags(3, false)` is "false,false,false", and a count of 0 gives an empty string, which stands
// for an empty list and not for null.
std::string Flags(int count, bool value) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += std::string(i ? "," : "") + (value ? "true" : "false");
    }
    return s;
}

// Writes `data` with our own serializer and without `SaveSystem`, so the revision stays what the
// test set instead of being stamped 5, and `saveFileOpen` plays no part. The ASSERT macros need a
// void function and leave only this helper; the calling test goes on after a failure.
void WriteOurs(const std::string& path, const GameData& data) {
    const auto stream = engine::serial::Write(data.ToDocument());
    ASSERT_TRUE(stream.bytes);
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, *stream.bytes));
}

// Adds nothing to the fixture; the derived class only gives these tests a suite name of their own.
class LoadGameTest : public StateTest {};

TEST_F(LoadGameTest, WithoutAFileANewPlayerIsSetUpAndSaved) {
    EXPECT_EQ(loader->LoadGameData(), 1);
    EXPECT_EQ(values->hintsAvailable, 10);
    EXPECT_EQ(values->gameDataRevision, 5);
    // Cars and counts are parallel lists, so one car comes with exactly one count.
    EXPECT_EQ(values->unlockedCoasterCars, std::vector<std::string>{"StandardBlue"});
    EXPECT_EQ(values->lastCarUsed, "StandardBlue");
    EXPECT_EQ(values->coasterCarCounts, std::vector<int>{2});
    EXPECT_EQ(values->unlockedTracks, std::vector<std::string>{"WhiteSleeperMetalSupports"});
    EXPECT_EQ(values->lastTrackUsed, "WhiteSleeperMetalSupports");
    EXPECT_EQ(values->mediumLevelsUnlockedArray, kNoneUnlocked);
    // Only the first slot is stamped with the current time; the other two keep the default date
    // until later play times fill them.
    EXPECT_EQ(values->last3PlayTimes, (std::array<DateTime, 3>{kNow, DateTime(), DateTime()}));
    EXPECT_EQ(values->lastTimePlayed, kNow);

    // .NET reads the file as that new player
    const auto mono = MonoReadSave(SavePath());
    EXPECT_EQ(mono.at("hintsAvailable"), "10");
    EXPECT_EQ(mono.at("gameDataRevision"), "5");
    EXPECT_EQ(mono.at("unlockedCoasterCars"), "StandardBlue");
    EXPECT_EQ(mono.at("coasterCarCounts"), "2");
    EXPECT_EQ(mono.at("mediumLevelsUnlockedArray"), Flags(24, false));
    // A string that was never set is written as null, while the star list on the next line is
    // written as an empty list. The peer's text tells the two apart.
    EXPECT_EQ(mono.at("coasterCompleteCamType"), "null");
    EXPECT_EQ(mono.at("seaSideLevelStars"), "");
}

// Without a save file (deleted by the hidden reset, say) nothing of the
// player in memory survives into the new player's first save.
TEST_F(LoadGameTest, ANewPlayerForgetsThePlayerInMemory) {
    values->playerCoins = 77;
    values->seaSideLevelStars = {{1, 1, 3}};
    values->playerTickets = 2;
    values->totalTicketsEarned = 2;
    values->worldUnlockMessageShown = {1, 2};
    values->hintsAvailable = 0;
    EXPECT_EQ(loader->LoadGameData(), 1);
    EXPECT_EQ(values->playerCoins, 0);
    EXPECT_TRUE(values->seaSideLevelStars.empty());
    EXPECT_EQ(values->playerTickets, 0);
    EXPECT_EQ(values->totalTicketsEarned, 0);
    EXPECT_TRUE(values->worldUnlockMessageShown.empty());
    EXPECT_EQ(values->hintsAvailable, 10);
    // Reads the file back as well, because the checks on `values` alone would also pass if the old
    // player had been saved before being reset.
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerCoins, 0);
    EXPECT_EQ(saved->playerTickets, 0);
}

// Files written by .NET at older revisions, loaded, repaired and migrated.
TEST_F(LoadGameTest, MigrationsOfOlderRevisions) {
    // `file` holds fields in the peer's text form, where a grid is its lengths and then its cells:
    // "1x3:1 5 3" is one row holding 1, 5 and 3, and ";" parts one grid from the next. List fields
    // that are left out reach the loader as null.
    struct Case {
        const char* what;
        std::map<std::string, std::string> file;
        std::function<void(const GameValues&)> check;
    };
    // In the first case the stored 900 coins are dropped and the three `seaSideLevelStars` entries
    // bring 50 + 50 + 33 = 133. The `piratesBayLevelStars` entry adds nothing.
    const Case cases[] = {
        {"revision 2 recomputes coins from the first world's stars",
         {{"gameDataRevision", "2"},
          {"playerCoins", "900"},
          {"seaSideLevelStars", "1x3:1 5 3;1x3:2 1 2;1x3:3 2 1"},
          {"piratesBayLevelStars", "1x3:3 1 3"}},
         [](const GameValues& g) { EXPECT_EQ(g.playerCoins, 50 + 50 + 33); }},
        {"revision 3 rebuilds the unlock arrays from the old flags",
         {{"gameDataRevision", "3"},
          {"mediumLevelsUnlocked", "true"},
          {"mediumLevelsUnlockedArray", Flags(24, true)}},
         [](const GameValues& g) {
             // The stored array is all true, yet just the first element may stay true: at revision
             // 3 the single flag decides and the array in the file is ignored.
             EXPECT_EQ(g.mediumLevelsUnlockedArray, FirstUnlocked());
             EXPECT_EQ(g.hardLevelsUnlockedArray, kNoneUnlocked);
         }},
        {"revision 4 with the second world open counts its ticket",
         {{"gameDataRevision", "4"}, {"worldUnlockMessageShown", "1,2"}},
         [](const GameValues& g) {
             // The message list 1,2 shows that the second world was opened, so one ticket counts
             // as earned and the same one as used.
             EXPECT_EQ(g.totalTicketsEarned, 1);
             EXPECT_EQ(g.ticketsUsed, 1);
         }},
        {"revision 5 with the second world open is left alone",
         {{"gameDataRevision", "5"}, {"worldUnlockMessageShown", "1,2"}, {"playerCoins", "900"}},
         [](const GameValues& g) {
             // The same message list as in the case before, but at revision 5 no ticket is counted
             // and the 900 coins stay as stored. Both counters must also fall back from the 1 that
             // the previous case left in memory.
             EXPECT_EQ(g.totalTicketsEarned, 0);
             EXPECT_EQ(g.ticketsUsed, 0);
             EXPECT_EQ(g.playerCoins, 900);
             EXPECT_EQ(g.gameDataRevision, 5);
         }},
        {"revision 1 takes every migration",
         {{"gameDataRevision", "1"},
          {"playerCoins", "5"},
          {"hardLevelsUnlocked", "true"},
          {"seaSideLevelStars", "1x3:2 4 3"}},
         [](const GameValues& g) {
             EXPECT_TRUE(g.reviewScreenShown);
             // The single entry 2 4 3 is worth 75, which replaces the stored 5.
             EXPECT_EQ(g.playerCoins, 75);
             EXPECT_EQ(g.hardLevelsUnlockedArray, FirstUnlocked());
             // Loading migrates only the values in memory. The revision is raised by
             // `SaveGameData`, so a file that is never saved again goes through the same
             // migrations at its next load.
             EXPECT_EQ(g.gameDataRevision, 1) << "until the next save";
         }},
        {"missing counts are added as 2",
         {{"gameDataRevision", "5"},
          {"unlockedCoasterCars", "StandardBlue,StandardRed,TrainDedizIr"},
          {"coasterCarCounts", "2,3"}},
         [](const GameValues& g) {
             // Three cars with the counts 2,3 leave the third car without one; the gap is filled
             // at the end and the stored counts keep their places.
             EXPECT_EQ(g.coasterCarCounts, (std::vector<int>{2, 3, 2}));
         }},
        {"surplus counts are cut from the end",
         {{"gameDataRevision", "5"},
          {"unlockedCoasterCars", "StandardBlue"},
          {"coasterCarCounts", "4,2,2"}},
         [](const GameValues& g) { EXPECT_EQ(g.coasterCarCounts, std::vector<int>{4}); }},
        {"no cars and no counts: the new player's",
         {{"gameDataRevision", "5"}, {"lastCarUsed", "SportsCarFlames"}},
         [](const GameValues& g) {
             // A car list that is missing altogether also overrides `lastCarUsed`, since the
             // stored name would point to a car the player does not own.
             EXPECT_EQ(g.unlockedCoasterCars, std::vector<std::string>{"StandardBlue"});
             EXPECT_EQ(g.lastCarUsed, "StandardBlue");
             EXPECT_EQ(g.coasterCarCounts, std::vector<int>{2});
             EXPECT_EQ(g.unlockedTracks, std::vector<std::string>{"WhiteSleeperMetalSupports"});
             EXPECT_TRUE(g.seaSideLevelStars.empty());
             EXPECT_TRUE(g.passedPuzzleAchievements.empty());
         }},
    };
    // The cases share one `values`, so a load must replace what the previous one set. The last
    // case, for instance, expects no stars although the revision 1 case loaded some.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonoWriteSave(SavePath(), c.file);
        EXPECT_EQ(loader->LoadGameData(), 0);
        c.check(*values);
    }
}

TEST_F(LoadGameTest, LoadingDoesNotSave) {
    // Revision 3 serves as the witness: a save would stamp 5 into the file.
    MonoWriteSave(SavePath(), {{"gameDataRevision", "3"}, {"playerCoins", "40"}});
    EXPECT_EQ(loader->LoadGameData(), 0);
    // Gives a save that is put off to a later frame the chance to happen before the file is read
    // again.
    Frames(10);
    EXPECT_EQ(MonoReadSave(SavePath()).at("gameDataRevision"), "3");
}

TEST_F(LoadGameTest, BrokenShapesInAFileAreRepaired) {
    GameData bad;
    bad.gameDataRevision = 5;
    // Of the three grids only the second is 1x3. The first has two columns, and the third has
    // three cells but a single dimension, so the cell count alone is not enough to accept an
    // entry.
    bad.seaSideLevelStars =
        std::vector<Int32Grid>{{{1, 2}, {1, 5}}, {{1, 3}, {1, 5, 3}}, {{3}, {1, 5, 3}}};
    // Here the pair shape 1x2 is the right one, so the 1x3 grid is dropped and {2, 3} remains.
    bad.lastDifficultyPlayed = std::vector<Int32Grid>{{{1, 3}, {1, 2, 3}}, {{1, 2}, {2, 3}}};
    // One array is too short and the other too long for the 24 elements in use: three flags are
    // padded with false, thirty are cut to size.
    bad.mediumLevelsUnlockedArray = std::vector<bool>{true, true, true};
    bad.hardLevelsUnlockedArray = std::vector<bool>(30, true);
    bad.last3PlayTimes = std::vector<DateTime>{kNow.AddDays(-1)};
    bad.lastCarUsed = std::nullopt;
    bad.lastTrackUsed = std::nullopt;
    bad.unlockedCoasterCars = std::vector<std::string>{"StandardBlue", "StandardRed"};
    // An empty count list beside two cars is filled to 2,2. It does not bring back the new
    // player's single car.
    bad.coasterCarCounts = std::vector<int>{};
    bad.unlockedTracks = std::vector<std::string>{"Joker"};
    bad.lastTimePlayed = kNow.AddMinutes(-1);
    WriteOurs(SavePath(), bad);

    EXPECT_EQ(loader->LoadGameData(), 0);
    EXPECT_EQ(values->seaSideLevelStars, (std::vector<StarEntry>{{1, 5, 3}}));
    EXPECT_EQ(values->lastDifficultyPlayed, (std::vector<WorldDifficultyPair>{{2, 3}}));
    DifficultyUnlockArray firstThree{};
    firstThree[0] = firstThree[1] = firstThree[2] = true;
    EXPECT_EQ(values->mediumLevelsUnlockedArray, firstThree);
    DifficultyUnlockArray all;
    all.fill(true);
    EXPECT_EQ(values->hardLevelsUnlockedArray, all);
    EXPECT_EQ(values->last3PlayTimes,
              (std::array<DateTime, 3>{kNow.AddDays(-1), DateTime(), DateTime()}));
    EXPECT_EQ(values->lastCarUsed, "StandardBlue");
    // The default track is taken even though `unlockedTracks` holds only Joker, and that list
    // itself stays as it was.
    EXPECT_EQ(values->lastTrackUsed, "WhiteSleeperMetalSupports");
    EXPECT_EQ(values->coasterCarCounts, (std::vector<int>{2, 2}));
    EXPECT_EQ(values->unlockedTracks, std::vector<std::string>{"Joker"});
}

TEST_F(LoadGameTest, AnUnreadableOrForeignFileIsKeptBesideTheNewPlayer) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // A well-formed stream that even has a `gameDataRevision` field. It reads without error, so
    // only the name of its root record can get it refused.
    engine::serial::Document foreign;
    engine::serial::RecordBuilder other(foreign, "CoasterData", "Loopvard");
    other.int32("gameDataRevision", 5);
    foreign.root = other.node();
    const Case cases[] = {
        {"garbage", {0x00, 0x01, 0x02, 0x03, 0xff, 0xfe}},
        {"a stream cut short",
         [] {
             // Half of a valid stream starts correctly, so the reader has to notice the missing
             // rest and not merely a bad beginning.
             auto b = *engine::serial::Write(GameData().ToDocument()).bytes;
             b.resize(b.size() / 2);
             return b;
         }()},
        {"another record", *engine::serial::Write(foreign).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine::Files::WriteAllBytes(SavePath(), c.bytes));
        engine::LogCapture log;
        EXPECT_EQ(loader->LoadGameData(), 1);
        const std::vector<std::string> kept = SaveSystem::KeptUnreadablePaths();
        ASSERT_FALSE(kept.empty());
        // Copies from earlier rounds are still in the folder and the newest comes last, so
        // `back()` is this round's copy. It must match byte for byte.
        EXPECT_EQ(engine::Files::ReadAllBytes(kept.back()), c.bytes);
        EXPECT_TRUE(log.Contains("kept as"));
        EXPECT_TRUE(SaveSystem::LoadGameData()) << "the new player was saved";
        // The flag has to be lowered on the failing path too; left up, it would make `SaveSystem`
        // refuse later saves and loads.
        EXPECT_FALSE(SaveSystem::saveFileOpen);
    }
}

// Zero bytes hold nothing worth keeping, so unlike garbage they leave no copy behind, and the new
// player's save simply takes their place.
TEST_F(LoadGameTest, AnEmptyFileStartsANewPlayerWithNothingToKeep) {
    ASSERT_TRUE(engine::Files::WriteAllBytes(SavePath(), {}));
    EXPECT_EQ(loader->LoadGameData(), 1);
    EXPECT_TRUE(SaveSystem::KeptUnreadablePaths().empty());
    EXPECT_TRUE(SaveSystem::LoadGameData());
}

TEST_F(LoadGameTest, EachUnreadableSaveIsKeptUnderItsOwnNameTheNewestFive) {
    for (int n = 0; n < 7; ++n) {
        // Moves the clock an hour per round, giving each copy a time stamp of its own. After the
        // loop the clock stays at six hours past `kNow`, so the extra save below falls into the
        // same second as the last one.
        engine::Time::SetNow(kNow.AddHours(n));
        ASSERT_TRUE(engine::Files::WriteAllText(SavePath(), "broken " + std::to_string(n)));
        EXPECT_EQ(loader->LoadGameData(), 1);
    }
    // a second one within the same second
    ASSERT_TRUE(engine::Files::WriteAllText(SavePath(), "broken again"));
    EXPECT_EQ(loader->LoadGameData(), 1);
    const std::vector<std::string> kept = SaveSystem::KeptUnreadablePaths();
    // Eight broken saves were made and five remain: 0, 1 and 2 are gone. ASSERT stops here on a
    // wrong size, before the indexing below.
    ASSERT_EQ(kept.size(), SaveSystem::keptUnreadableSaves);
    const std::vector<std::string> texts = {"broken 3", "broken 4", "broken 5", "broken 6",
                                            "broken again"};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(engine::Files::ReadAllText(kept[i]), texts[i]) << kept[i];
    }
    // `kNow` is 12:00:00, and six hours later gives 180000. The second copy of that second gets
    // "-02", so it neither replaces the first nor sorts before it.
    EXPECT_EQ(kept[3], SavePath() + ".unreadable-20240506-180000");
    EXPECT_EQ(kept[4], SavePath() + ".unreadable-20240506-180000-02");
}

// What stands at the save's place and cannot be read (or copied aside) is
// never written over: the run goes on with a new player in memory only.
TEST_F(LoadGameTest, ASaveThatCanNeitherBeReadNorKeptIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    // The name a kept copy gets when the clock stands at `kNow`; the second case needs it to block
    // exactly that copy.
    const std::string stamped = SavePath() + ".unreadable-20240506-120000";
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(SavePath() + "/inside"); },
         "cannot be read"},
        {"garbage with no room to keep it",
         [&] {
             ASSERT_TRUE(engine::Files::WriteAllText(SavePath(), "garbage"));
             // A folder where the copy's temporary file would go makes the copying fail. Its name
             // carries the process id, so it has to be built from this process's own.
             std::filesystem::create_directories(stamped + ".tmp-" + std::to_string(::getpid()));
         },
         "nor kept aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the folder or garbage of the previous round together with its blocker, so each
        // case starts from an empty directory.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        SaveSystem::saveFileGuarded = false;  // as in a new run
        c.make();
        const auto before = engine::Files::ReadAllBytes(SavePath());
        engine::LogCapture log;
        EXPECT_EQ(loader->LoadGameData(), 1);
        EXPECT_EQ(values->hintsAvailable, 10) << "a new player in memory";
        EXPECT_TRUE(SaveSystem::saveFileGuarded);
        EXPECT_FALSE(SaveSystem::SaveGameData(*values));
        // The second load meets the same obstacle and starts a new player again, but the log line
        // must not be repeated: its count stays 1 over both loads.
        EXPECT_EQ(loader->LoadGameData(), 1);
        EXPECT_EQ(log.Count("playing on without saving"), 1) << "said once";
        EXPECT_TRUE(log.Contains(c.logged));
        // A folder has no bytes to compare, so that it is still there is checked separately.
        EXPECT_TRUE(engine::Files::Occupied(SavePath()));
        EXPECT_EQ(engine::Files::ReadAllBytes(SavePath()), before);
        EXPECT_TRUE(SaveSystem::KeptUnreadablePaths().empty());
    }
    // once the place is free again, saving resumes
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    // The flag is not reset by hand this time: the load itself must find the place free, lower the
    // guard and save.
    EXPECT_EQ(loader->LoadGameData(), 1);
    EXPECT_FALSE(SaveSystem::saveFileGuarded);
    EXPECT_TRUE(SaveSystem::LoadGameData()) << "the new player was saved";
}

TEST_F(LoadGameTest, CarCountsOutsideTwoToFourTakeTheNearestAllowed) {
    GameData saved;
    saved.gameDataRevision = 5;
    // Eight cars for eight counts, so the lengths agree and only the range of each count is
    // repaired: 0 becomes 2, 3 stays, 5 becomes 4.
    saved.unlockedCoasterCars = std::vector<std::string>(8, "StandardBlue");
    saved.coasterCarCounts = std::vector<int>{0, 1, 3, 5, 1000, INT_MAX, INT_MIN, -1};
    WriteOurs(SavePath(), saved);
    EXPECT_EQ(loader->LoadGameData(), 0);
    EXPECT_EQ(values->coasterCarCounts, (std::vector<int>{2, 2, 3, 4, 4, 4, 2, 2}));
}

TEST_F(LoadGameTest, TheCoinMigrationHoldsHugeStarCountsToTheIntRange) {
    GameData saved;
    saved.gameDataRevision = 2;
    // Three stars in such an entry bring at most a hundred or so coins, but INT_MAX stars go far
    // beyond an int, and two entries add up further. The sum must stop at INT_MAX instead of
    // wrapping to a negative number.
    saved.seaSideLevelStars =
        std::vector<Int32Grid>{{{1, 3}, {3, 1, INT_MAX}}, {{1, 3}, {3, 2, INT_MAX}}};
    WriteOurs(SavePath(), saved);
    EXPECT_EQ(loader->LoadGameData(), 0);
    EXPECT_EQ(values->playerCoins, INT_MAX);
    // The same at the lower end. `saved` still has revision 2, so the migration runs again and
    // must replace the INT_MAX of the first load.
    saved.seaSideLevelStars = std::vector<Int32Grid>{{{1, 3}, {1, 1, INT_MIN}}};
    WriteOurs(SavePath(), saved);
    EXPECT_EQ(loader->LoadGameData(), 0);
    EXPECT_EQ(values->playerCoins, INT_MIN);
}

}  // namespace
}  // namespace loopvard::test
