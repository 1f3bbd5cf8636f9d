#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/MeshData.h"

namespace engine {

class NavMeshAgent;

// Navigation of one Engine: add it with Engine::AddSystem, bake a mesh from
// the ground, and its agents walk in every frame's update (after the timed
// calls, before LateUpdate).
class NavMeshSystem : public EngineSystem {
public:
    ~NavMeshSystem() override;

    // The current engine's navigation; null without an engine or navigation.
    static NavMeshSystem* Current();

    // Bakes from ground triangles in world space and puts every live agent on
    // the new mesh. False (no mesh) when nothing in it is walkable.
    bool Bake(const MeshData& ground, const NavMeshBuildSettings& settings = {});
    bool hasMesh() const { return world_.hasMesh(); }
    // The nearest mesh point within maxDistance of `point`.
    bool SamplePosition(Vector3 point, Vector3& hit, float maxDistance) const;

    void FrameUpdate() override;

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent, Vector3 position);
    void Lift(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float deltaSeconds);

    NavWorld world_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
