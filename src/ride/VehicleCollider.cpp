/*
 * Filters the collisions of a car in crash flight and passes the first contact point of those that
 * count to the VehicleMovement found on the parent object in Awake, which ends the flight.
 */
#include "ride/VehicleCollider.h"

#include "engine/physics/Collider.h"
#include "level/SceneLookup.h"
#include "ride/VehicleMovement.h"

namespace loopvard {

void VehicleCollider::Awake() {
    if (engine::Transform* parent = transform()->parent()) {
        vehicleMovement = parent->gameObject()->GetComponent<VehicleMovement>();
    }
}

void VehicleCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (!vehicleMovement || !vehicleMovement->carInFlight || collision.gameObject == nullptr) {
        return;
    }
    const engine::GameObject* other = collision.gameObject;
    if (NameContains(other, "VehicleCollider")) {
        return;
    }
    // These colliders belong to the piece two levels above them, so that grandparent is compared
    // with the piece the car left; the same parts of another piece still count as a hit.
    if (NameContains(other, "SupportsCollider") || NameContains(other, "TracksCollider")) {
        const engine::Transform* parent = other->transform()->parent();
        const engine::Transform* owner = parent != nullptr ? parent->parent() : nullptr;
        const engine::GameObject* pieceLeft = vehicleMovement->GetLastTrackXform();
        if (owner != nullptr && pieceLeft != nullptr && owner->gameObject() == pieceLeft) {
            return;
        }
    }
    vehicleMovement->CarCollision(collision.GetContact(0).point);
}

}  // namespace loopvard
