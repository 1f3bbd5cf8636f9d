/*
 * Checks the places and sizes that layout groups give their children. Each test makes a parent,
 * adds a group and children, forces one rebuild and then compares positions measured from the
 * parent's upper-left corner. The expected numbers can be worked out by hand from padding, spacing
 * and child sizes. Rows, columns, a row that fits its own width and a grid are covered.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Lower-left corner of a child relative to the upper-left of its parent.
Vector2 FromTopLeft(const RectTransform& parent, const RectTransform& child) {
    // Corner 1 is the upper left and corner 0 the lower left. With y pointing up, a child inside
    // its parent gets a negative y here.
    const Vector3 topLeft = parent.GetWorldCorners()[1];
    const Vector3 lowerLeft = child.GetWorldCorners()[0];
    return Vector2(lowerLeft.x - topLeft.x, lowerLeft.y - topLeft.y);
}

class LayoutGroups : public testing::Test {
protected:
    // Must run before Child, which hangs new objects under the row stored here.
    RectTransform* Row(Vector2 size) {
        row = test::MakeRect("Row", nullptr, {0, 0}, size);
        return row;
    }
    RectTransform* Child(const std::string& name, Vector2 size) {
        return test::MakeRect(name, row, {0, 0}, size);
    }

    Engine engine;
    RectTransform* row = nullptr;
};

TEST_F(LayoutGroups, HorizontalRowWithPaddingAndSpacing) {
    Row({400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 10, 5, 5};
    group->spacing = 20;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* a = Child("A", {50, 40});
    auto* b = Child("B", {70, 60});
    auto* hidden = Child("Hidden", {500, 500});
    // An inactive child takes neither room nor spacing; otherwise C would start far to the right.
    hidden->gameObject()->SetActive(false);
    auto* c = Child("C", {30, 20});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Reading across: A starts at the padding, 10; B at 10 + 50 + 20 = 80; C at 80 + 70 + 20 =
    // 170. Lower edges are the top padding of 5 plus the child's height, so A gives 5 + 40 = 45.
    EXPECT_EQ(FromTopLeft(*row, *a), Vector2(10, -45));
    EXPECT_EQ(FromTopLeft(*row, *b), Vector2(80, -65));
    EXPECT_EQ(FromTopLeft(*row, *c), Vector2(170, -25));
    EXPECT_FLOAT_EQ(group->sizes(0).preferred, 10 + 50 + 20 + 70 + 20 + 30 + 10);
}

TEST_F(LayoutGroups, VerticalColumnControlsAndExpandsWidths) {
    Row({200, 300});
    auto* group = row->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The group sets the children's sizes itself, so their own 10 x 10 is replaced: heights come
    // from the preferred values, and widths stretch to the column's 200.
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    group->spacing = 10;
    auto* a = Child("A", {10, 10});
    a->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 50;
    auto* b = Child("B", {10, 10});
    b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 70;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(a->rect().size(), Vector2(200, 50));
    EXPECT_EQ(b->rect().size(), Vector2(200, 70));
    // A's 50, the spacing of 10 and B's own 70 add up to 130.
    EXPECT_EQ(FromTopLeft(*row, *b), Vector2(0, -130));
}

TEST_F(LayoutGroups, CentredRowAndContentSizeFitter) {
    Row({100, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{15, 15, 0, 0};
    group->spacing = 30;
    group->childAlignment = TextAnchor::MiddleCenter;
    auto* fitter = row->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        Child("Page" + std::to_string(i), {100, 80});
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(row->rect().width, 15 + 3 * 100 + 2 * 30 + 15);
    // The fitter has widened the row from 100 to 390. The third page starts at 15 + 2 * (100 + 30)
    // = 275. Centring 80 in a height of 100 leaves 10 above, so the lower edge is at 90.
    EXPECT_EQ(FromTopLeft(*row, *AsRect(row->GetChild(2))), Vector2(275, -90));
}

TEST_F(LayoutGroups, GridFixedColumns) {
    Row({500, 400});
    auto* grid = row->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The first value is the left padding and the third the top one, as the expected positions
    // below show.
    grid->padding = RectOffset{5, 0, 7, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        // The children's own size of 1 x 1 must give way to the cell size.
        cells.push_back(Child("Cell" + std::to_string(i), {1, 1}));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(cells[0]->rect().size(), Vector2(100, 50));
    EXPECT_EQ(FromTopLeft(*row, *cells[0]), Vector2(5, -57));
    EXPECT_EQ(FromTopLeft(*row, *cells[2]), Vector2(225, -57));
    // Cells step by 100 + 10 across and 50 + 20 down. Index 4 is column 1 of row 1: x is 5 + 110 =
    // 115, and the lower edge is 7 + 70 + 50 = 127.
    EXPECT_EQ(FromTopLeft(*row, *cells[4]), Vector2(115, -127));
    EXPECT_EQ(FromTopLeft(*row, *cells[6]), Vector2(5, -197));
    EXPECT_FLOAT_EQ(grid->sizes(0).preferred, 5 + 3 * 100 + 2 * 10);
    // Seven cells in three columns need three rows, the last holding a single cell.
    EXPECT_FLOAT_EQ(grid->sizes(1).preferred, 7 + 3 * 50 + 2 * 20);
}

}  // namespace
}  // namespace engine
