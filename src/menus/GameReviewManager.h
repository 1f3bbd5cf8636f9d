#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/InAppReview.h"

namespace loopvard {

// The platform's in-app review: a build prepares it under the review rule,
// leaving the level through "Next" or "Retry" launches it.
class GameReviewManager : public engine::Component {
public:
    // The store platform's review client of the last preparation.
    engine::InAppReview* reviewManager = nullptr;
    // The prepared flow; it launches once.
    std::shared_ptr<engine::ReviewInfo> playReviewInfo;
    int reviewWindowsShown = 0;

    void LoadReviewWindow();
    // Launches the prepared review; nothing was prepared, nothing is shown.
    void ShowReviewWindow();

private:
    engine::Routine RequestReview();
    engine::Routine LaunchReview(std::shared_ptr<engine::ReviewInfo> flow);
    // A preparation is under way.
    bool requesting = false;
};

}  // namespace loopvard
