/*
 * Renders a tilted white box in real OpenGL windows and counts the in-between shades to tell
 * smoothed edges from hard ones. The helper builds a whole engine for each call, draws one frame
 * and returns the count, with the number of samples the window got passed back through a pointer.
 * The tests compare windows with and without samples and ask for more than a driver should have;
 * without a display they are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {
namespace {

// A white box turned against the view on black, in a window asking for
// `samples`; returns how many pixels along the picture show neither white
// nor black, the shades smooth edges are made of.
int EdgeShades(int samples, int* granted) {
    Engine engine;
    auto window = std::make_unique<SdlGlWindow>(
        WindowSettings{.width = 160, .height = 160, .title = "edges", .multisamples = samples});
    *granted = window->multisamples();
    // Read while the window is still held here. The next statement moves it into the backend and
    // leaves this pointer null.
    const glm::ivec2 size = window->DrawableSize();
    auto& render = engine.AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<GlRenderBackend>(std::move(window))));
    Screen::SetSize(size.x, size.y);
    GameObject::Create("Camera")->AddComponent<Camera>()->SetBackgroundColor(Color(0, 0, 0));
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient, Color::white());
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 5});
    // Tilted so that no edge of the face runs along a row or column. Edges then cut through
    // pixels, which is what gives partly covered ones.
    box->transform()->SetEulerAngles({0, 0, 17});
    box->AddComponent<MeshRenderer>(Mesh::Create(primitives::Box({3, 3, 0.1f})), Color::white());
    // The capture is asked for before the frame it should hold, and fetched after it.
    render.CaptureNextFrame();
    engine.RunFrame(1.0f / 60);
    PixelImage image;
    EXPECT_TRUE(render.TakeCapture(image));
    int shades = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // White light on white and black leaves the channels equal, so the first one is
            // enough.
            const int grey = image.At(x, y)[0];
            // The margin of 20 at either end leaves out pixels that are merely almost black or
            // almost white.
            shades += grey > 20 && grey < 235 ? 1 : 0;
        }
    }
    return shades;
}

TEST(GlMultisample, WindowsAskForFourSamplesAndEdgesGetShades) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    EXPECT_EQ(WindowSettings{}.multisamples, 4);
    int granted = 0;
    const int smooth = EdgeShades(4, &granted);
    // Getting no samples at all is a property of the driver, so it skips the test rather than
    // failing it.
    if (granted == 0) {
        GTEST_SKIP() << "this driver has no multisampled window";
    }
    EXPECT_EQ(granted, 4);
    // Starts at a value no window reports, so the 0 expected below must have been written by the
    // call.
    int none = -1;
    const int jagged = EdgeShades(0, &none);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(jagged, 0) << "without samples an edge pixel is box or background";
    // The box's four edges run some 4 x 80 pixels across the picture.
    EXPECT_GT(smooth, 150);
}

TEST(GlMultisample, MoreSamplesThanTheDriverHasFallBackToFewer) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    int granted = -1;
    EdgeShades(256, &granted);
    // Zero is fine here. What counts is that the window opens and reports what it really got.
    EXPECT_GE(granted, 0);
    EXPECT_LT(granted, 256);
}

}  // namespace
}  // namespace engine
