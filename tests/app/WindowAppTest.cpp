/*
 * Starts the program with different displays, sound devices and arguments, and checks its exit
 * code and printed output. RunApp's second argument is a prefix built on env, so a variable is set
 * or removed for the child process alone. The codes checked here differ by cause: 2 for refused
 * arguments or no display at all, 1 for a screenshot that cannot be written. Tests that need a
 * real window skip themselves when DISPLAY is unset.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::TempDir;

// A display that does not exist: anything that tries to open it fails.
const char* const kNoDisplay = "env -u WAYLAND_DISPLAY DISPLAY=:31999 SDL_VIDEODRIVER=x11";

TEST(WindowApp, HeadlessRunsNeverOpenADisplay) {
    TempDir dir;
    const std::string data = " --data-dir '" + dir.str() + "'";
    const AppRun headless = RunApp("--headless --frames 5" + data, kNoDisplay);
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    // The same run with the window fails, so the display above is really absent.
    const AppRun windowed = RunApp("--frames 5" + data, kNoDisplay);
    // Only a nonzero code is required, since the failure comes from trying to open the display,
    // not from the early refusal with code 2. The message must still point the user to --headless.
    EXPECT_NE(windowed.exitCode, 0);
    EXPECT_NE(windowed.output.find("cannot"), std::string::npos) << windowed.output;
    EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;
}

// Both runs lack a display and differ only in SDL_VIDEODRIVER. Without it the program stops with
// its own advice and code 2; with it the program must go on to try the driver, so that advice has
// to be absent and a "cannot" message present.
TEST(WindowApp, AWindowWithoutADisplayIsRefusedUnlessADriverIsNamed) {
    TempDir dir;
    const AppRun run = RunApp("--frames 5 --data-dir '" + dir.str() + "'",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no display; use --headless"), std::string::npos) << run.output;
    // A named driver is tried (and here fails to find its display).
    const AppRun named = RunApp("--frames 5 --data-dir '" + dir.str() + "'",
                                "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_NE(named.exitCode, 0);
    EXPECT_EQ(named.output.find("no display; use --headless"), std::string::npos) << named.output;
    EXPECT_NE(named.output.find("cannot"), std::string::npos) << named.output;
}

TEST(WindowApp, AMissingSoundDeviceTakesOneLineOfTheLog) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    TempDir dir;
    // ALSA with a device that does not exist fails on any machine, sound card or not.
    const AppRun run = RunApp("--frames 3 --window 90x160 --data-dir '" + dir.str() + "'",
                              "env SDL_AUDIODRIVER=alsa AUDIODEV=loopvard-no-such-device");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string line = "no sound device; running without sound";
    const auto first = run.output.find(line);
    EXPECT_NE(first, std::string::npos) << run.output;
    // Searching again from one past the first hit finds a second copy of the line, if there is
    // one. When the first search fails, npos + 1 wraps to 0 and this search finds nothing either,
    // so only the check above reports.
    EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
}

TEST(WindowApp, RefusesBadWindowAndScreenshotArguments) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The sizes cover a zero, a missing half on either side, a negative number and a width that is
    // too large. All the rows but one are headless, so they need no display, and the remaining one
    // must be refused for its missing frame count before a window matters.
    const Case cases[] = {
        {"--headless --window 0x960", "--window needs a size WxH"},
        {"--headless --window 540", "--window needs a size WxH"},
        {"--headless --window 540x", "--window needs a size WxH"},
        {"--headless --window x960", "--window needs a size WxH"},
        {"--headless --window 540x-9", "--window needs a size WxH"},
        {"--headless --window 99999x960", "--window needs a size WxH"},
        {"--screenshot out.png", "--screenshot needs --frames N"},
        {"--headless --frames 3 --screenshot out.png", "cannot be used with --headless"},
    };
    for (const Case& c : cases) {
        const AppRun run = RunApp(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(WindowApp, ScreenshotOfTheLastFrameInTheWindowSize) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    TempDir dir;
    const std::string png = dir.str() + "/out.png";
    const AppRun run = RunApp("--frames 5 --window 90x160 --screenshot '" + png + "' --data-dir '" +
                              dir.str() + "/data'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int w = 0;
    int h = 0;
    int channels = 0;
    // stbi_info reads only the image header and returns 1 on success, which is enough to compare
    // the size without decoding pixels.
    ASSERT_EQ(stbi_info(png.c_str(), &w, &h, &channels), 1);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);

    // A path that cannot be written fails the run with a message.
    const AppRun bad = RunApp("--frames 2 --window 90x160 --screenshot '" + dir.str() +
                              "/missing/out.png' --data-dir '" + dir.str() + "/data'");
    // The folder "missing" is never created, so the write fails after the frames have run.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("cannot write"), std::string::npos) << bad.output;
}

}  // namespace
