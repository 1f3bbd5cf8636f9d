#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The swinging ship: a pendulum about its own z axis, from the start on.
class PirateShipRideManager : public engine::Component {
public:
    static constexpr float radiusOfShipPath = 3.2f;
    static constexpr float gravityAcceleration = 9.8f;
    // Radians to degrees as the ride has always turned them (not 180 / pi).
    static constexpr float DEGREES_PER_RADIAN = 180.0f / 3.14f;

    float initAngleRadians = 2.62f;  // the swing's amplitude
    float time = 0.0f;               // seconds since the start
    float wau = 0.0f;                // the angular rate, per second

    void Start() override;
    void Update() override;

private:
    void Swing(float radians);
};

}  // namespace loopvard
