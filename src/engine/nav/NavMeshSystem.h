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

    // The settings the bake at scene load uses.
    NavMeshBuildSettings sceneSettings;

    // Bakes from ground triangles in world space, each obstacle blocking the
    // ground under its footprint, and puts every live agent on the new mesh.
    // False (no mesh) when nothing in it is walkable.
    bool Bake(const MeshData& ground, const NavMeshBuildSettings& settings = {},
              const std::vector<MeshData>& obstacles = {});
    // Bakes from the live NavMeshSource objects of the scene, as a scene load
    // does; with none, the scene has no mesh.
    bool BakeScene();
    bool hasMesh() const { return world_.hasMesh(); }
    // The nearest mesh point within maxDistance of `point`.
    bool SamplePosition(Vector3 point, Vector3& hit, float maxDistance) const;

    void FrameUpdate() override;
    void OnSceneLoaded(const Scene& scene) override;

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent, Vector3 position);
    void Lift(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float deltaSeconds);
    // Takes every agent off the mesh and puts it back on the new one.
    bool Rebuild(const MeshData& ground, const std::vector<MeshData>& obstacles,
                 const NavMeshBuildSettings& settings);

    NavWorld world_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
