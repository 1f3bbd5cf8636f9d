// The game from its start in the main menu, run as `loopvard`.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// Keeps one data folder for the whole test, so what one run saves is there for the next; the
// second test is built on that. The dump and the input script are optional, and Dump and Script
// return them as pieces to add to the arguments of Run.
class MainMenuApp : public ::testing::Test {
protected:
    // Reads s.json whether or not this run wrote it. Without Dump() in the arguments the result is
    // an earlier run's dump or an empty string, and should not be used.
    std::string Run(const std::string& args) {
        const AppRun run = RunApp("--data-dir '" + dir.str() + "/data' " + args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }
    std::string Dump() const { return " --dump-state '" + dir.str() + "/s.json'"; }
    static std::string Script(const std::string& name) {
        return " --input '" + (SourceDir() / "tests/app/scripts" / name).string() + "'";
    }

    TempDir dir;
};

// With no remote configuration the first start waits 2.5 s, then the first
// level loads for 0.75 + 2.5 s: about frame 345.
TEST_F(MainMenuApp, ANewPlayerLandsInSeasideParksFirstLevelWithoutTheMenu) {
    // The 5.75 s of waiting and loading are 345 frames at 60 a second, so 360 leaves about 15 to
    // spare.
    const std::string dump = Run("--headless --frames 360" + Dump());
    EXPECT_NE(dump.find("\"activeScene\":\"SeasidePark\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"level\":{\"world\":1,\"difficulty\":1,\"level\":1,"), std::string::npos)
        << dump;
}

// Easy 1 to 3 cleared by their scripts; the menu then shows the stars, and
// its pages start Easy level 4.
TEST_F(MainMenuApp, AfterTheFirstThreeLevelsTheMenuPagesStartLevelFour) {
    // The levels are played in order into the same data folder, and the menu run at the end needs
    // all three saved. For level 2 the script is seaside_easy2_clear.txt and the dump has to hold
    // [1,2,3].
    for (int level = 1; level <= 3; ++level) {
        const std::string n = std::to_string(level);
        const std::string dump = Run("--headless --scene SeasidePark --level " + n +
                                     Script("seaside_easy" + n + "_clear.txt") + Dump());
        EXPECT_NE(dump.find("[1," + n + ",3]"), std::string::npos) << dump;
    }
    // Only this middle part needs a display. An if is used instead of GTEST_SKIP, which would drop
    // the menu run below as well.
    if (std::getenv("DISPLAY") != nullptr) {
        // The world choice stands uncovered: the three world buttons' faces.
        const std::string png = dir.str() + "/menu.png";
        Run("--frames 300 --window 540x960 --screenshot '" + png + "'");
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        struct Probe {
            int x, y;
            int r, g, b;
        };
        for (const Probe p : {Probe{175, 585, 56, 153, 219}, Probe{337, 585, 204, 107, 51},
                              Probe{499, 585, 128, 92, 199}}) {
            // Three bytes a pixel, row after row from the top. The first probe is pixel 585 * 540
            // + 175 = 316075, which starts at byte 948225.
            const unsigned char* px = pixels + (p.y * w + p.x) * 3;
            // The tolerance allows for shading and smoothing: a wanted red of 56 passes from 32 to
            // 80.
            EXPECT_NEAR(px[0], p.r, 24) << p.x;
            EXPECT_NEAR(px[1], p.g, 24) << p.x;
            EXPECT_NEAR(px[2], p.b, 24) << p.x;
        }
        stbi_image_free(pixels);
    }
    const std::string dump = Run("--headless" + Script("menu_pages.txt") + Dump());
    EXPECT_NE(dump.find("\"activeScene\":\"SeasidePark\""), std::string::npos) << dump;
    // The comma after the 4 belongs to the check, as it keeps a level such as 40 from matching.
    EXPECT_NE(dump.find("\"level\":{\"world\":1,\"difficulty\":1,\"level\":4,"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"lastDifficultyPlayed\":[[1,1]]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"session\":{\"currentWorldNumber\":1,\"difficultyLevel\":1,"
                        "\"currentLevelNumber\":4,"),
              std::string::npos)
        << dump;
}

}  // namespace
