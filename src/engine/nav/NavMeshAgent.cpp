/*
 * Joins the agent to the current navigation when enabled and takes it out when disabled or
 * destroyed; requests pass to the system's world under the agent's crowd number.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

void NavMeshAgent::OnEnable() {
    NavMeshSystem* system = NavMeshSystem::Current();
    if (system == nullptr) {
        Log::Warning("NavMeshAgent on '" + name() + "' has no navigation to join");
        return;
    }
    // An agent already joined is not listed twice.
    if (system_ == nullptr) {
        system->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    // Kept while off the mesh too: placing the agent sends it on its way.
    destination_ = target;
    hasDestination_ = true;
    return isOnNavMesh() && system_->world_.SetDestination(agent_, target.glm());
}

bool NavMeshAgent::Warp(Vector3 position) {
    // Tested before anything changes, because Lift would already have taken the agent off the
    // mesh.
    if (system_ == nullptr || !system_->world_.CanPlace(position.glm())) {
        return false;
    }
    // Cleared before Place, which would otherwise send the agent on towards its old destination.
    hasDestination_ = false;
    system_->Lift(*this);
    system_->Place(*this, position);
    return isOnNavMesh();
}

Vector3 NavMeshAgent::velocity() const {
    return isOnNavMesh() ? Vector3(system_->world_.Velocity(agent_)) : Vector3::zero();
}

}  // namespace engine
