#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/GameLevels.h"
#include "engine/core/Files.h"
#include "level/SolvedPoseSearch.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

using test::AppRun;
using test::RunApp;
using test::TempDir;

constexpr int FRAMES_PER_TAP = 25;  // a quarter turn takes 0.3 s
const char* const COLLECT = "Canvas/LevelCompleteContents/CollectCoinsButtonContainer/Collect";
const char* const NEXT = "Canvas/LevelCompleteContents/NextButtonContainer/NextButton";

// Quarter turns (taps of -90 degrees) from a start yaw to a solved yaw.
int TapsBetween(float startYaw, float solvedYaw) {
    const int quarters = static_cast<int>(std::lround((startYaw - solvedYaw) / 90.0f));
    return ((quarters % 4) + 4) % 4;
}

// A script that taps every piece into its solved turn, collects and moves on.
std::string SolveScript(const GameLevelData& level, const test::SolvedPose& pose, int& taps) {
    std::string script = "# Seaside Park, easy, level 1: every piece into its solved turn\n";
    int frame = 10;
    taps = 0;
    for (std::size_t i = 1; i < level.trackCoordinates.size(); ++i) {
        const int n = TapsBetween(level.trackRotations[i], pose.yaw[i]);
        for (int k = 0; k < n; ++k) {
            script += std::to_string(frame) + " tap Scene/Track/" + std::to_string(i) + "\n";
            frame += FRAMES_PER_TAP;
            ++taps;
        }
    }
    // The completion test, the partial menu and its stars, then the collect;
    // the full menu with "Next" rises 1.25 s after it.
    frame += 300;
    script += std::to_string(frame) + " tap " + COLLECT + "\n";
    script += std::to_string(frame + 200) + " tap " + NEXT + "\n";
    script += std::to_string(frame + 320) + " quit\n";
    return script;
}

TEST(WholeLevelPlay, SeasideEasyLevelOneIsSolvedByScriptAndItsStarsSaved) {
    const GameLevelData level = GameLevels::GetLevelData(1, 1, 1);
    if (level.trackCoordinates.empty()) {
        GTEST_SKIP() << "the Seaside Park easy levels have not landed in content/levels";
    }
    const auto pose = test::FindSolvedPose(level, {});
    ASSERT_TRUE(pose.has_value());
    int taps = 0;
    const std::string script = SolveScript(level, *pose, taps);
    ASSERT_GT(taps, 0);

    TempDir dir;
    const std::string scriptPath = dir.str() + "/solve.txt";
    const std::string dumpPath = dir.str() + "/s.json";
    ASSERT_TRUE(engine::Files::WriteAllText(scriptPath, script));
    const AppRun run = RunApp(
        "--headless --seed 7 --scene SeasidePark --difficulty 1 --level 1"
        " --frames 3000 --data-dir '" +
        dir.str() + "/data' --input '" + scriptPath + "' --dump-state '" + dumpPath + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto text = engine::Files::ReadAllText(dumpPath);
    ASSERT_TRUE(text);
    // Budget 100: any solve by taps earns three stars.
    EXPECT_NE(text->find("\"seaSideLevelStars\":[[1,1,3]]"), std::string::npos)
        << *text << "\n"
        << run.output << "\nscript:\n"
        << script;
    EXPECT_NE(text->find("\"playerLevelCounter\":1,"), std::string::npos) << *text;
    // "Next" has built level 2 in the same scene.
    EXPECT_NE(
        text->find("\"level\":{\"world\":1,\"difficulty\":1,\"level\":2,\"numberOfMoves\":0,"),
        std::string::npos)
        << *text;
    EXPECT_NE(text->find("\"trackComplete\":0,"), std::string::npos) << *text;
    EXPECT_TRUE(engine::Files::Exists(dir.str() + "/data/Loopvard.save"));
}

}  // namespace
}  // namespace loopvard
