/*
 * Moves a menu's scroll between its two pages and keeps the tab highlight in step. SnapToPage
 * jumps at once, while ScrollRequest and EndStoreDrag start a glide in PerformAutomatedScroll.
 * They share automatedScrollInProcess, which must be set before the routine starts because its
 * loop runs only while the flag holds.
 */
#include "shop/ShopScroll.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ScrollRect.h"
#include "level/SceneLookup.h"
#include "shop/ShopManager.h"

namespace loopvard {

void ShopScroll::Start() {
    totalPages = 2;
    scrollIncrements = 1.0f;
}

void ShopScroll::OnDisable() {
    if (automatedScrollInProcess) {
        // Clearing the flag lets ScrollRequest accept tabs again, and dragging is restored because
        // the glide had switched it off.
        automatedScrollInProcess = false;
        if (engine::ScrollRect* scroll = Scroll()) {
            scroll->horizontal = true;
        }
    }
}

engine::ScrollRect* ShopScroll::Scroll() const {
    return gameObject()->GetComponent<engine::ScrollRect>();
}

void ShopScroll::SnapToPage(int pageNumber) {
    // Any page number other than 0 counts as page 1.
    currentPage = pageNumber != 0 ? 1 : 0;
    if (engine::ScrollRect* scroll = Scroll()) {
        scroll->StopMovement();
        scroll->SetHorizontalNormalizedPosition(currentPage == 1 ? 1.0f : 0.0f);
    }
    UpdateTopBanner();
}

void ShopScroll::UpdateTopBanner() {
    if (auto* shop = FindInRoot<ShopManager>("Shop&CustomMenus")) {
        shop->UpdateStoreBannerByPage(menuType, currentPage);
    }
}

bool ShopScroll::ScrollRequest(int pageNumber) {
    if (automatedScrollInProcess) {
        return false;
    }
    currentPage = pageNumber;
    automatedScrollInProcess = true;
    StartRoutine(PerformAutomatedScroll(static_cast<float>(pageNumber) * scrollIncrements));
    return true;
}

void ShopScroll::EndStoreDrag() {
    engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) {
        return;
    }
    const float x = scroll->horizontalNormalizedPosition();
    const float s = scrollIncrements;
    int c = currentPage;
    // A drag must cover more than a quarter page to turn it: from page 0, 0.3 goes on to page 1
    // while 0.2 glides back to 0.
    if (std::fabs(x - static_cast<float>(c) * s) > 0.25f * s) {
        c = x > static_cast<float>(c) * s ? c + 1 : c - 1;
        // A fling past either end stays on the end page, so the next drag
        // is measured from a page that exists.
        c = engine::Mathf::Clamp(c, 0, totalPages - 1);
        currentPage = c;
    }
    if (x <= 0.0f || x >= 1.0f || automatedScrollInProcess) {
        return;
    }
    automatedScrollInProcess = true;
    StartRoutine(PerformAutomatedScroll(static_cast<float>(c) * s));
    UpdateTopBanner();
}

engine::Routine ShopScroll::PerformAutomatedScroll(float targetPos) {
    const engine::Handle<engine::ScrollRect> scroll = Scroll();
    if (scroll) {
        // Dragging is disabled during the glide so that the player's finger and the routine do not
        // both move the content.
        scroll->horizontal = false;
        scroll->StopMovement();
    }
    while (automatedScrollInProcess && scroll) {
        float x = scroll->horizontalNormalizedPosition();
        x = engine::Mathf::SmoothDamp(x, targetPos, automatedScrollVelocity, SNAP_SMOOTH_TIME,
                                      engine::Time::deltaTime());
        // Smoothing only creeps towards its target, so within 0.0025 the position is set to the
        // exact page and the glide ends.
        if (std::fabs(x - targetPos) < SNAP_DONE_DISTANCE) {
            automatedScrollInProcess = false;
            x = targetPos;
            scroll->horizontal = true;
        }
        scroll->SetHorizontalNormalizedPosition(x);
        co_await engine::NextFrame{};
    }
}

}  // namespace loopvard
