#include "park/PirateShipRideManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace loopvard {

namespace {
// The pendulum's rate for the ship's path: the square root of 9.8 / 3.2.
constexpr float SWING_RATE = 1.75f;
}  // namespace

void PirateShipRideManager::Start() {
    Swing(initAngleRadians);
    wau = SWING_RATE;
}

void PirateShipRideManager::Update() {
    time += engine::Time::deltaTime();
    Swing(initAngleRadians * std::cos(wau * time));
}

// The pivot turns only about z (the scene faces the ride by its parent), so
// no Euler decomposition past 90 degrees can flip the other axes.
void PirateShipRideManager::Swing(float radians) {
    transform()->SetLocalEulerAngles({0.0f, 0.0f, radians * DEGREES_PER_RADIAN});
}

}  // namespace loopvard
