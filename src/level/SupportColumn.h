#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace loopvard {

enum class SupportKind { StraightMiddle, StraightTunnel, TurnMiddle, StraightFloor, TurnFloor };

struct SupportPlacement {
    SupportKind kind = SupportKind::StraightMiddle;
    engine::Vector3 position;
    float yaw = 0.0f;
};

// What the column under one cell must hold, before any object is made.
struct SupportColumnRequest {
    float x = 0.0f;
    float z = 0.0f;
    // Height of the piece the column hangs from (the upper piece of a crossing).
    float columnTop = 0.0f;
    // Height of the lower piece of a crossing, or NO_CROSSING.
    float crossingHeight = NO_CROSSING;
    float turn = 0.0f;
    bool straight = true;
    int trackMaxHeight = 5;

    static constexpr float NO_CROSSING = 1000.0f;
};

// Middle supports one level apart down from the column top, a tunnel support
// where a lower piece passes, then the floor supports on the ground. Every
// level below a tunnel carries a second middle support at right angles, and a
// crossing stands on two floor supports at right angles.
std::vector<SupportPlacement> PlanSupportColumn(const SupportColumnRequest& request);

// A floor support that lies across its piece: its yaw more than one degree away
// from every multiple of 180, also for yaws read back just under 360.
bool IsCrosswiseYaw(float yawDegrees);

}  // namespace loopvard
