#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class PhysicsSystem;

// Base of the collider components. A collider takes part in ray casts and
// contacts while it is enabled and its object is active; it follows its
// object's world position, rotation and scale.
class Collider : public Component {
public:
    // Rays pass through a collider marked so; contacts still count.
    bool ignoreRaycasts = false;

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    // The geometry in the object's local space.
    virtual ShapeDesc Shape() const = 0;

private:
    friend class PhysicsSystem;

    // The world this collider is in while live, and its place in that world's list.
    PhysicsSystem* physics_ = nullptr;
    CollisionWorld::Body* body_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
