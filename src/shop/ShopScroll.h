#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class ScrollRect;
}

namespace loopvard {

// The two-page scroll of a shop menu, on its "ScrollParent": page p sits at
// normalised position p x `scrollIncrements`; a drag or a tab snaps to a page.
class ShopScroll : public engine::Component {
public:
    static constexpr float SNAP_SMOOTH_TIME = 0.15f;
    static constexpr float SNAP_DONE_DISTANCE = 0.0025f;

    // The name of its menu container.
    std::string menuType;
    int currentPage = 0;
    int totalPages = 2;
    float scrollIncrements = 1.0f;
    bool automatedScrollInProcess = false;
    // Kept between frames and between snaps.
    float automatedScrollVelocity = 0.0f;

    void Start() override;
    // A snap cut short by the menu closing must not leave the tabs locked.
    void OnDisable() override;

    void SnapToPage(int pageNumber);
    bool ScrollRequest(int pageNumber);
    void EndStoreDrag();
    void UpdateTopBanner();
    engine::Routine PerformAutomatedScroll(float targetPos);

private:
    engine::ScrollRect* Scroll() const;
};

}  // namespace loopvard
