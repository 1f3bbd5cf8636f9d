#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The platform's in-app review: a build prepares it, leaving the level shows it.
class GameReviewManager : public engine::Component {
public:
    void LoadReviewWindow() { reviewWindowLoaded = true; }
    // Launches the prepared review; nothing was prepared, nothing is shown.
    void ShowReviewWindow() {
        if (reviewWindowLoaded) {
            ++reviewWindowsShown;
        }
    }

    bool reviewWindowLoaded = false;
    int reviewWindowsShown = 0;
};

}  // namespace loopvard
