/*
 * Checks which canvases count as roots, in what order they are listed, and that they follow a
 * screen resize even when no frame is drawn. The first test builds one mixed scene and lists the
 * roots again after each change to it. The second runs whole frames with a backend that skips
 * drawing and resizes the screen late in a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/CanvasUpdate.h"

namespace engine {
namespace {

TEST(RootCanvases, BySortingOrderThenInTheOrderOfTheirScenesTrees) {
    Engine engine;
    Canvas* kept = test::MakeCanvas("Kept", 0);
    DontDestroyOnLoad(kept->gameObject());
    Canvas* back = test::MakeCanvas("Back", -5);
    GameObject* holder = GameObject::Create("Holder");
    Canvas* deep = test::MakeCanvas("Deep", 0);
    deep->transform()->SetParent(holder->transform());
    Canvas* front = test::MakeCanvas("Front", 3);
    Canvas* early = test::MakeCanvas("Early", 0);
    // Made last but moved first among the roots: tree order, not creation order.
    early->transform()->SetAsFirstSibling();
    // Its order of -10 would put it first if it were listed, but having a canvas above it keeps it
    // out.
    Canvas* nested = test::MakeCanvas("Nested", -10);
    nested->transform()->SetParent(front->transform());
    Canvas* off = test::MakeCanvas("Off", 0);
    off->gameObject()->SetActive(false);
    Canvas* disabled = test::MakeCanvas("Disabled", 0);
    disabled->SetEnabled(false);

    // Back leads with -5 and Front closes with 3. Among the zeros the scene's own tree comes
    // first, and Kept follows although it was made before them.
    EXPECT_EQ(RootCanvases(), (std::vector<Canvas*>{back, early, deep, kept, front}));
    front->sortingOrder = -6;  // a plain field: read at every call
    EXPECT_EQ(RootCanvases(), (std::vector<Canvas*>{front, back, early, deep, kept}));
    // Under Early this canvas stops being a root. Under Holder, which has no canvas, it was one.
    deep->transform()->SetParent(early->transform());
    EXPECT_EQ(RootCanvases(), (std::vector<Canvas*>{front, back, early, kept}));
    off->gameObject()->SetActive(true);
    EXPECT_EQ(RootCanvases(), (std::vector<Canvas*>{front, back, early, off, kept}));
}

// Layout code reading the canvas size at the end of a frame.
class ScreenResizer : public Component {
public:
    // Resizes once per request, so later frames keep the new size.
    void LateUpdate() override {
        if (resize) {
            Screen::SetSize(800, 600);
            resize = false;
        }
    }
    bool resize = false;
};

TEST(RootCanvases, WithoutDrawnFramesTheCanvasesStillUpdateAtTheRenderStep) {
    Engine engine;
    engine.AddSystem(std::make_unique<RenderSystem>(
        std::make_unique<NullRenderBackend>(NullRenderBackend::Frames::Skip)));
    AddUISystems(engine);
    Screen::SetSize(540, 960);
    Canvas* canvas = test::MakeCanvas();
    auto* resizer = GameObject::Create("Resizer")->AddComponent<ScreenResizer>();
    engine.RunFrame(1.0f / 60);
    resizer->resize = true;
    engine.RunFrame(1.0f / 60);
    // The resize came in LateUpdate of the last frame run, so the canvas must have been refitted
    // after that step in the same frame.
    EXPECT_EQ(canvas->rectTransform()->sizeDelta(), Vector2(800, 600));
}

}  // namespace
}  // namespace engine
