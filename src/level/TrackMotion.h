#pragma once

namespace loopvard {

// The numbers of a piece's own moves.
struct TrackMotion {
    static constexpr float rotateSpeed = 300.0f;       // degrees per second
    static constexpr float heightToJump = 0.55f;       // units, peak of the hop
    static constexpr float changeheightSpeed = 6.67f;  // units per second

    // One frame of a quarter turn: the working yaw moved towards the target,
    // landing exactly on it.
    static float StepYaw(float workingYaw, float targetAngle, float deltaTime);
    // How far the piece stands above its rest height with `workingYaw` on its
    // way to `targetAngle`: 0 at both ends of the turn, the full hop halfway.
    static float HopRise(float workingYaw, float targetAngle);
    static float StepHeight(float currentHeight, float targetHeight, float deltaTime);
    // A height a piece may move to: within 0 and the session's maximum.
    static bool HeightInRange(float targetHeight, int trackMaxHeight);
    // A hint row's yaw as the hint stepping compares it.
    static float HintYaw(float rowYaw);
};

}  // namespace loopvard
