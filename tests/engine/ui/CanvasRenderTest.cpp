#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "DemoCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/CanvasOverlay.h"
#include "support/TempDir.h"

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const PixelImage& image, int x, int yUp) {
    const std::uint8_t* p = image.At(x, image.height - 1 - yUp);
    return {p[0], p[1], p[2]};
}

Rgb Expected(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

void ExpectColor(const PixelImage& image, Vector2 at, Color color, const char* where) {
    const Rgb p = PixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
    const Rgb e = Expected(color);
    EXPECT_NEAR(p.r, e.r, 4) << where;
    EXPECT_NEAR(p.g, e.g, 4) << where;
    EXPECT_NEAR(p.b, e.b, 4) << where;
}

// Counts pixels of a rectangle that are brighter than `level` on every channel.
int BrightPixels(const PixelImage& image, Rect r, int level) {
    int count = 0;
    for (int y = static_cast<int>(r.yMin()) + 1; y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.xMin()) + 1; x < static_cast<int>(r.xMax()); ++x) {
            const Rgb p = PixelAt(image, x, y);
            count += p.r > level && p.g > level && p.b > level ? 1 : 0;
        }
    }
    return count;
}

// A panel with text, a button and a paged scroll view, drawn in a real
// window (Xvfb under scripts/test) and checked pixel by pixel.
TEST(CanvasRender, PanelWithTextInTheWindow) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    Engine engine;
    auto backend = std::make_unique<GlRenderBackend>(std::make_unique<SdlGlWindow>(
        WindowSettings{.width = 270, .height = 480, .title = "canvas test"}));
    const glm::ivec2 size = backend->window().DrawableSize();
    auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    AddUISystems(engine);
    Screen::SetSize(size.x, size.y);
    const test::DemoCanvasLayout layout = test::BuildDemoCanvas();

    render.CaptureNextFrame();
    engine.RunFrame(1.0f / 60);
    PixelImage image;
    ASSERT_TRUE(render.TakeCapture(image));
    loopvard::test::TempDir dir;
    std::string error;
    ASSERT_TRUE(WritePng(dir.path() / "canvas.png", image, error)) << error;
    if (const char* keep = std::getenv("LOOPVARD_KEEP_RENDER")) {
        WritePng(keep, image, error);
    }

    ExpectColor(image, {2, 2}, layout.backgroundColor, "background");
    const Rect p = layout.panel;
    ExpectColor(image, {p.x + p.width * 0.1f, p.center().y}, layout.panelColor, "panel side");
    // Rounded corners: the first whole pixel inside the rectangle's corner lies
    // outside the rounding and shows the background (the pixel beside it is
    // already on the rounded rim, partly covered); the corner slice's inner
    // corner is panel.
    const Vector2 corner(std::ceil(p.xMin()), std::floor(p.yMax()) - 1);
    ExpectColor(image, corner, layout.backgroundColor, "panel corner");
    ExpectColor(image, {p.xMin() + layout.panelBorder, p.yMax() - layout.panelBorder},
                layout.panelColor, "inside the rounding");
    ExpectColor(image, {layout.button.xMin() + 4, layout.button.center().y}, layout.buttonColor,
                "button");
    ExpectColor(image, layout.scrollView.center(), layout.shownPageColor, "second page shown");
    const Rect right = layout.hiddenPageRight;
    ExpectColor(image, {right.xMin() + 3, right.center().y}, layout.panelColor,
                "next page clipped by the mask");
    // White glyphs on the orange panel and the green button.
    EXPECT_GT(BrightPixels(image, layout.title, 200), 40);
    EXPECT_GT(BrightPixels(image, layout.button, 200), 20);
    EXPECT_EQ(BrightPixels(image, Rect(p.x + 2, p.y + 2, p.width * 0.05f, p.height * 0.2f), 200),
              0);
}

}  // namespace
}  // namespace engine
