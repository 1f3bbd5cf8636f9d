#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class CollisionWorld;
struct ContactBegin;

// The physics of one Engine: add it with Engine::AddSystem. It steps once per
// fixed step: colliders take their objects' poses, contacts are found, and the
// contacts that began are handed to CollisionHandler components afterwards.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The current engine's physics; null without an engine or physics.
    static PhysicsSystem* Current();

    void FixedStep() override;

    // Nearest hit among live colliders not marked to ignore rays, at their
    // objects' poses of this moment. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance);

    int colliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    friend class Collider;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SyncPoses();
    void Dispatch(const std::vector<ContactBegin>& begins);
    void Deliver(const Handle<Collider>& self, const Handle<Collider>& other,
                 std::size_t firstPoint, std::size_t pointCount);

    std::unique_ptr<CollisionWorld> world_;
    std::vector<Collider*> colliders_;
    // The begun contacts of the step being dispatched, and the collision
    // handed to handlers; their room is reused from step to step.
    struct Pending {
        Handle<Collider> a;
        Handle<Collider> b;
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
    };
    std::vector<Pending> pending_;
    std::vector<ContactPoint> pendingPoints_;
    Collision collision_;
};

}  // namespace engine
