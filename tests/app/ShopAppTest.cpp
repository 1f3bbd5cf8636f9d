// The shop played through the real program from the main menu, on save files
// that Mono's formatter writes and reads back.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Files.h"
#include "engine/serial/mono/MonoPeer.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace loopvard::test {
namespace {

// Each test gets its own temporary folder, and the save inside it is the only thing that links the
// steps. Seed has Mono write the file, Play lets the program load and rewrite it, and MonoRead
// decodes what the program left. Checking both the dump and MonoRead shows that a purchase reached
// the file and not just memory.
class ShopApp : public ::testing::Test {
protected:
    // A data folder holding the seed's save, written by Mono.
    void Seed(const char* seed) {
        const auto text =
            engine::Files::ReadAllText((SourceDir() / "tests/app/saves" / seed).string() + ".txt");
        // A fatal assertion needs a function returning void and leaves only Seed itself, so the
        // calling test still carries on after a failure here.
        ASSERT_TRUE(text.has_value()) << seed;
        const PeerRun run = RunPeer("write '" + Save() + "'", *text);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    std::string Save() const { return dir.str() + "/data/Loopvard.save"; }
    std::string Data() const { return "--data-dir '" + dir.str() + "/data'"; }
    static std::string Script(const char* name) {
        return "--input '" + (SourceDir() / "tests/app/scripts" / name).string() + "'";
    }
    // Runs headless and returns the dump.
    std::string Play(const std::string& args) {
        const std::string dump = dir.str() + "/dump.json";
        const AppRun run =
            RunApp("--headless " + Data() + " " + args + " --dump-state '" + dump + "'");
        // This cannot be an ASSERT, because that macro returns without a value and Play returns a
        // string. A missing dump becomes an empty string, on which the caller's searches then
        // fail.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return engine::Files::ReadAllText(dump).value_or("");
    }
    // The dump is searched as plain text, not parsed, so the expected part should carry its
    // delimiter: "playerCoins":300, with the comma does not match 3000, while without it the check
    // would pass.
    static void ExpectHas(const std::string& dump, const std::string& part) {
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
    }
    std::map<std::string, std::string> MonoRead() {
        const PeerRun run = RunPeer("read '" + Save() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        return PeerFields(run.output);
    }

    void SetUp() override { std::filesystem::create_directories(dir.path() / "data"); }

    TempDir dir;
};

TEST_F(ShopApp, AStoreVideoPaysThreeHundredCoinsOnce) {
    Seed("easy1to3");
    const std::string dump = Play(Script("video.txt"));
    ExpectHas(dump, "\"playerCoins\":300,");
    ExpectHas(dump, "\"adsWatched\":1,");
    ExpectHas(dump, "\"menu\":\"StoreContainer\"");
    EXPECT_EQ(MonoRead().at("adsWatched"), "1");
}

TEST_F(ShopApp, WithoutVideosTheOfferIsGreyAndPaysNothing) {
    Seed("easy1to3");
    // The taps are the same as in the paying test; only the switch differs, so the missing 300
    // coins come from the switch alone.
    const std::string dump = Play(Script("video.txt") + " --no-videos");
    ExpectHas(dump, "\"playerCoins\":0,");
    ExpectHas(dump, "\"adsWatched\":0,");
    ExpectHas(dump, "\"adButtonsInteractable\":false");
    EXPECT_EQ(MonoRead().at("adsWatched"), "0");
}

TEST_F(ShopApp, AVideoClosedEarlyPaysNothingAndTheBackButtonLeavesTheStore) {
    Seed("easy1to3");
    const std::string dump = Play(Script("video_close.txt"));
    ExpectHas(dump, "\"playerCoins\":0,");
    ExpectHas(dump, "\"adsWatched\":0,");
    ExpectHas(dump, "\"menu\":\"\"");
    ExpectHas(dump, "\"activeScene\":\"MainMenu\"");
}

TEST_F(ShopApp, ASecondCarAndAnExtraCarSpendFifteenHundred) {
    Seed("coins1500");
    const std::string dump = Play(Script("car.txt"));
    ExpectHas(dump, "\"playerCoins\":0,");
    ExpectHas(dump, "\"coasterCarCounts\":[2,3]");
    ExpectHas(dump, "\"lastCarUsed\":\"StandardRed\"");
    ExpectHas(dump, "\"coinsSpent\":1500,");
    const auto saved = MonoRead();
    EXPECT_EQ(saved.at("unlockedCoasterCars"), "StandardBlue,StandardRed");
    EXPECT_EQ(saved.at("coasterCarCounts"), "2,3");
}

// The second Play starts directly in the level with no input script, on the folder the first one
// left. The skin can therefore reach the pieces only through the save.
TEST_F(ShopApp, ABoughtSkinDressesTheNextLevelsPieces) {
    Seed("coins1500");
    const std::string bought = Play(Script("skin.txt"));
    ExpectHas(bought, "\"lastTrackUsed\":\"RedSteel\"");
    const std::string level = Play("--scene SeasidePark --frames 60");
    ExpectHas(level, "\"pieceSkins\":[\"RedSteel\"]");
}

// The share of pixels near a colour.
double ShareNear(const std::string& png, int r, int g, int b) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 3 channels makes every pixel three packed bytes whatever the file holds, which
    // the i * 3 step below relies on.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (pixels == nullptr) {
        ADD_FAILURE() << "no screenshot " << png;
        return 0.0;
    }
    long near = 0;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        const unsigned char* p = pixels + i * 3;
        // The three channel differences are summed, and the sum must stay below 30. Against (41,
        // 77, 153), a pixel (50, 85, 160) differs by 9 + 8 + 7 = 24 and counts, while (51, 87,
        // 163) gives exactly 30 and does not.
        if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 30) {
            ++near;
        }
    }
    stbi_image_free(pixels);
    return static_cast<double>(near) / (static_cast<double>(w) * h);
}

TEST_F(ShopApp, TheWindowShowsTheCarPageAndTheVideoOverlay) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    // Both windowed runs below share this one seeded folder, so the second starts from whatever
    // the first saved.
    Seed("coins1500");
    const std::string cars = dir.str() + "/car.png";
    AppRun run = RunApp(Data() + " " + Script("car_page.txt") +
                        " --window 540x960 --frames 420 --screenshot '" + cars + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The car cards' blue covers much of the page.
    EXPECT_GT(ShareNear(cars, 41, 77, 153), 0.15);

    const std::string video = dir.str() + "/video.png";
    run = RunApp(Data() + " " + Script("video_show.txt") +
                 " --window 540x960 --frames 420 --screenshot '" + video + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The overlay darkens the whole screen.
    EXPECT_GT(ShareNear(video, 10, 10, 10), 0.6);
}

}  // namespace
}  // namespace loopvard::test
