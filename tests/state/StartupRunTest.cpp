// The `loopvard` program itself, run headless on a data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "StateFixture.h"
#include "engine/core/Files.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Record.h"
#include "engine/serial/Writer.h"
#include "engine/serial/mono/MonoPeer.h"
#include "support/AppRun.h"
#include "support/HostileStreams.h"

namespace loopvard::test {
namespace {

// Runs the program for 60 frames on the caller's folder and returns the state it dumped, or an
// empty string if there is no dump. The run has ended by then, so the save can be read afterwards
// without racing the program. EXPECT is used because the function returns a value; the searches in
// the dump then fail too.
std::string RunGame(const TempDir& data) {
    const auto exe = BinaryDir() / "app" / "loopvard";
    EXPECT_TRUE(std::filesystem::exists(exe)) << "build the loopvard target first";
    const std::string dump = (data.path() / "dump.json").string();
    const PeerRun run = RunCommand("'" + exe.string() + "' --headless --frames 60 --data-dir '" +
                                   data.str() + "' --dump-state '" + dump + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return engine::Files::ReadAllText(dump).value_or("");
}

TEST(StartupRun, AnEmptyDataFolderGetsANewPlayerThatMonoReads) {
    TempDir data;
    const std::string dump = RunGame(data);
    // Reads the file with .NET and not with our reader, so an error that our writer and reader
    // share would not hide.
    const auto mono = MonoReadSave((data.path() / "Loopvard.save").string());
    EXPECT_EQ(mono.at("gameDataRevision"), "5");
    EXPECT_EQ(mono.at("hintsAvailable"), "10");
    EXPECT_EQ(mono.at("unlockedCoasterCars"), "StandardBlue");
    EXPECT_EQ(mono.at("lastTrackUsed"), "WhiteSleeperMetalSupports");
    EXPECT_NE(dump.find("\"hintsAvailable\":10"), std::string::npos) << dump;
}

TEST(StartupRun, AMonoRevisionTwoSaveIsMigratedAndShownInTheDump) {
    TempDir data;
    MonoWriteSave((data.path() / "Loopvard.save").string(),
                  {{"gameDataRevision", "2"},
                   {"playerCoins", "900"},
                   {"seaSideLevelStars", "1x3:1 5 3;1x3:2 1 2;1x3:3 2 1"},
                   {"unlockedCoasterCars", "StandardBlue"},
                   {"coasterCarCounts", "2"},
                   {"lastCarUsed", "StandardBlue"}});
    const std::string dump = RunGame(data);
    // The three entries bring 50 + 50 + 33 coins, and the stored 900 is gone. The dump shows the
    // values in memory, after migration.
    EXPECT_NE(dump.find("\"playerCoins\":133"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"gameDataRevision\":2"), std::string::npos) << "loading never saves";
    EXPECT_NE(dump.find("\"seaSideLevelStars\":[[1,5,3],[2,1,2],[3,2,1]]"), std::string::npos);
}

// Every numeric member at `v`, every date at `when`: a readable save that
// no game could have written.
GameData Extreme(int v, engine::DateTime when) {
    const std::vector<int> ints{v, v};
    const std::vector<engine::serial::Int32Grid> pairs{{{1, 2}, {v, v}}};
    // The first entry tries `v` in all three places. The second keeps 1 and 1 in front, so that
    // `v` is also tried as a star count alone.
    const std::vector<engine::serial::Int32Grid> stars{{{1, 3}, {v, v, v}}, {{1, 3}, {1, 1, v}}};
    GameData d;
    d.gameDataRevision = d.playerLevelCounter = d.hintsUsed = d.hintsAvailable = v;
    d.playerCoins = d.piratesBayAvailableDifficulties = d.creatorsPlaceTotalStars = v;
    d.adsWatched = d.coinsSpent = d.ticketsUsed = d.totalTicketsEarned = d.playerTickets = v;
    d.builderSaveSlotsAvailable = d.progressTo5Levels = d.countdownTo5LevelsAchievement = v;
    d.countdownTolast3PlayTimes = v;
    d.lastTimeReviewRequested = d.lastTimePlayed = when;
    // Three dates, the length the game expects, so the list needs no filling up and the dates
    // themselves are put to the test.
    d.last3PlayTimes = std::vector<engine::DateTime>(3, when);
    d.difficultyUnlockMessageShown = d.lastDifficultyPlayed = pairs;
    d.seaSideLevelStars = d.piratesBayLevelStars = stars;
    d.worldUnlockMessageShown = d.passedBuilderAchievements = d.passedPuzzleAchievements = ints;
    // Two cars for the two counts: the lengths agree, and the only repair left for the counts is
    // that of their range.
    d.unlockedCoasterCars = std::vector<std::string>{"StandardBlue", "StandardRed"};
    d.coasterCarCounts = ints;
    d.lastCarUsed = "StandardBlue";
    return d;
}

// Dereferences the result without a check, so `data` must be something the writer accepts.
std::vector<std::uint8_t> Stream(const GameData& data) {
    return *engine::serial::Write(data.ToDocument()).bytes;
}

// Returns bare file names, so callers must join them with the folder. The prefix leaves out the
// save itself and the dump, which stand in the same folder.
std::vector<std::string> KeptCopies(const TempDir& data) {
    std::vector<std::string> kept;
    for (const std::string& name : engine::Files::ListFiles(data.str())) {
        if (name.starts_with("Loopvard.save.unreadable-")) {
            kept.push_back(name);
        }
    }
    return kept;
}

// Gives no value if the file is missing, is not a readable stream or does not hold a `GameData`,
// so one check covers all three. It goes around `SaveSystem`, which keeps the static flags of the
// test process out of it. The reason that `FromDocument` reports is dropped.
std::optional<GameData> Decoded(const std::string& path) {
    const auto bytes = engine::Files::ReadAllBytes(path);
    const auto stream = bytes ? engine::serial::Read(*bytes) : engine::serial::ReadResult{};
    std::string why;
    return stream.document ? GameData::FromDocument(*stream.document, why) : std::nullopt;
}

// Runs the program without a dump and checks nothing itself; the caller has to look at the exit
// code.
AppRun Start(const TempDir& data, const std::string& scene) {
    return RunApp("--headless --frames 60 --scene " + scene + " --data-dir '" + data.str() + "'");
}

TEST(StartupRun, AnUnreadableSaveIsKeptAsideAndANewPlayerSaved) {
    // A stream that reads well before it is damaged, so the damage alone is what gets it refused.
    // Its `hintsAvailable` is 3, not the 10 of a new player.
    const std::vector<std::uint8_t> valid = Stream(Extreme(3, engine::DateTime(2024, 5, 1)));
    // A sound stream whose root has another name: refused for what it holds, not for broken bytes.
    engine::serial::Document foreign;
    engine::serial::RecordBuilder other(foreign, "CoasterData", "Loopvard");
    other.int32("gameDataRevision", 5);
    foreign.root = other.node();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + valid.size() / 3)},
        {"flipped bytes",
         [&] {
             auto b = valid;
             // Inverts the bytes at 0, 97, 194 and so on. XOR with 0xff changes all eight bits, so
             // each of these bytes is certain to differ.
             for (std::size_t i = 0; i < b.size(); i += 97) {
                 b[i] ^= 0xff;
             }
             return b;
         }()},
        {"another root class", *engine::serial::Write(foreign).bytes},
        {"amplified class records", AmplifiedClassRecords("GameData", 1000, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case, so exactly one kept copy can be expected below.
        TempDir data;
        const std::string save = (data.path() / "Loopvard.save").string();
        ASSERT_TRUE(engine::Files::WriteAllBytes(save, c.bytes));
        const AppRun run = Start(data, "MainMenu");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> kept = KeptCopies(data);
        ASSERT_EQ(kept.size(), 1u) << run.output;
        EXPECT_EQ(engine::Files::ReadAllBytes((data.path() / kept[0]).string()), c.bytes);
        const std::optional<GameData> saved = Decoded(save);
        ASSERT_TRUE(saved) << "a new player was saved";
        // 10 and not 3, so this is a new player and not one pieced together from the damaged save.
        EXPECT_EQ(saved->hintsAvailable, 10);
    }
}

TEST(StartupRun, ValuesNoGameWritesAreSurvivedAndCarCountsRepaired) {
    // `value` also becomes the revision of the save, so the cases run from far below the current
    // revision 5 to far above it.
    struct Case {
        int value;
        engine::DateTime when;
    };
    const Case cases[] = {
        {std::numeric_limits<int>::max(), engine::DateTime::MaxValue()},
        {std::numeric_limits<int>::min(), engine::DateTime::MinValue()},
        {-1, engine::DateTime(2024, 5, 1)},
        {2, engine::DateTime(2024, 5, 1)},  // revision 2: the coin migration runs
    };
    for (const Case& c : cases) {
        // Starts each save in two scenes, since other code may read the values in each, and an
        // extreme one could bring down just one of them.
        for (const char* scene : {"MainMenu", "SeasidePark"}) {
            SCOPED_TRACE(std::to_string(c.value) + " in " + scene);
            TempDir data;
            const std::string save = (data.path() / "Loopvard.save").string();
            const std::vector<std::uint8_t> bytes = Stream(Extreme(c.value, c.when));
            ASSERT_TRUE(engine::Files::WriteAllBytes(save, bytes));
            const std::string dump = (data.path() / "dump.json").string();
            const AppRun run =
                RunApp("--headless --frames 60 --scene " + std::string(scene) + " --data-dir '" +
                       data.str() + "' --dump-state '" + dump + "'");
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(KeptCopies(data).empty()) << "a readable save is not kept aside";
            const std::string state = engine::Files::ReadAllText(dump).value_or("");
            // The expected repair: the largest int becomes 4, while the smallest, -1 and 2 all
            // give 2. Both cars had the same count, so the list holds this number twice.
            const int count = std::clamp(c.value, 2, 4);
            const std::string counts = "\"coasterCarCounts\":[" + std::to_string(count) + "," +
                                       std::to_string(count) + "]";
            EXPECT_NE(state.find(counts), std::string::npos) << state.substr(0, 2000);
            // Only asks that the file can still be decoded, not that it equals `bytes`, so a save
            // made during the run does not fail the test.
            EXPECT_TRUE(Decoded(save)) << "the save is still a save";
        }
    }
}

// The save belongs to another user and this one may not read it: it stays as
// it is, and the run goes on without saving. Run as an unprivileged user when
// the tests run as root.
TEST(StartupRun, ASaveThisUserCannotReadIsLeftUntouched) {
    TempDir data;
    // Opens the folder to everyone, so that the user the program runs as could create files in it.
    // What stops the program is then the mode of the save alone.
    std::filesystem::permissions(data.path(), std::filesystem::perms::all);
    const std::string save = (data.path() / "Loopvard.save").string();
    const std::vector<std::uint8_t> bytes = Stream(Extreme(3, engine::DateTime(2024, 5, 1)));
    ASSERT_TRUE(engine::Files::WriteAllBytes(save, bytes));
    // Without any permission bits even the owner cannot read the file, so an ordinary user needs
    // no second account for this test.
    std::filesystem::permissions(save, std::filesystem::perms::none);
    std::string as;
    // Root reads files whatever their mode, so the program has to run under another user id for
    // the save to be unreadable. Otherwise `as` stays empty and the program runs as the current
    // user.
    if (::geteuid() == 0) {
        if (RunCommand("command -v setpriv").status != 0) {
            GTEST_SKIP() << "running as root without setpriv to drop to another user";
        }
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    const AppRun run = RunApp("--headless --frames 60 --data-dir '" + data.str() + "'", as);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("playing on without saving"), std::string::npos) << run.output;
    // Gives the owner read access again, after the run, because the test itself needs it for the
    // comparison.
    std::filesystem::permissions(save, std::filesystem::perms::owner_read);
    EXPECT_EQ(engine::Files::ReadAllBytes(save), bytes);
    EXPECT_TRUE(KeptCopies(data).empty());
}

TEST(StartupRun, TemporariesOfAKilledSaveAreRemovedAtStart) {
    TempDir data;
    // a pid above the system's highest one belongs to no process
    long highest = 0;
    // If the file is missing or holds no number, `highest` is not above 0 and the ASSERT below
    // ends the test before a name is built from it.
    std::ifstream("/proc/sys/kernel/pid_max") >> highest;
    ASSERT_GT(highest, 0);
    // Has the same form as the temporary name of a real save, "Loopvard.save.tmp-" and a process
    // id. With a highest id of 4194304 it would end in 4194305.
    const auto stale = data.path() / ("Loopvard.save.tmp-" + std::to_string(highest + 1));
    ASSERT_TRUE(engine::Files::WriteAllText(stale.string(), "half a save"));
    const AppRun run = Start(data, "MainMenu");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(stale));
    // The folder held no save at the start, only the leftover, so a new player's save must have
    // been written besides the clean-up.
    EXPECT_TRUE(Decoded((data.path() / "Loopvard.save").string()));
}

}  // namespace
}  // namespace loopvard::test
