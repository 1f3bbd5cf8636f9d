#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// Touch input of a level; the build drops any touch in progress.
class TouchHandler : public engine::Component {
public:
    void ResetTouchHandler() { touchInProgress = false; }

    bool touchInProgress = false;
};

}  // namespace loopvard
