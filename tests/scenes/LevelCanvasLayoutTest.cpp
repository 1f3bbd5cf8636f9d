#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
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

bool Overlap(engine::Transform* a, engine::Transform* b) {
    const auto p = engine::AsRect(a)->GetWorldCorners();
    const auto q = engine::AsRect(b)->GetWorldCorners();
    return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
}

// The first picture or text under `object`, shown or not, that reaches above
// the screen's bottom edge (touching it is allowed); empty when there is none.
std::string FirstAboveBottom(engine::Transform* object) {
    constexpr float TOUCH = 0.5f;
    for (engine::Graphic* graphic :
         object->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        for (const engine::Vector3& corner :
             engine::AsRect(graphic->transform())->GetWorldCorners()) {
            if (corner.y > TOUCH) {
                return graphic->gameObject()->name();
            }
        }
    }
    return "";
}

// Every live button of the HUD lies whole on screens of every shape a phone or
// a window may have, the view button parked past the right edge until the
// circuit closes, beside the rotate instructions and over the parked
// stage-clear menu; the stage-clear buttons lie whole on screen, apart from
// each other, once their menu has risen.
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
        engine::Transform* instructions = canvas->Find("RotateInstructionsContainer");
        EXPECT_TRUE(OnScreen(instructions, w, h));
        int buttons = 0;
        for (engine::Button* button :
             canvas->Find("GameMenu")->gameObject()->GetComponentsInChildren<engine::Button>()) {
            if (button->transform() != view) {
                ++buttons;
                EXPECT_TRUE(OnScreen(button->transform(), w, h)) << button->gameObject()->name();
                EXPECT_FALSE(Overlap(button->transform(), instructions))
                    << button->gameObject()->name() << " under the rotate instructions";
            }
        }
        // Settings, hint, UNDO, TURN/LIFT.
        EXPECT_EQ(buttons, 4);
        EXPECT_GE(engine::AsRect(view)->GetWorldCorners()[0].x, w) << "parked";
        // Nothing of the parked stage-clear menu shows while the level is played.
        EXPECT_EQ(FirstAboveBottom(canvas->Find("LevelCompleteContents")), "");
        EXPECT_EQ(FirstAboveBottom(canvas->Find("StageClearBackground")), "");

        auto* session = FindInRoot<GameManager>("RuntimeScripts");
        auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
        session->trainsOnTrack = 1000;
        session->trackComplete = 1;
        run(150);
        EXPECT_TRUE(OnScreen(view, w, h)) << "slid in";
        // The risen partial menu dims the level below the view button, never over it.
        engine::Transform* background = canvas->Find("StageClearBackground");
        EXPECT_FALSE(Overlap(view, background)) << "under the stage-clear background";
        EXPECT_FALSE(Overlap(view, background->Find("Band"))) << "under its band";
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
        // The shrunk landscape menu keeps the shop's buttons clear of Next and Retry.
        for (const char* path :
             {"NextButtonContainer/NextButton", "NextButtonContainer/RetryButton"}) {
            for (const char* shop : {"StoreButton", "CustomizeButton"}) {
                engine::Transform* shopButton =
                    canvas->Find(contents + "Store&CustomizationButtons/" + shop);
                EXPECT_FALSE(w > h && Overlap(canvas->Find(contents + path), shopButton))
                    << path << " under " << shop;
            }
        }
    }
}

}  // namespace
}  // namespace loopvard
