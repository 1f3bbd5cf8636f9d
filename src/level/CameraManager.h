#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The level camera rig on the root "CameraManager". Its yaw is set by the
// build; ResetCamera puts the rig into its start pose for that yaw.
class CameraManager : public engine::Component {
public:
    void ResetCamera();

    // The rig's start yaw in degrees, as the build left it.
    float startYaw = 0.0f;
};

}  // namespace loopvard
