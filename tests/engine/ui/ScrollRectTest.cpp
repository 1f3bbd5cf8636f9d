/*
 * Drives a horizontal scroll view of four pages with synthetic pointer events and checks dragging,
 * snapping, elastic edges and clicks on a button inside it. Pointer events reach the ScrollRect
 * through the EventSystem; when a drag ends, its listener hands over to the Pager, which picks a
 * page and then moves the content in Update as frames run. The two share the scroll position and
 * the horizontal flag, which the Pager holds off while it snaps. Tests that want the bare
 * ScrollRect disable the Pager first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using Phase = EventSystem::Phase;
constexpr int kPages = 4;

// Snaps a paged strip to the page a drag ends nearest to, the way the level
// pages do: a quarter page of travel turns the page.
class Pager : public Component {
public:
    Handle<ScrollRect> scroll;
    int currentPage = 0;
    float target = 0;
    float velocity = 0;
    bool snapping = false;
    int endDrags = 0;

    void OnEndDrag() {
        ++endDrags;
        // Four pages have three gaps, so a page is 1/3 in normalized position. The turning point
        // is a quarter of that, about 0.083, or 100 of the 1200 pixels of travel.
        const float step = 1.0f / (kPages - 1);
        const float q = scroll->horizontalNormalizedPosition();
        if (std::fabs(q - currentPage * step) > 0.25f * step) {
            // Moves one page at most however far the drag went, and the clamp keeps a drag past
            // either end on the first or last page.
            currentPage =
                std::clamp(currentPage + (q > currentPage * step ? 1 : -1), 0, kPages - 1);
        }
        target = currentPage * step;
        snapping = true;
        // Keeps a new drag from moving the content against the snap; Update turns it back on when
        // the target is reached.
        scroll->horizontal = false;
    }

    void Update() override {
        if (!snapping) {
            return;
        }
        // SmoothDamp updates velocity through the reference, so it must persist between frames for
        // the motion to stay smooth.
        float q = Mathf::SmoothDamp(scroll->horizontalNormalizedPosition(), target, velocity, 0.15f,
                                    Time::deltaTime());
        // SmoothDamp approaches its target ever more slowly, so the last 0.0025, about 3 pixels
        // here, is closed in one step. This puts the content exactly on the page and ends the
        // snap.
        if (std::fabs(q - target) < 0.0025f) {
            q = target;
            snapping = false;
            scroll->horizontal = true;
        }
        scroll->SetHorizontalNormalizedPosition(q);
    }
};

class PagedScroll : public testing::Test {
protected:
    void SetUp() override {
        events = &engine.AddSystem(std::make_unique<EventSystem>());
        Canvas* canvas = test::MakeCanvas();
        auto* view = test::MakeRect("ScrollParent", canvas->transform(), {0, 0}, {400, 300});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->vertical = false;
        // The width starts at 0 because the fitter supplies it: four pages of 400 make 1600.
        // Anchor and pivot both sit on the left edge, so anchoredPosition.x is 0 on the first page
        // and falls by 400 per page.
        content = test::MakeRect("LevelSelectionContainer", view, {0, 0}, {0, 300});
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < kPages; ++i) {
            test::MakeImage("EasySelectionContainer" + std::to_string(i), content, {0, 0},
                            {400, 300});
        }
        scroll->content = content;
        pager = view->gameObject()->AddComponent<Pager>();
        pager->scroll = scroll;
        // The handle is tested before use in case the pager is gone, and the enabled check is
        // needed because disabling a component does not remove its listener.
        scroll->onEndDrag.AddListener([p = Handle<Pager>(pager)] {
            if (p && p->enabled()) {
                p->OnEndDrag();
            }
        });
        // Lets the layout settle; tests read the content width and start dragging without running
        // a frame of their own.
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0f / 60);
        }
    }

    // A finger dragged horizontally across the strip over several frames.
    void Drag(float fromX, float toX) {
        events->ProcessPointer({0, Vector2(fromX, 960), Phase::Began});
        Frames(1);
        for (int step = 1; step <= 6; ++step) {
            events->ProcessPointer(
                {0, Vector2(fromX + (toX - fromX) * step / 6.0f, 960), Phase::Moved});
            Frames(1);
        }
        // No frame follows, so the callers can check what the end of the drag did before a snap
        // step runs.
        events->ProcessPointer({0, Vector2(toX, 960), Phase::Ended});
    }

    Engine engine;
    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Pager* pager = nullptr;
};

TEST_F(PagedScroll, DragMovesContentAndSnapsToNextPage) {
    EXPECT_FLOAT_EQ(content->rect().width, 1600.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    Drag(700, 500);
    EXPECT_EQ(pager->endDrags, 1);
    // The finger moved 200 pixels; the bound is loose and still beyond the 100 that turn a page.
    EXPECT_LT(content->anchoredPosition().x, -150.0f);
    Frames(120);
    EXPECT_EQ(pager->currentPage, 1);
    EXPECT_FALSE(pager->snapping);
    EXPECT_NEAR(content->anchoredPosition().x, -400.0f, 0.01f);
    EXPECT_EQ(pager->endDrags, 1);
}

TEST_F(PagedScroll, ShortDragSnapsBack) {
    // 50 pixels is about 0.042 in normalized position, under the 0.083 needed to turn the page.
    Drag(700, 650);
    Frames(120);
    EXPECT_EQ(pager->currentPage, 0);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);
}

TEST_F(PagedScroll, DraggingOffDuringSnapIgnoresTheFinger) {
    Drag(700, 500);
    Frames(2);
    ASSERT_TRUE(pager->snapping);
    const float x = content->anchoredPosition().x;
    events->ProcessPointer({1, Vector2(700, 960), Phase::Began});
    events->ProcessPointer({1, Vector2(650, 960), Phase::Moved});
    events->ProcessPointer({1, Vector2(450, 960), Phase::Moved});
    // No frame ran since x was read, so the pager has not moved the content and a difference could
    // only come from this finger.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, x);
    events->ProcessPointer({1, Vector2(450, 960), Phase::Ended});
    // The end of the drag is still reported while the direction is switched off.
    EXPECT_EQ(pager->endDrags, 2);
}

TEST_F(PagedScroll, PositionByCode) {
    struct Case {
        float normalized;
        float x;
    };
    // The content is 1600 wide in a view of 400, so x is -1200 times the normalized position: 0.5
    // gives -600.
    for (const Case c :
         {Case{1.0f, -1200.0f}, Case{1.0f / 3, -400.0f}, Case{0.5f, -600.0f}, Case{0.0f, 0.0f}}) {
        scroll->SetHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition().x, c.x, 1e-3f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized, 1e-5f);
    }
}

TEST_F(PagedScroll, ElasticEdgeSpringsBack) {
    // With the pager on, its snap would pull the strip back and hide the ScrollRect's own spring.
    pager->SetEnabled(false);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Drag(700, 400);  // past the end of the strip
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 1.0f);
    Frames(180);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(PagedScroll, SwitchedOffDirectionIgnoresDrags) {
    pager->SetEnabled(false);
    scroll->horizontal = false;
    Drag(700, 300);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(PagedScroll, DragFromAButtonScrollsWithoutPressingIt) {
    // A level button on the first page, under the finger's path.
    auto* level = test::MakeImage("Level1", content->GetChild(0), {0, 0}, {200, 200})
                      ->gameObject()
                      ->AddComponent<Button>();
    int clicks = 0;
    level->onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);
    // The finger goes down on the button, so the press must be given up once the movement becomes
    // a drag.
    Drag(600, 400);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(level->isPressed());
    EXPECT_EQ(pager->endDrags, 1);
    EXPECT_LT(content->anchoredPosition().x, -150.0f);
    Frames(120);
    // The drag turned to the second page; this brings the button back under the finger for the
    // click.
    scroll->SetHorizontalNormalizedPosition(0);
    events->ProcessPointer({0, Vector2(540, 960), Phase::Began});
    events->ProcessPointer({0, Vector2(543, 960), Phase::Ended});  // a jitter, not a drag
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pager->endDrags, 1);
}

}  // namespace
}  // namespace engine
