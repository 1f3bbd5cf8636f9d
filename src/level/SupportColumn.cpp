/*
 * Plans the supports under one cell as a plain list of kind, position and yaw, without touching
 * the scene. The list runs from the top down and ends with the floor supports. IsCrosswiseYaw is a
 * separate test on a yaw and shares no state with the planning.
 */
#include "level/SupportColumn.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace loopvard {

namespace {
constexpr float SAME_POSITION_DISTANCE = 0.05f;
}

std::vector<SupportPlacement> PlanSupportColumn(const SupportColumnRequest& request) {
    std::vector<SupportPlacement> column;
    const float secondTurn = request.turn + 90.0f;
    bool tunnelPlaced = false;
    float d = request.columnTop;
    for (int level = 0; level < request.trackMaxHeight - 1; ++level) {
        // Stepping down first puts the first support one level below the piece: a top of 5 with
        // trackMaxHeight 5 gives heights 4, 3, 2 and 1.
        d -= 1.0f;
        const engine::Vector3 at{request.x, d, request.z};
        if (!request.straight) {
            column.push_back({SupportKind::TurnMiddle, at, request.turn});
            continue;
        }
        // Tested before the tunnel check, so the tunnel's own level gets no crosswise support,
        // just the levels under it.
        if (tunnelPlaced) {
            column.push_back({SupportKind::StraightMiddle, at, secondTurn});
        }
        if (engine::Mathf::Abs(request.crossingHeight - d) < SAME_POSITION_DISTANCE) {
            column.push_back({SupportKind::StraightTunnel, at, request.turn});
            tunnelPlaced = true;
        } else {
            column.push_back({SupportKind::StraightMiddle, at, request.turn});
        }
    }
    const engine::Vector3 floor{request.x, 0.0f, request.z};
    if (request.straight) {
        column.push_back({SupportKind::StraightFloor, floor, request.turn});
        if (request.crossingHeight < SupportColumnRequest::NO_CROSSING) {
            column.push_back({SupportKind::StraightFloor, floor, secondTurn});
        }
    } else {
        column.push_back({SupportKind::TurnFloor, floor, request.turn});
    }
    return column;
}

bool IsCrosswiseYaw(float yawDegrees) {
    // Folds the yaw to its distance from the nearest multiple of 180: 359.5 becomes 179.5, then
    // 0.5, so it isn't crosswise, while 90 stays 90 and is.
    const float r = std::fmod(engine::Mathf::Abs(yawDegrees), 180.0f);
    return engine::Mathf::Min(r, 180.0f - r) > 1.0f;
}

}  // namespace loopvard
