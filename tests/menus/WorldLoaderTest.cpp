// The scene loader driven frame by frame, with background loads made slow
// through the scene manager's seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/WorldLoader.h"
#include "scenes/LoadingScreen.h"
#include "services/FirebaseManager.h"
#include "state/VolatileGameValues.h"

namespace loopvard::test {
namespace {

// One step of a 60 Hz clock. The tests convert between frames and seconds with it, so 45 frames
// make up the 0.75 s wait.
constexpr float FRAME = 1.0f / 60.0f;

// Runs an engine with three nearly empty scenes and a persistent FirebaseManager, starting in
// MainMenu after one frame. Tests start a load through the current scene's loader and then step
// frames until the scene name changes.
class WorldLoaderTest : public ::testing::Test {
protected:
    WorldLoaderTest() {
        // Without the animator system the cover's states would not advance from Idle to Start or
        // End.
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
        for (const char* name : {"MainMenu", "SeasidePark", "PiratesBay"}) {
            // Each scene builds nothing but its own loading canvas, so each has a fresh loader and
            // bar.
            engine.scenes().RegisterScene(name, [] { scenes::BuildLoadingScreenCanvas(nullptr); });
        }
        // These values are static and outlive a test, so they are reset before the first scene
        // loads.
        VolatileGameValues::firstload = false;
        VolatileGameValues::currentWorldNumber = 0;
        VolatileGameValues::difficultyLevel = 0;
        VolatileGameValues::currentLevelNumber = 0;
        firebase = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        // Kept across scene changes so that the pointer stays usable and later loaders can still
        // find the manager.
        engine::DontDestroyOnLoad(firebase->gameObject());
        engine.scenes().LoadScene("MainMenu");
        engine.RunFrame(FRAME);
    }

    // Looks the loader up in the active scene on each call, because a scene change replaces it. A
    // pointer kept from the old scene must not be used after the switch.
    WorldLoader* Loader() {
        engine::GameObject* root =
            engine.scenes().GetActiveScene().FindRootObject("LoadingScreenCanvas");
        return root != nullptr ? root->GetComponent<WorldLoader>() : nullptr;
    }
    std::string Scene() { return engine.scenes().GetActiveScene().name(); }
    std::string State() { return Loader()->transition->GetCurrentAnimatorStateInfo().name; }

    // Runs frames until the scene changes (or `limit` frames), keeping the
    // bar's width of every frame of the old scene.
    int RunUntilSwitch(int limit, std::vector<float>& widths) {
        const std::string before = Scene();
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(FRAME);
            if (Scene() != before) {
                // The returned count includes the switching frame, but no width is stored for it,
                // as the old bar is gone. The last stored width is thus the final one of the old
                // scene.
                return frame;
            }
            widths.push_back(Loader()->fillBar->sizeDelta().x);
        }
        // No change within the limit. Some tests expect this result, to prove that a load is still
        // running or was refused.
        return -1;
    }

    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    FirebaseManager* firebase = nullptr;
};

// A new scene takes over where the old one's bar ended, full and covered, so the switch itself is
// not visible. The cover then fades and its object is switched off.
TEST_F(WorldLoaderTest, EverySceneStartsCoveredWithAFullBarAndUncoversTwoFramesLater) {
    WorldLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->fillBar);
    EXPECT_FLOAT_EQ(loader->fillBar->sizeDelta().x, WorldLoader::endBarWidth);
    EXPECT_TRUE(loader->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(State() == "Idle");
    engine.RunFrame(FRAME);
    engine.RunFrame(FRAME);
    EXPECT_EQ(State(), "End");
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(FRAME);
    }
    EXPECT_FALSE(loader->transform()->GetChild(0)->gameObject()->activeSelf());
}

// With firstload set, the automatic uncovering is skipped. The scene waits covered until the first
// loading screen is played, as the last test here does.
TEST_F(WorldLoaderTest, TheFirstStartOfARunLeavesTheSceneCovered) {
    VolatileGameValues::firstload = true;
    engine.scenes().LoadScene("MainMenu");
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(FRAME);
    }
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(Loader()->transform()->GetChild(0)->gameObject()->activeSelf());
}

struct LoadTimeCase {
    int world, difficulty, level;
    // Expected time for filling the bar, without the 0.75 s wait before it.
    float seconds;
};

class LoadTimeTest : public WorldLoaderTest, public ::testing::WithParamInterface<LoadTimeCase> {};

// A load that is ready at once still fills the bar over the whole load time,
// after the 0.75 s wait, linearly and never back.
TEST_P(LoadTimeTest, AnInstantLoadFillsTheBarOverTheLoadTime) {
    const LoadTimeCase c = GetParam();
    // The fixture already stands in MainMenu. Going to another scene first lets RunUntilSwitch
    // recognise the arrival by a changed name.
    if (c.world == 0) {
        engine.scenes().LoadScene("SeasidePark");
        engine.RunFrame(FRAME);
    }
    Loader()->LoadWorld(c.world, c.difficulty, c.level, false);
    // The choice is written during the call, before any frame runs.
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, c.world);
    EXPECT_EQ(VolatileGameValues::difficultyLevel, c.difficulty);
    EXPECT_EQ(VolatileGameValues::currentLevelNumber, c.level);
    std::vector<float> widths;
    const int frames = RunUntilSwitch(400, widths);
    ASSERT_GT(frames, 0);
    const float seconds = static_cast<float>(frames) * FRAME;
    // For the 2.5 s case this means 0.75 + 2.5 = 3.25 s, about 195 frames, with four frames of
    // slack.
    EXPECT_NEAR(seconds, WorldLoader::transitionTime + c.seconds, 4 * FRAME);
    EXPECT_FLOAT_EQ(widths.back(), WorldLoader::endBarWidth);
    for (std::size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GE(widths[i], widths[i - 1]) << "frame " << i;
    }
    // Halfway through the load time the bar stands half full.
    const auto half =
        static_cast<std::size_t>((WorldLoader::transitionTime + c.seconds / 2.0f) / FRAME);
    // The bar grows from 128 by 619, so half full is 437.5. The tolerance is three frames of
    // growth: about 12.4 for a 2.5 s load and 31 for a 1 s load.
    EXPECT_NEAR(widths[half], 128.0f + 619.0f * 0.5f, 619.0f * 3.0f * FRAME / c.seconds);
    EXPECT_EQ(Scene(), WorldLoader::SceneNameOfWorld(c.world));
}

// Only world 1, difficulty 1, level 1 takes 2.5 s. Changing the level, the difficulty or the world
// alone brings it down to 1 s.
INSTANTIATE_TEST_SUITE_P(Choices, LoadTimeTest,
                         ::testing::Values(LoadTimeCase{1, 1, 1, 2.5f}, LoadTimeCase{1, 1, 2, 1.0f},
                                           LoadTimeCase{1, 2, 1, 1.0f}, LoadTimeCase{0, 0, 0, 1.0f},
                                           LoadTimeCase{2, 1, 1, 1.0f}));

// A load slower than the load time: the bar follows its progress, never ahead
// and never back, and the scene activates only once the bar is full.
TEST_F(WorldLoaderTest, TheBarFollowsASlowLoadAndActivatesOnlyWhenFull) {
    constexpr int LOAD_FRAMES = 150;  // 2.5 s against a load time of 1 s
    // Set before LoadWorld so that the background load it starts is already a slow one.
    engine.scenes().SetBackgroundLoadFrames(LOAD_FRAMES);
    Loader()->LoadWorld(1, 1, 4, false);
    std::vector<float> widths;
    const int frames = RunUntilSwitch(600, widths);
    ASSERT_GT(frames, 0);
    const int waitFrames = static_cast<int>(WorldLoader::transitionTime / FRAME);
    for (std::size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GE(widths[i], widths[i - 1]) << "frame " << i;
        // The load asked for in frame waitFrames has run (i - waitFrames) frames.
        const float loaded = std::clamp(
            static_cast<float>(static_cast<int>(i) - waitFrames) / LOAD_FRAMES, 0.0f, 1.0f);
        // The bar may lag behind the load but not pass it. At frame 120 the load has run 75 of 150
        // frames, so the limit is 128 + 309.5 = 437.5.
        EXPECT_LE(widths[i], 128.0f + 619.0f * loaded + 0.01f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(widths.back(), WorldLoader::endBarWidth);
    // The load itself decides the total: about 45 frames of waiting plus 150 of loading, 195 in
    // all.
    EXPECT_NEAR(static_cast<float>(frames), static_cast<float>(waitFrames + LOAD_FRAMES), 4.0f);
}

// The load time is looked up again while the bar is filling, so an event during the load can
// shorten it. The time already spent still counts.
TEST_F(WorldLoaderTest, RemoteConfigurationArrivingCutsTheFirstLevelsLoadToOneSecond) {
    Loader()->LoadWorld(1, 1, 1, false);
    std::vector<float> widths;
    const int waitFrames = static_cast<int>(WorldLoader::transitionTime / FRAME);
    // 0.5 s into the 2.5 s load the bar is a fifth full.
    EXPECT_EQ(RunUntilSwitch(waitFrames + 30, widths), -1);
    // 0.5 of 2.5 s is 0.2, which puts the bar at 128 + 123.8 = 251.8.
    EXPECT_NEAR(widths.back(), 128.0f + 619.0f * 0.2f, 619.0f * 2.0f * FRAME / 2.5f);
    firebase->remoteConfigFetched = true;
    engine.RunFrame(FRAME);
    engine.RunFrame(FRAME);
    // Now 0.5 s of a 1 s load: half full, then on at the faster pace.
    EXPECT_NEAR(Loader()->fillBar->sizeDelta().x, 128.0f + 619.0f * 0.5f, 619.0f * 3.0f * FRAME);
    // Half of the one-second load remains, which is 30 frames.
    const int rest = RunUntilSwitch(400, widths);
    EXPECT_NEAR(static_cast<float>(rest), 30.0f, 4.0f);
}

// The first choice wins. The second call must leave not only the running load but also the stored
// world, difficulty and level untouched, or the new scene would open with the wrong level.
TEST_F(WorldLoaderTest, ASecondLoadWorldDuringAChangeIsIgnoredAndLaterLoadsStillRun) {
    WorldLoader* loader = Loader();
    loader->LoadWorld(2, 1, 3, false);
    engine.RunFrame(FRAME);
    EXPECT_TRUE(loader->sceneChangeUnderWay());
    loader->LoadWorld(1, 3, 7, false);
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 2);
    EXPECT_EQ(VolatileGameValues::difficultyLevel, 1);
    EXPECT_EQ(VolatileGameValues::currentLevelNumber, 3);
    // Pointers to the old loader are not used from here on; Loader() finds the one of the new
    // scene.
    std::vector<float> widths;
    ASSERT_GT(RunUntilSwitch(400, widths), 0);
    EXPECT_EQ(Scene(), "PiratesBay");
    // The next scene's loader is free, and its load is not stuck behind an orphan.
    Loader()->LoadWorld(0, 0, 0, false);
    ASSERT_GT(RunUntilSwitch(400, widths), 0);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(WorldLoaderTest, AWorldWithoutASceneIsRefusedAndLeavesTheChoiceAlone) {
    engine::LogCapture log;
    // Covers a negative number and numbers above the worlds that have scenes. The refusal must
    // come before anything is stored or marked as under way.
    for (int world : {3, -1, 24}) {
        Loader()->LoadWorld(world, 1, 1, false);
        EXPECT_FALSE(Loader()->sceneChangeUnderWay());
    }
    EXPECT_TRUE(log.Contains("has no scene"));
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 0);
    std::vector<float> widths;
    // Two seconds without a switch show that no load was started in the background.
    EXPECT_EQ(RunUntilSwitch(120, widths), -1);
    // A refused call must not block the loader for the next valid one.
    Loader()->LoadWorld(1, 1, 2, false);
    ASSERT_GT(RunUntilSwitch(400, widths), 0);
    EXPECT_EQ(Scene(), "SeasidePark");
}

// Passing true leaves the animator in End, but the bar still goes back to its start width and the
// 0.75 s wait still applies.
TEST_F(WorldLoaderTest, SkippingTheCoverStillResetsTheBarAndWaits) {
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(FRAME);
    }
    ASSERT_EQ(State(), "End");
    Loader()->LoadWorld(1, 1, 2, true);
    engine.RunFrame(FRAME);
    EXPECT_EQ(State(), "End");
    EXPECT_FLOAT_EQ(Loader()->fillBar->sizeDelta().x, WorldLoader::startBarWidth);
    std::vector<float> widths;
    const int frames = RunUntilSwitch(400, widths);
    // The one frame run before counting is added back. The total is 0.75 + 1 = 1.75 s, the same as
    // with the cover.
    EXPECT_NEAR(static_cast<float>(frames + 1) * FRAME, 1.75f, 4 * FRAME);
}

TEST_F(WorldLoaderTest, ALevelReloadCoversForAboutOneAndAHalfSeconds) {
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(FRAME);
    }
    WorldLoader* loader = Loader();
    // A level reload stays in the same scene, so it is timed by the animator's Start state and not
    // by a scene switch.
    loader->StartRoutine(loader->PlayLoadingAnimation());
    engine.RunFrame(FRAME);
    int coveredFrames = 1;
    // The limit keeps a cover that never lifts from hanging the test; the End check below then
    // fails.
    for (int i = 0; i < 200 && State() == "Start"; ++i) {
        engine.RunFrame(FRAME);
        ++coveredFrames;
    }
    EXPECT_EQ(State(), "End");
    EXPECT_NEAR(static_cast<float>(coveredFrames) * FRAME, 1.5f, 3 * FRAME);
    EXPECT_GE(loader->fillBar->sizeDelta().x, WorldLoader::endBarWidth - 0.01f);
}

// The first start has no world load behind it. SetupStaticLoadingBar prepares the bar,
// PlayFirstLoadingScreen fills it, and reaching End is what lifts the cover.
TEST_F(WorldLoaderTest, TheFirstStartsBarFillsOverOneSecondAndUncovers) {
    VolatileGameValues::firstload = true;
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrame(FRAME);
    WorldLoader* loader = Loader();
    loader->SetupStaticLoadingBar();
    loader->PlayFirstLoadingScreen();
    int frames = 0;
    float last = WorldLoader::startBarWidth;
    while (State() != "End" && frames < 200) {
        engine.RunFrame(FRAME);
        // Compared with the previous frame, so the bar may pause but must not shrink.
        EXPECT_GE(loader->fillBar->sizeDelta().x, last);
        last = loader->fillBar->sizeDelta().x;
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 1.0f, 3 * FRAME);
    // The alpha goes to the canvas group on the loader's own object, which fades the whole loading
    // screen at once.
    loader->SetLoadingAlphaTo(0.25f);
    EXPECT_FLOAT_EQ(loader->GetComponent<engine::CanvasGroup>()->alpha, 0.25f);
}

}  // namespace
}  // namespace loopvard::test
