#pragma once

#include "engine/core/Component.h"
#include "engine/core/Templates.h"

namespace loopvard {

// The log flume: its children 0 to 3 are the flume's segments; three logs
// float round them from the start.
class LogRideController : public engine::Component {
public:
    static constexpr int LOGS = 3;

    engine::Recipe logRideVehiclePrefab;

    void Start() override;
};

}  // namespace loopvard
