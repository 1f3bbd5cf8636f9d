/*
 * Plays whole levels of the first world through the real program, headless, and judges them by the
 * state it dumps on exit. Play builds the command line, starts the program at a given level and
 * returns the dump as text, in which the tests search for fragments. No save is seeded, so a
 * test's first run starts with an empty data folder. A second Play in the same test reuses that
 * folder and overwrites the dump, so the first result has to be kept in its own string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// The committed scripts played headless on a new player.
class StageClearScripts : public ::testing::Test {
protected:
    std::string Play(int level, const std::string& args) {
        const AppRun run = RunApp("--headless --scene SeasidePark --level " +
                                  std::to_string(level) + " --data-dir '" + dir.str() +
                                  "/data' --dump-state '" + dir.str() + "/s.json' " + args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }
    static std::string Script(const char* name) {
        return "--input '" + (SourceDir() / "tests/app/scripts" / name).string() + "'";
    }

    TempDir dir;
};

TEST_F(StageClearScripts, SeasideEasyOneIsClearedCollectedClaimedAndLeftForLevelTwo) {
    // The run starts on level 1, yet the dump must show level 2, which proves that the script also
    // left through the finish menu.
    const std::string dump = Play(1, Script("seaside_easy1_clear.txt"));
    for (const char* expected : {
             "\"seaSideLevelStars\":[[1,1,3]]",
             // The clear's 50, then 50 for "Build a roller coaster".
             "\"playerCoins\":100,",
             "\"passedPuzzleAchievements\":[0]",
             "\"playerLevelCounter\":1,",
             "\"level\":{\"world\":1,\"difficulty\":1,\"level\":2,",
         }) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    }
}

TEST_F(StageClearScripts, SeasideEasyFourFailsByItselfAndIsRetried) {
    // With no input script nothing touches the track, and 2600 frames are enough for the failure
    // banner to appear. The dump then has trackComplete at 2, which the retry below must bring
    // back to 0.
    const std::string failed = Play(4, "--frames 2600");
    EXPECT_NE(failed.find("\"banner\":\"LEVEL FAIL\""), std::string::npos) << failed;
    EXPECT_NE(failed.find("\"trackComplete\":2"), std::string::npos) << failed;
    const std::string retried = Play(4, Script("seaside_easy4_retry.txt"));
    EXPECT_NE(retried.find("\"trackComplete\":0"), std::string::npos) << retried;
    EXPECT_NE(retried.find("\"level\":4,"), std::string::npos) << retried;
    EXPECT_NE(retried.find("\"stageFinishMenuShowing\":false"), std::string::npos) << retried;
}

}  // namespace
