/*
 * Fits the shop's menus to the screen and its safe area, working in canvas units throughout.
 * `SetUpMenus` sizes the top-level containers, then `SetupStore` lays out the top bar and scroll
 * view of the store and the customisation menu, and a page method centres their contents. Steps
 * depend on rectangles measured after earlier ones, hence the forced canvas updates between them.
 * Children are found by name, so renaming one in the scene drops it from the layout.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/SceneLookup.h"
#include "shop/ShopManager.h"
#include "shop/ShopScroll.h"

namespace loopvard {

namespace {

// The backgrounds' artwork is drawn for this width.
constexpr float BACKGROUND_REFERENCE_WIDTH = 1151.0f;

struct ScreenInCanvasUnits {
    float width;
    float height;
    float safeHeight;
    float safeBottom;
    float safeTopInset;
};

// Divides pixels by the canvas scale, which must not be 0. The safe area's y counts from the
// bottom, so the top inset is what remains: with a height of 2400, a safe height of 2200 and y =
// 80, it is 120 pixels, or 60 units at scale 2.
ScreenInCanvasUnits Measure(float canvasScale) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Rect safe = engine::Screen::safeArea();
    return {.width = w / canvasScale,
            .height = h / canvasScale,
            .safeHeight = safe.height / canvasScale,
            .safeBottom = safe.y / canvasScale,
            .safeTopInset = (h - safe.height - safe.y) / canvasScale};
}

engine::RectTransform* Rect(engine::Transform* t) {
    return t != nullptr ? engine::AsRect(t) : nullptr;
}

int Truncated(float v) {
    return static_cast<int>(v);
}

}  // namespace

// Two steps add to existing values: the shift of "ButtonParentContainer" here and the top and
// bottom padding in `SetupStorePages`. A second run on the same objects would add them again.
void ShopManager::SetUpMenus() {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
        canvasScale = canvas->scaleFactor();
    }
    // Brings the rectangles up to date before their sizes are read below.
    engine::Canvas::ForceUpdateCanvases();
    const ScreenInCanvasUnits screen = Measure(canvasScale);
    for (engine::Transform* child : transform()->children()) {
        const std::string& name = child->gameObject()->name();
        engine::RectTransform* rect = Rect(child);
        if (rect == nullptr) {
            continue;
        }
        if (name == "BackgroundContainer") {
            rect->SetSizeDelta({screen.width, screen.height});
            for (engine::Transform* background : child->children()) {
                engine::RectTransform* picture = Rect(background);
                if (background->gameObject()->name() != "Background" || picture == nullptr ||
                    picture->rect().height <= 0.0f) {
                    continue;
                }
                // The larger ratio makes the picture cover the screen in both directions. On a
                // screen of 1151 by 2400 units, a picture 2000 high gets max(1.0, 1.2) = 1.2 and
                // overlaps at the sides.
                const float scale = std::max(screen.width / BACKGROUND_REFERENCE_WIDTH,
                                             screen.height / picture->rect().height);
                background->SetLocalScale({scale, scale, 1.0f});
            }
        } else if (name == "ButtonParentContainer") {
            rect->SetSizeDelta({screen.width, screen.height});
            rect->SetAnchoredPosition(rect->anchoredPosition() +
                                      engine::Vector2(0.0f, screen.safeBottom));
        } else if (name == "Transition") {
            rect->SetSizeDelta({screen.width, screen.height});
        } else if (name == "StoreContainer" || name == "CustomContainer") {
            SetupStore(child);
        }
    }
    // The new sizes have to be in place before the scroll views snap to their first page; hiding
    // the menus comes after all measuring.
    engine::Canvas::ForceUpdateCanvases();
    InitialScrollSettings();
    HideMenus();
}

void ShopManager::SetupStore(engine::Transform* container) {
    const ScreenInCanvasUnits screen = Measure(canvasScale);
    if (engine::RectTransform* rect = Rect(container)) {
        rect->SetSizeDelta({screen.width, screen.height});
    }
    engine::Transform* topPanel = container->Find("TopPanel");
    engine::RectTransform* row = Rect(container->Find("TopPanel/TopPanelButtonContainer"));
    if (topPanel != nullptr && row != nullptr) {
        const float a = row->rect().height;
        row->SetSizeDelta({screen.width, a});
        float sum = 0.0f;
        for (engine::Transform* element : row->children()) {
            if (engine::RectTransform* r = Rect(element)) {
                sum += r->rect().width;
            }
        }
        if (auto* layout = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) {
            if (screen.width > sum) {
                // Each gap gets half of the spare width, which fills the row when it has three
                // elements. With a screen of 1000 and elements of 701 in total, 149.5 is cut to
                // 149, so the row never grows wider than the screen.
                layout->spacing = static_cast<float>(Truncated((screen.width - sum) * 0.5f));
            } else {
                engine::Log::Info("BAD: Banner elements exceed width!");
            }
        }
        if (engine::RectTransform* panel = Rect(topPanel)) {
            // The panel reaches up through the inset above the safe area, while the row of buttons
            // keeps its height a.
            panel->SetSizeDelta({screen.width, a + screen.safeTopInset});
            panel->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    // Stays 0 until "TopPanel" is met, so that child has to come before "ScrollParent" for the
    // view to be placed below it.
    float b = 0.0f;
    for (engine::Transform* child : container->children()) {
        engine::RectTransform* rect = Rect(child);
        if (rect == nullptr) {
            continue;
        }
        if (child->gameObject()->name() == "TopPanel") {
            b = rect->rect().height;
        } else if (child->gameObject()->name() == "ScrollParent") {
            // b includes the top inset, which the safe height already leaves out, so it is taken
            // off first. With a safe height of 2000, an inset of 100 and b = 250, the view is 1850
            // high.
            rect->SetSizeDelta({screen.width, screen.safeHeight - (b - screen.safeTopInset)});
            rect->SetAnchoredPosition({0.0f, -b});
        }
    }
    if (engine::Transform* scrollParent = container->Find("ScrollParent")) {
        if (container->gameObject()->name() == "StoreContainer") {
            SetupStorePages(scrollParent);
        } else {
            SetupCustomPages(scrollParent, b);
        }
    }
    UpdateCoinAndHintDisplays();
    if (container->gameObject()->name() == "CustomContainer") {
        // Refreshes the track buttons as well, through `GetCustomContainer`.
        SetupCarButtons();
    }
}

void ShopManager::SetupStorePages(engine::Transform* scrollParent) {
    engine::Canvas::ForceUpdateCanvases();
    if (scrollParent->childCount() == 0) {
        return;
    }
    engine::Transform* content = scrollParent->GetChild(0);
    auto* rowLayout = content->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    // The second child serves as the measure for all pages; with fewer children the layout stays
    // as it is.
    engine::RectTransform* page = content->childCount() > 1 ? Rect(content->GetChild(1)) : nullptr;
    engine::RectTransform* view = Rect(scrollParent);
    if (rowLayout == nullptr || page == nullptr || view == nullptr) {
        return;
    }
    const float pw = page->rect().width;
    const float ph = page->rect().height;
    const float v = view->rect().height;
    float k = 1.0f;
    // Pages too tall for the view are shrunk: 1000 in a view of 800 gives k = 0.8. Shorter ones
    // keep their size and are centred, with half of the spare height added to the padding above
    // and below.
    if (ph > v) {
        k = v / ph;
        content->SetLocalScale({k, k, 1.0f});
    } else {
        const int d = engine::Mathf::RoundToInt(v - ph);
        rowLayout->padding.top += d / 2;
        rowLayout->padding.bottom += d / 2;
    }
    const ScreenInCanvasUnits screen = Measure(canvasScale);
    // With k = 1, a screen of 1000 and pages of 800, e is 100 and the spacing 200. Pages then
    // start at 100 and 1100, each in the middle of its own screen width.
    const int e = engine::Mathf::RoundToInt((screen.width - k * pw) * 0.5f);
    rowLayout->padding.left = e;
    rowLayout->padding.right = e;
    rowLayout->spacing = static_cast<float>(2 * e);
}

void ShopManager::SetupCustomPages(engine::Transform* scrollParent, float topBannerHeight) {
    engine::Canvas::ForceUpdateCanvases();
    if (scrollParent->childCount() == 0) {
        return;
    }
    const ScreenInCanvasUnits screen = Measure(canvasScale);
    engine::Transform* content = scrollParent->GetChild(0);
    // The same height `SetupStore` gives the scroll view, so the pages fill it exactly.
    const float h = screen.safeHeight - (topBannerHeight - screen.safeTopInset);
    if (engine::RectTransform* rect = Rect(content)) {
        // Wide enough for two pages side by side, each one screen wide.
        rect->SetSizeDelta({2.0f * screen.width, h});
        // The scroll view already sits below the top bar, so the pages
        // start at its own top.
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    for (engine::Transform* page : content->children()) {
        engine::RectTransform* rect = Rect(page);
        if (rect == nullptr) {
            continue;
        }
        rect->SetSizeDelta({screen.width, h});
        const float pw = screen.width;
        if (NameContains(page->gameObject(), "Cars")) {
            if (auto* grid =
                    page->gameObject()->GetComponentInChildren<engine::GridLayoutGroup>(true)) {
                const int columns = grid->constraintCount;
                // Centres the grid by splitting what the cells leave over: a width of 1000 with
                // two columns of 400 and a gap of 40 leaves 160, so 80 on each side.
                const int padding = Truncated(pw - (grid->spacing.x + static_cast<float>(columns) *
                                                                          grid->cellSize.x)) /
                                    2;
                grid->padding.left = padding;
                grid->padding.right = padding;
            }
        } else if (NameContains(page->gameObject(), "Tracks")) {
            auto* column =
                page->gameObject()->GetComponentInChildren<engine::VerticalLayoutGroup>(true);
            engine::Transform* rows = page->Find("TracksPage");
            // The first row stands for the width of all rows; without one the column keeps its
            // padding.
            engine::RectTransform* first =
                rows != nullptr && rows->childCount() > 0 ? Rect(rows->GetChild(0)) : nullptr;
            if (column != nullptr && first != nullptr) {
                const int padding = Truncated(pw - first->rect().width) / 2;
                column->padding.left = padding;
                column->padding.right = padding;
            }
        }
    }
}

void ShopManager::InitialScrollSettings() {
    for (ShopScroll* scroll : gameObject()->GetComponentsInChildren<ShopScroll>()) {
        scroll->SnapToPage(0);
    }
}

}  // namespace loopvard
