/*
 * Stateless arithmetic for a piece's turn, hop and height change; callers keep the current values
 * and pass them in again each frame.
 */
#include "level/TrackMotion.h"

#include "engine/math/Mathf.h"

namespace loopvard {

using engine::Mathf;

float TrackMotion::StepYaw(float workingYaw, float targetAngle, float deltaTime) {
    return Mathf::MoveTowards(workingYaw, targetAngle, rotateSpeed * deltaTime);
}

float TrackMotion::HopRise(float workingYaw, float targetAngle) {
    // d falls from 90 to 0 over a quarter turn, so the smaller of d and 90 - d peaks at 45: d = 30
    // gives 0.55 * 30 / 45, about 0.37.
    const float d = Mathf::Abs(workingYaw - targetAngle);
    return heightToJump * Mathf::Min(d, 90.0f - d) / 45.0f;
}

float TrackMotion::StepHeight(float currentHeight, float targetHeight, float deltaTime) {
    return Mathf::MoveTowards(currentHeight, targetHeight, changeheightSpeed * deltaTime);
}

bool TrackMotion::HeightInRange(float targetHeight, int trackMaxHeight) {
    return targetHeight <= static_cast<float>(trackMaxHeight) && targetHeight >= 0.0f;
}

float TrackMotion::HintYaw(float rowYaw) {
    // -270 becomes 90 and -180 becomes 180, while -90 stays.
    return rowYaw <= -180.0f ? rowYaw + 360.0f : rowYaw;
}

}  // namespace loopvard
