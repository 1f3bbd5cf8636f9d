/*
 * Plays builder scripts and judges them in two ways: headless runs by the text of their state
 * dump, windowed runs by comparing two screenshots pixel by pixel. The headless tests use Play for
 * the dump and Count for the number of regex matches in it. The drawing test starts the app
 * through its own lambda, since it needs a window and a frame count, and is skipped where there is
 * no display.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "engine/core/Files.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace {

using loopvard::test::AppRun;
using loopvard::test::RunApp;
using loopvard::test::SourceDir;
using loopvard::test::TempDir;

// The committed builder scripts played headless on a new player.
class BuilderScriptsApp : public ::testing::Test {
protected:
    // The data folder and the dump keep the same paths from call to call. Each test gets a new
    // fixture, and with it a new TempDir, so a single call per test starts with no saved player.
    std::string Play(const char* scene, const char* script) {
        const AppRun run =
            RunApp(std::string("--headless --scene ") + scene + " --level 10000 --data-dir '" +
                   dir.str() + "/data' --dump-state '" + dir.str() + "/s.json' --input '" +
                   (SourceDir() / "tests/app/scripts" / script).string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dir.str() + "/s.json").value_or("");
    }
    // The empty braces become a default-made sregex_iterator, which marks the end, so the distance
    // is the number of matches. The regex needs a name because the iterator keeps a pointer to it
    // while it walks.
    static int Count(const std::string& text, const std::string& pattern) {
        const std::regex re(pattern);
        return static_cast<int>(
            std::distance(std::sregex_iterator(text.begin(), text.end(), re), {}));
    }

    TempDir dir;
};

TEST_F(BuilderScriptsApp, SeasideCircuitWithAHillACrossingATunnelAndAnUndoneTree) {
    const std::string dump = Play("SeasidePark", "builder_seaside.txt");
    EXPECT_NE(dump.find("\"builderState\":\"PlacingNature\""), std::string::npos) << dump;
    EXPECT_EQ(Count(dump, "\"nestedIn\":[0-9]"), 1) << dump;
    EXPECT_EQ(Count(dump, "\"kind\":\"Hill1m\""), 2) << dump;
    std::smatch history;
    // The match runs from the key to the first closing bracket, which is enough for a flat list of
    // names. Ending in "AddTunnel"] then means that no later step is left in the history.
    ASSERT_TRUE(std::regex_search(dump, history, std::regex("\"history\":\\[[^\\]]*\\]")));
    EXPECT_TRUE(history.str().ends_with("\"AddTunnel\"]")) << history.str();
    EXPECT_EQ(Count(dump, "BuilderTree"), 0) << dump;
}

TEST_F(BuilderScriptsApp, PiratesDepotShowsItsCannon) {
    const std::string dump = Play("PiratesBay", "builder_pirates.txt");
    EXPECT_NE(dump.find("\"cannonShown\":true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"builderState\":\"PlacingTrack\""), std::string::npos) << dump;
}

// In the window the built coaster is drawn: the board after the build differs
// from the board with the station alone wherever track, supports, the tunnel
// and the tree stand.
TEST_F(BuilderScriptsApp, TheBuiltCoasterIsDrawnInTheWindow) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    // Each shot is a run of its own with its own data folder, w65 or w300, so the second does not
    // start from what the first saved. Seed, window and script are the same, which leaves the
    // number of frames as the difference.
    const auto shot = [&](int frames) {
        const std::string png = dir.str() + "/f" + std::to_string(frames) + ".png";
        const AppRun run =
            RunApp("--scene SeasidePark --level 10000 --seed 3 --window 270x480 --frames " +
                   std::to_string(frames) + " --screenshot '" + png + "' --data-dir '" + dir.str() +
                   "/w" + std::to_string(frames) + "' --input '" +
                   (SourceDir() / "tests/app/scripts/builder_seaside.txt").string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return png;
    };
    const std::string station = shot(65);
    const std::string built = shot(300);
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 3 channels gives RGB bytes whatever the PNG holds, which the 3 * i + c below
    // relies on. Both loads fill the same w and h, as both pictures come from windows of one size.
    unsigned char* before = stbi_load(station.c_str(), &w, &h, &channels, 3);
    unsigned char* after = stbi_load(built.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // The board's band, between the tip line and the tool buttons.
    int changed = 0;
    // Whole rows are compared. At 270x480 the band is rows 120 to 359, so i runs from 32400 to
    // 97199. That is 64800 pixels, and the limit of a twenty-fifth asks for more than 2592 of
    // them, or 4 %.
    const int first = w * (h / 4);
    const int last = w * (h * 3 / 4);
    for (int i = first; i < last; ++i) {
        int difference = 0;
        for (int c = 0; c < 3; ++c) {
            difference += std::abs(before[3 * i + c] - after[3 * i + c]);
        }
        // The three channel differences are added up before the test: 20 in each channel makes 60
        // and does not count, 21 in each does. Slight changes of shade are left out this way.
        changed += difference > 60 ? 1 : 0;
    }
    stbi_image_free(before);
    stbi_image_free(after);
    // The thirteen new pieces with the tunnel and the tree cover about 7 %.
    EXPECT_GT(changed, (last - first) / 25) << changed << " of " << last - first;
}

}  // namespace
