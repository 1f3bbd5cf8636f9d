#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The platform's in-app review: a build prepares it, leaving the level shows it.
class GameReviewManager : public engine::Component {
public:
    void LoadReviewWindow() { reviewWindowLoaded = true; }

    bool reviewWindowLoaded = false;
};

}  // namespace loopvard
