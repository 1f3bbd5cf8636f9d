#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshSystem;

// Walks its object over the baked navigation mesh. While enabled on an active
// object it stands on the mesh (placed at the nearest point when it starts);
// the navigation moves the object in every frame's agent update.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;  // units per second
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second, when updateRotation
    float radius = 0.5f;
    float height = 2.0f;
    // 0 most important .. 99 least: an agent steers round neighbours of its
    // own number or lower and walks straight past higher ones, which give way.
    int avoidancePriority = 50;
    // Turn the object to face where it walks.
    bool updateRotation = true;

    ~NavMeshAgent() override;
    void OnEnable() override;
    void OnDisable() override;

    // Walks to `target`, or to the mesh point nearest to it however far. The
    // destination is kept while the agent is off the mesh and pursued once it
    // is placed; true when it is being walked to now.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    // Moves the agent and its object to the nearest mesh point at once,
    // dropping its destination; false (and nothing moved) when off the mesh.
    bool Warp(Vector3 position);
    Vector3 velocity() const;
    bool isOnNavMesh() const { return agent_ >= 0; }

private:
    friend class NavMeshSystem;

    NavMeshSystem* system_ = nullptr;
    int agent_ = -1;  // the crowd's number, -1 while off the mesh
    int slot_ = -1;
    Vector3 destination_;
    bool hasDestination_ = false;
    Vector3 placedAt_;  // where the navigation last put the object
};

}  // namespace engine
