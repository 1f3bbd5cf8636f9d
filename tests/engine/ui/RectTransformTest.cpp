/*
 * Checks how anchors, pivot, anchored position and size delta turn into a size and world corners,
 * and how later moves and resizes feed back into those values. A table of layouts runs against one
 * fixed parent, then separate tests change a parent or child after it was first placed. An Engine
 * is constructed before the scene objects, which are created without being handed one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedSize;
    Vector2 expectedLowerLeft;  // world, parent 200 x 100 centred at (500, 500)
};

// Names the case in test listings.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

// A size is the anchor span plus sizeDelta, and the pivot lands on the anchor point plus
// anchoredPosition. In stretch_inset the span is the full 200 x 100, so the size is 200 - 20 by
// 100 - 10 and the lower left is 500 - 90, 500 - 45.
const AnchorCase kAnchorCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {40, 20}, {480, 490}},
    {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {40, 20}, {40, 20}, {490, 485}},
    {"upper_left_pivot", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {40, 20}, {40, 20}, {400, 530}},
    {"lower_right_pivot_centre",
     {1, 0},
     {1, 0},
     {0.5f, 0.5f},
     {0, 0},
     {40, 20},
     {40, 20},
     {580, 440}},
    {"stretch_full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {400, 450}},
    {"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {180, 90}, {410, 455}},
    {"stretch_x_bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {200, 30}, {400, 455}},
    {"pivot_right_top", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {40, 20}, {40, 20}, {460, 480}},
};

class AnchorLayout : public testing::TestWithParam<AnchorCase> {
protected:
    Engine engine;
};

TEST_P(AnchorLayout, PlacesRectInParent) {
    const AnchorCase& c = GetParam();
    GameObject* root = GameObject::Create<RectTransform>("Root");
    auto* parent = AsRect(root->transform());
    parent->SetSizeDelta({200, 100});
    parent->SetAnchoredPosition({500, 500});
    GameObject* o = GameObject::Create<RectTransform>("Child", parent);
    auto* rt = AsRect(o->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);

    EXPECT_EQ(rt->rect().size(), c.expectedSize);
    const auto corners = rt->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so the pair pins both place and
    // extent.
    EXPECT_EQ(Vector2(corners[0]), c.expectedLowerLeft);
    EXPECT_EQ(Vector2(corners[2]), c.expectedLowerLeft + c.expectedSize);
}

INSTANTIATE_TEST_SUITE_P(RectTransform, AnchorLayout, testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, StretchedChildFollowsParentResize) {
    Engine engine;
    auto* parent = test::MakeRect("Parent", nullptr, {0, 0}, {100, 100});
    auto* child = test::MakeRect("Child", parent, {0, 0}, {0, 0});
    child->SetAnchors({0, 0}, {1, 0});
    child->SetPivot({0, 0});
    parent->SetSizeDelta({300, 100});
    // The anchor span grows from 100 to 300 while sizeDelta stays 0, so the width follows without
    // a call on the child.
    EXPECT_EQ(child->rect().width, 300.0f);
    EXPECT_EQ(Vector2(child->GetWorldCorners()[0]), Vector2(-150, -50));
}

TEST(RectTransform, DirectMovesShiftTheAnchoredPosition) {
    Engine engine;
    auto* parent = test::MakeRect("Parent", nullptr, {0, 0}, {100, 100});
    auto* child = test::MakeRect("Child", parent, {10, 20}, {10, 10});
    // The anchor moves to the parent's lower left, (-50, -50), and the anchored position (10, 20)
    // is kept, which puts the child at (-40, -30).
    child->SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(Vector2(child->position()), Vector2(-40, -30));
    child->Translate(Vector3(5, -5, 0));
    EXPECT_EQ(child->anchoredPosition(), Vector2(15, 15));
    child->SetPosition(Vector3(0, 0, 0));
    EXPECT_EQ(child->anchoredPosition(), Vector2(50, 50));
    // The moved position stays relative to the anchor when the parent grows.
    parent->SetSizeDelta({200, 200});
    // The anchor is now at (-100, -100), and adding the kept (50, 50) gives this point.
    EXPECT_EQ(Vector2(child->position()), Vector2(-50, -50));
}

TEST(RectTransform, OffsetsAndSizeWithCurrentAnchors) {
    Engine engine;
    auto* parent = test::MakeRect("Parent", nullptr, {0, 0}, {200, 100});
    auto* child = test::MakeRect("Child", parent, {0, 0}, {0, 0});
    child->SetAnchors({0, 0}, {1, 1});
    // With full stretch the offsets are insets from the parent's corners: -100 + 10 to 100 - 30
    // across and -50 + 20 to 50 - 40 up, which is 160 x 40.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->rect().size(), Vector2(160, 40));
    EXPECT_EQ(Vector2(child->GetWorldCorners()[0]), Vector2(-90, -30));
    // The anchors still span 200, so a width of 50 means a sizeDelta.x of -150.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_EQ(child->rect().width, 50.0f);
}

}  // namespace
}  // namespace engine
