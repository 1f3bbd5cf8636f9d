#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// Every button of the level canvas, the stage-clear ones shown too, lies
// whole on screens of every shape a phone or a window may have.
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
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene("SeasidePark"));
        for (int i = 0; i < 5; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
        engine::Transform* canvas = FindRootObject("Canvas")->transform();
        engine::Transform* contents = FindChildNamed(canvas, "LevelCompleteContents");
        for (engine::Transform* container : contents->children()) {
            container->gameObject()->SetActive(true);
        }
        engine::Canvas::ForceUpdateCanvases();
        int buttons = 0;
        for (engine::Button* button : canvas->GetComponentsInChildren<engine::Button>()) {
            ++buttons;
            const std::string& name = button->gameObject()->name();
            for (const engine::Vector3& corner :
                 engine::AsRect(button->transform())->GetWorldCorners()) {
                EXPECT_GE(corner.x, 0.0f) << name;
                EXPECT_LE(corner.x, w) << name;
                EXPECT_GE(corner.y, 0.0f) << name;
                EXPECT_LE(corner.y, h) << name;
            }
        }
        // UNDO, TURN/LIFT, VIEW; collect; next and retry; retry of the fail menu.
        EXPECT_EQ(buttons, 7);
    }
}

}  // namespace
}  // namespace loopvard
