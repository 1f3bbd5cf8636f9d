/*
 * Puts a collider into the current physics when enabled and takes it out when disabled or
 * destroyed, with a non-null physics_ meaning that it has joined.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
    if (physics_ != nullptr) {
        physics_->Unregister(*this);
    }
}

void Collider::OnEnable() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (physics == nullptr) {
        Log::Warning("Collider on '" + name() + "' has no physics to join");
        return;
    }
    if (physics_ == nullptr) {
        physics->Register(*this);
    }
}

// Leaves the physics it joined, whichever one is current now.
void Collider::OnDisable() {
    if (physics_ != nullptr) {
        physics_->Unregister(*this);
    }
}

}  // namespace engine
