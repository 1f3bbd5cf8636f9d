#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

namespace loopvard {

class VehicleMovement;

// On a car's collider child: ends the car's crash flight when it hits
// anything but another car or the piece it flew off.
class VehicleCollider : public engine::Component, public engine::CollisionHandler {
public:
    engine::Handle<VehicleMovement> vehicleMovement;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace loopvard
