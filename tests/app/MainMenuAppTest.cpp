// The game from its start in the main menu, run as `loopvard` headless.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::TempDir;

class MainMenuApp : public ::testing::Test {
protected:
    std::string Run(const std::string& args) {
        const AppRun run = RunApp("--headless --data-dir '" + dir.str() + "/data' --dump-state '" +
                                  dir.str() + "/s.json' " + args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }

    TempDir dir;
};

// With no remote configuration the first start waits 2.5 s, then the first
// level loads for 0.75 + 2.5 s: about frame 345.
TEST_F(MainMenuApp, ANewPlayerLandsInSeasideParksFirstLevelWithoutTheMenu) {
    const std::string after = Run("--frames 360");
    EXPECT_NE(after.find("\"activeScene\":\"SeasidePark\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"level\":{\"world\":1,\"difficulty\":1,\"level\":1,"), std::string::npos)
        << after;
}

}  // namespace
