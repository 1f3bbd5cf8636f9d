/*
 * Runs the game on players prepared beforehand. Seed turns a committed text into a save through
 * the .NET peer, Play runs a script on it in the same folder, and the tests then look at the run's
 * output, the state dump or the save as the peer reads it back. Seed has to come before Play,
 * because the save must be in the data folder when the app starts. The screenshot test calls
 * RunApp itself, since Play adds --headless.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "engine/serial/mono/MonoPeer.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// A player written by .NET from a committed seed, then a committed script
// played headless on it.
class SeededRun : public ::testing::Test {
protected:
    // The ASSERTs here end only Seed. The failure is recorded, but the test goes on and plays
    // without the prepared save.
    void Seed(const char* name) {
        const auto seed = engine::Files::ReadAllText(
            (SourceDir() / "tests/app/saves" / (std::string(name) + ".txt")).string());
        ASSERT_TRUE(seed.has_value()) << name;
        const auto written =
            loopvard::test::RunPeer("write '" + dir.str() + "/Loopvard.save'", *seed);
        ASSERT_EQ(written.status, 0) << written.output;
    }
    // Does not check the exit code, so each test asserts it before reading the dump. The dump may
    // be missing after a failed run.
    AppRun Play(const std::string& args, const char* script) {
        return RunApp("--headless --data-dir '" + dir.str() + "' --dump-state '" + dir.str() +
                      "/s.json' --input '" + (SourceDir() / "tests/app/scripts" / script).string() +
                      "' " + args);
    }
    std::string Log(const AppRun& run) const { return run.output; }
    // Goes through the peer, so a check on this text is about what reached the file, not what the
    // game held in memory.
    std::string Read() const {
        return loopvard::test::RunPeer("read '" + dir.str() + "/Loopvard.save'").output;
    }
    std::string Dump() const {
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }

    TempDir dir;
};

TEST_F(SeededRun, RatingFromTheLevelPaysFiveHundredCoinsOnTheWayBack) {
    Seed("rate7");
    const AppRun run = Play("--scene SeasidePark --level 5", "rate_reward.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = Dump();
    // The comma after 500 keeps 5000 from matching, so a reward paid too often is noticed.
    for (const char* expected :
         {"\"playerCoins\":500,", "\"ratingMenuOpen\":false", "\"reviewScreenShown\":true"}) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    }
}

TEST_F(SeededRun, ATicketUnlocksPiratesCoveOnceThoughPressedTwice) {
    Seed("tickets300");
    const AppRun run = Play("", "unlock_world2.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = Dump();
    // Two tickets earned, one used and one left. If the second press also paid, this would show
    // two used and none left.
    for (const char* expected :
         {"\"ticketsUsed\":1,", "\"playerTickets\":1,", "\"totalTicketsEarned\":2,"}) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    }
}

TEST_F(SeededRun, ContinueOnTheMediumMessageAtEasyNineRecordsIt) {
    Seed("easy1to8");
    const AppRun run = Play("", "med_continue.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The output proves that the message came up, and the save below that pressing Continue was
    // recorded. The line break at the end of the expected save line keeps a longer list from
    // matching.
    EXPECT_NE(run.output.find("Showing message: MedLevelsAvailable"), std::string::npos)
        << run.output;
    EXPECT_NE(Read().find("difficultyUnlockMessageShown=1x2:1 2\n"), std::string::npos) << Read();
}

TEST_F(SeededRun, TheMainMenusSettingsSwitchMusicOffAndOpenTheStorePage) {
    Seed("easy1to3");
    const AppRun run = Play("", "settings.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Openings are counted because exactly one is wanted: none means that the button did nothing,
    // two that one press was taken twice.
    int pages = 0;
    for (auto at = run.output.find("Open URL: https://"); at != std::string::npos;
         at = run.output.find("Open URL: https://", at + 1)) {
        ++pages;
    }
    EXPECT_EQ(pages, 1) << run.output;
    EXPECT_NE(Dump().find("\"musicDisabled\":true"), std::string::npos) << Dump();
}

TEST_F(SeededRun, TheUnlockMessageBoxIsOnTheScreen) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    Seed("tickets300");
    const std::string png = dir.str() + "/unlock.png";
    // Uses the folder Seed wrote to, so the window opens on the prepared player. The frame count
    // picks the moment at which the picture is taken.
    const AppRun run = RunApp("--data-dir '" + dir.str() + "' --input '" +
                              (SourceDir() / "tests/app/scripts/unlock_show.txt").string() +
                              "' --frames 330 --window 540x960 --screenshot '" + png + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int w = 0;
    int h = 0;
    int channels = 0;
    // Four channels are asked for, which is why the offset below is multiplied by 4. The alpha
    // byte is not looked at.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The gold face of the Unlock button, right of its caption.
    const auto x = static_cast<std::size_t>(w * 2 / 3);
    const auto y = static_cast<std::size_t>(h * 66 / 100);
    // At 540x960, x is 360 and y is 633, so this is pixel 633 * 540 + 360 = 342180, at byte
    // 1368720.
    const unsigned char* at = pixels + 4 * (y * static_cast<std::size_t>(w) + x);
    // Bounds instead of one exact colour: strong red, fairly strong green and little blue. White
    // fails on its blue, and a dark pixel on its red.
    EXPECT_GT(at[0], 200);
    EXPECT_GT(at[1], 140);
    EXPECT_LT(at[2], 110);
    stbi_image_free(pixels);
}

}  // namespace
