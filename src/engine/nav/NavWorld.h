#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/render/MeshData.h"

namespace engine {

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    // Lower numbers matter more: an agent steers round neighbours of its own
    // number or lower and ignores higher ones, which steer round it.
    int priority = 50;

    bool operator==(const NavAgentParams&) const = default;
};

// The Recast/Detour side of navigation: a baked mesh and the agents walking
// on it. Each agent follows a path corridor and steers round the neighbours
// its priority names. Agents are numbered here; a number stays valid until
// the agent is removed or the mesh is baked again.
class NavWorld {
public:
    static constexpr int kMaxAgents = 256;

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Bakes from triangles in world space, walkable by their slope, with the
    // obstacles' triangles blocking whatever they stand on; replaces the mesh
    // and drops every agent. False (and no mesh) when nothing is walkable.
    bool Bake(const MeshData& ground, const std::vector<MeshData>& obstacles,
              const NavMeshBuildSettings& settings);
    bool hasMesh() const;

    // The nearest point of the mesh within maxDistance.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    // Whether an agent at `position` would find the mesh.
    bool CanPlace(glm::vec3 position) const;
    // At the nearest point of the mesh close to `position`; -1 when there is
    // none or every place is taken.
    int AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(int agent);
    void SetParams(int agent, const NavAgentParams& params);
    // Walks to the target, or to the mesh point nearest to it however far
    // that is; false only without such an agent or a mesh.
    bool SetDestination(int agent, glm::vec3 target);
    void Stop(int agent);

    void Update(float deltaSeconds);
    glm::vec3 Position(int agent) const;
    glm::vec3 Velocity(int agent) const;

private:
    struct Agent;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
