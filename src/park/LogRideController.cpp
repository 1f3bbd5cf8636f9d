/*
 * Creates the flume's three logs as its children, log i on segment i, so they start spread out and
 * segment 3 begins empty.
 */
#include "park/LogRideController.h"

#include "engine/core/GameObject.h"
#include "park/LogRideMovement.h"

namespace loopvard {

void LogRideController::Start() {
    if (!logRideVehiclePrefab) {
        return;
    }
    for (int i = 0; i < LOGS; ++i) {
        engine::GameObject* log = engine::Instantiate(logRideVehiclePrefab, engine::Vector3::zero(),
                                                      engine::Quaternion::identity(), transform());
        // LogRideMovement::Start places the log by this number, so it must be set first.
        if (auto* movement = log->GetComponent<LogRideMovement>()) {
            movement->trackNumber = i;
        }
    }
}

}  // namespace loopvard
