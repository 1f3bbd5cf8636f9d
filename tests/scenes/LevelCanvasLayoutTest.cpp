#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

bool OnScreen(engine::Transform* object, float w, float h) {
    for (const engine::Vector3& corner : engine::AsRect(object)->GetWorldCorners()) {
        if (corner.x < 0.0f || corner.x > w || corner.y < 0.0f || corner.y > h) {
            return false;
        }
    }
    return true;
}

// Every live button of the HUD lies whole on screens of every shape a phone or
// a window may have, the view button parked past the right edge until the
// circuit closes; the stage-clear buttons lie whole on screen once their menu
// has risen.
TEST(LevelCanvasLayout, EveryButtonLiesOnScreenAtAnyWindowSize) {
    const int sizes[][2] = {{540, 960},   {720, 1280},  {1080, 1920}, {1080, 2520}, {1280, 720},
                            {1920, 1080}, {2560, 1080}, {1000, 1000}, {800, 1280}};
    for (const auto& size : sizes) {
        const float w = static_cast<float>(size[0]);
        const float h = static_cast<float>(size[1]);
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        test::TempDir dir;
        engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
        engine::Screen::SetSize(size[0], size[1]);
        VolatileGameValues::currentWorldNumber = 1;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 5;
        engine.scenes().RegisterScene("WithPlayer", [] {
            engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
            scenes::BuildSeasideParkScene();
        });
        ASSERT_TRUE(engine.scenes().LoadScene("WithPlayer"));
        const auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                engine.RunFrame(1.0f / 60.0f);
            }
            engine::Canvas::ForceUpdateCanvases();
        };
        run(5);
        engine::Transform* canvas = FindRootObject("Canvas")->transform();
        engine::Transform* view = canvas->Find("GameMenu/UpperRightButtonContainer/ViewButton");
        int buttons = 0;
        for (engine::Button* button :
             canvas->Find("GameMenu")->gameObject()->GetComponentsInChildren<engine::Button>()) {
            if (button->transform() != view) {
                ++buttons;
                EXPECT_TRUE(OnScreen(button->transform(), w, h)) << button->gameObject()->name();
            }
        }
        // Settings, hint, UNDO, TURN/LIFT.
        EXPECT_EQ(buttons, 4);
        EXPECT_GE(engine::AsRect(view)->GetWorldCorners()[0].x, w) << "parked";

        auto* session = FindInRoot<GameManager>("RuntimeScripts");
        auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
        session->trainsOnTrack = 1000;
        session->trackComplete = 1;
        run(150);
        EXPECT_TRUE(OnScreen(view, w, h)) << "slid in";
        const std::string contents = "LevelCompleteContents/";
        for (const char* path :
             {"CollectCoinsButtonContainer/Collect", "CollectCoinsButtonContainer/TripleCollect"}) {
            EXPECT_TRUE(OnScreen(canvas->Find(contents + path), w, h)) << path;
        }
        menus->CollectEndOfLevelCoins(false);
        run(150);
        for (const char* path :
             {"NextButtonContainer/NextButton", "NextButtonContainer/RetryButton",
              "AchievementsContainer/0/Button"}) {
            EXPECT_TRUE(OnScreen(canvas->Find(contents + path), w, h)) << path;
        }
    }
}

}  // namespace
}  // namespace loopvard
