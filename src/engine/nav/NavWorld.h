#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/render/MeshData.h"

namespace engine {

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;

    bool operator==(const NavAgentParams&) const = default;
};

// The Recast/Detour side of navigation: a baked mesh and a crowd of agents
// walking on it. Agents are numbered by the crowd; a number stays valid until
// the agent is removed or the mesh is baked again.
class NavWorld {
public:
    static constexpr int kMaxAgents = 256;

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Bakes from triangles in world space, replacing the mesh and dropping
    // every agent. False (and no mesh) when nothing walkable is found.
    bool Bake(const MeshData& geometry, const NavMeshBuildSettings& settings);
    bool hasMesh() const;

    // The nearest point of the mesh within maxDistance.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    // Whether an agent at `position` would find the mesh.
    bool CanPlace(glm::vec3 position) const;
    // At the nearest point of the mesh close to `position`; -1 when there is
    // none or the crowd is full.
    int AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(int agent);
    void SetParams(int agent, const NavAgentParams& params);
    // False when no point of the mesh lies near the target.
    bool SetDestination(int agent, glm::vec3 target);
    void Stop(int agent);

    void Update(float deltaSeconds);
    glm::vec3 Position(int agent) const;
    glm::vec3 Velocity(int agent) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
