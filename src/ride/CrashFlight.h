#pragma once

#include <string_view>

namespace loopvard {

// The numbers of a car's flight off an unlinked end.
struct CrashFlight {
    static constexpr float flightSeconds = 2.0f;
    static constexpr float removalDelay = 1.5f;
    static constexpr float chainFadeSeconds = 1.5f;
    // Per-step horizontal drag uses this share of the air density (not scaled by the step).
    static constexpr float dragShare = 0.125f;
    // The angles were worked out with pi as 3.14; kept so the arcs stay the same.
    static constexpr float degreesPerRadian = 57.32484f;
    // Degrees per second the car may pitch while rising and while falling.
    static constexpr float risingPitchRate = 22.5f;
    static constexpr float fallingPitchRate = 45.0f;

    // Radians the car leaves at, by the name of the piece it leaves.
    static float LaunchAngle(std::string_view pieceName);
};

}  // namespace loopvard
