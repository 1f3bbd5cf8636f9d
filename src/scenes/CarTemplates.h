#pragma once

#include "engine/core/Templates.h"

namespace loopvard::scenes {

// The object template of car model `templateNumber` (1 Standard, 2 SportsCar,
// 3 Train, 4 PanShip), both skins inside; an empty recipe for any other number.
// Root "<model>VehicleRoot" with the car component, then "Vehicle" (skins
// under "Vehicles", riders, burst, riding camera), "ShadowContainer" and
// "VehicleCollider". The model's nose points along local -z: a car faces
// against its direction of travel.
engine::Recipe CarTemplate(int templateNumber);

}  // namespace loopvard::scenes
