/*
 * Moves a horizontal strip of pages so that it comes to rest on one page. A finished drag or a
 * chosen difficulty sets currentPage and targetPagePosition, then AutomatedScroll blocks dragging
 * and tells the menu, and Update eases the strip to the target over the next frames. Positions are
 * normalized from 0 to 1, and a page's position is its index times scrollIncrements, so
 * SnapToPageFrame2 has to run before the first drag or tab press.
 */
#include "menus/LevelScroll.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"

namespace loopvard {

namespace {

// The difficulty a page shows; a page with none counts as `otherwise`.
std::string DifficultyShown(const engine::GameObject* page, const std::string& otherwise) {
    for (const char* word : {"Hard", "Medium", "Easy"}) {
        if (NameContains(page, word)) {
            return word;
        }
    }
    return otherwise;
}

}  // namespace

void LevelScroll::Awake() {
    mainMenuManager = FindInRoot<MainMenuManager>("RuntimeScripts");
}

engine::ScrollRect* LevelScroll::Scroll() const {
    return GetComponent<engine::ScrollRect>();
}

void LevelScroll::Update() {
    engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) {
        return;
    }
    if (automatedScroll) {
        float q = engine::Mathf::SmoothDamp(scroll->horizontalNormalizedPosition(),
                                            targetPagePosition, automatedScrollVelocity,
                                            SNAP_SMOOTH_TIME, engine::Time::deltaTime());
        // SmoothDamp closes in on its target ever more slowly, so the last 0.0025 is jumped.
        // Dragging comes back in the same step.
        if (std::fabs(q - targetPagePosition) < SNAP_DONE_DISTANCE) {
            automatedScroll = false;
            q = targetPagePosition;
            scroll->horizontal = true;
        }
        scroll->SetHorizontalNormalizedPosition(q);
    } else if (snapToPage) {
        // Cleared first, so the position is set again just once, a frame after the request, when
        // the new layout has settled.
        snapToPage = false;
        SnapToPageFrame2();
    }
}

void LevelScroll::EndScroll() {
    engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) {
        return;
    }
    const float q = scroll->horizontalNormalizedPosition();
    const float s = scrollIncrements;
    int c = currentPage;
    // A quarter of a page step is enough to turn the page. With 5 pages the step is 0.25, so from
    // page 1 a release at 0.32 goes to page 2, while 0.30 falls back to page 1. One drag turns one
    // page at most.
    if (std::fabs(q - static_cast<float>(c) * s) > 0.25f * s) {
        const int next = q > static_cast<float>(c) * s ? c + 1 : c - 1;
        if (next >= 0 && next < numberOfLevelPages) {
            c = next;
        }
    }
    currentPage = c;
    targetPagePosition = static_cast<float>(c) * s;
    // At or past an end the scroll view settles the strip itself.
    if (q > 0.0f && q < 1.0f) {
        AutomatedScroll();
    }
}

void LevelScroll::AutomatedScroll() {
    automatedScroll = true;
    if (engine::ScrollRect* scroll = Scroll()) {
        scroll->horizontal = false;
    }
    if (mainMenuManager) {
        mainMenuManager->NewPage(currentPage);
    }
}

void LevelScroll::ScrollToDifficulty(const std::string& setDifficulty) {
    engine::Transform* pages = transform()->GetChild(0);
    if (pages == nullptr || pages->childCount() == 0) {
        return;
    }
    if (currentPage >= pages->childCount()) {
        currentPage = pages->childCount() - 1;
    }
    engine::Transform* shown = pages->GetChild(currentPage);
    // A page without a difficulty word counts as the wanted one, so the strip stays put.
    if (shown == nullptr || DifficultyShown(shown->gameObject(), setDifficulty) == setDifficulty) {
        return;
    }
    int index = 0;
    for (engine::Transform* page : pages->children()) {
        if (NameContains(page->gameObject(), setDifficulty)) {
            if (mainMenuManager) {
                currentPage = mainMenuManager->FindUnplayedPage(index, setDifficulty, pages);
            }
            targetPagePosition = scrollIncrements * static_cast<float>(currentPage);
            AutomatedScroll();
            return;
        }
        ++index;
    }
}

void LevelScroll::SnapToPage(int pageToScrollTo) {
    snapToPage = true;
    currentPage = pageToScrollTo;
    SnapToPageFrame2();
}

void LevelScroll::SnapToPageFrame2() {
    // Five pages lie 1/4 apart; a single page would divide by zero, so it gets 1.
    scrollIncrements =
        numberOfLevelPages >= 2 ? 1.0f / static_cast<float>(numberOfLevelPages - 1) : 1.0f;
    engine::Canvas::ForceUpdateCanvases();
    if (engine::ScrollRect* scroll = Scroll()) {
        scroll->SetHorizontalNormalizedPosition(scrollIncrements * static_cast<float>(currentPage));
    }
}

}  // namespace loopvard
