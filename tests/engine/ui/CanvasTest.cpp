/*
 * Checks how a canvas turns the screen size into a scale and a rectangle, how a nested canvas
 * takes the scale of its root, and how anchored children follow a change of screen size. World
 * corners are in screen pixels, while a rectangle's own size is in canvas units, and the tests
 * compare the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

struct ScaleCase {
    int width, height;
    Vector2 reference;
    float match;
    float expected;
};

TEST(Canvas, ScaleFactorFromReferenceResolution) {
    // For a 1080 x 1920 screen and a 540 x 1920 reference, the width ratio is 2 and the height
    // ratio 1. Match 0 takes the first and 1 the second; 0.5 gives the square root of 2, since the
    // blend is geometric and not the average 1.5. In the last case both ratios are 2, so the match
    // value makes no difference.
    const ScaleCase cases[] = {
        {1080, 1920, {1080, 1920}, 0.0f, 1.0f},
        {540, 960, {1080, 1920}, 0.0f, 0.5f},
        {1080, 1920, {540, 1920}, 0.0f, 2.0f},  // by width
        {1080, 1920, {540, 1920}, 1.0f, 1.0f},  // by height
        {1080, 1920, {540, 1920}, 0.5f, std::sqrt(2.0f)},
        {2048, 1536, {1024, 768}, 0.3f, 2.0f},
    };
    Engine engine;
    Canvas* canvas = test::MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    for (const ScaleCase& c : cases) {
        canvas->referenceResolution = c.reference;
        canvas->matchWidthOrHeight = c.match;
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << c.width << "x" << c.height;
        canvas->FitToScreen();
        const auto corners = canvas->rectTransform()->GetWorldCorners();
        // Canvas units times scale give pixels: at scale 0.5 a 540-pixel screen is 1080 units
        // wide.
        EXPECT_NEAR(canvas->rectTransform()->rect().width * c.expected, c.width, 1e-2f);
        EXPECT_EQ(Vector2(corners[0]), Vector2(0, 0));
        EXPECT_EQ(Vector2(corners[2]), Vector2(c.width, c.height));
    }
}

TEST(Canvas, NestedCanvasUsesRootScale) {
    Engine engine;
    Screen::SetSize(540, 960);
    Canvas* root = test::MakeCanvas();
    root->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    root->referenceResolution = {1080, 1920};
    auto* panel = test::MakeRect("Panel", root->transform(), {0, 0}, {100, 100});
    Canvas* nested = panel->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 0.5f);
}

TEST(Canvas, LayoutFollowsScreenChanges) {
    Engine engine;
    Canvas* canvas = test::MakeCanvas();
    auto* bar = test::MakeRect("Bar", canvas->transform(), {0, 0}, {0, 100});
    // Anchored to both ends of the top edge with a width of 0, the bar spans the screen, and its
    // top pivot makes it hang 100 down. At 800 x 600 it therefore runs from (0, 600) to (800,
    // 500).
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    Screen::SetSize(800, 600);
    engine.RunFrame(1.0f / 60);
    Canvas::ForceUpdateCanvases();
    const auto corners = bar->GetWorldCorners();
    EXPECT_EQ(Vector2(corners[1]), Vector2(0, 600));
    EXPECT_EQ(Vector2(corners[3]), Vector2(800, 500));
}

}  // namespace
}  // namespace engine
