#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ScrollRect;
}

namespace loopvard {

class MainMenuManager;

// The strip of level pages on "ScrollParent": a drag snaps to the
// neighbouring page, a tab scrolls to its difficulty.
class LevelScroll : public engine::Component {
public:
    static constexpr float SNAP_SMOOTH_TIME = 0.15f;
    static constexpr float SNAP_DONE_DISTANCE = 0.0025f;

    int numberOfLevelPages = 0;
    int currentPage = 0;
    engine::Handle<MainMenuManager> mainMenuManager;
    float scrollIncrements = 1.0f;
    bool automatedScroll = false;
    float targetPagePosition = 0.0f;
    float automatedScrollVelocity = 0.0f;
    bool snapToPage = false;

    void Awake() override;
    void Update() override;

    // Bound to the end of a drag on the scroll view.
    void EndScroll();
    void AutomatedScroll();
    void ScrollToDifficulty(const std::string& setDifficulty);
    void SnapToPage(int pageToScrollTo);
    void SnapToPageFrame2();

private:
    engine::ScrollRect* Scroll() const;
};

}  // namespace loopvard
