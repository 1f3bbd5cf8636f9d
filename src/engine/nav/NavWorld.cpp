#include "engine/nav/NavWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/nav/NavBake.h"

namespace engine {

namespace {

// The largest agent radius the crowd's neighbour grid is sized for.
constexpr float kMaxAgentRadius = 2.0f;
// How far from a point to look for the mesh when placing agents and targets.
const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::clamp(p.radius, 0.001f, kMaxAgentRadius);
    d.height = std::max(p.height, 0.001f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    d.obstacleAvoidanceType = 3;
    d.separationWeight = 2.0f;
    return d;
}

}  // namespace

struct NavWorld::Impl {
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
    std::unique_ptr<dtCrowd, NavMeshFree> crowd;

    bool Nearest(glm::vec3 point, const float* extents, dtPolyRef& ref, float* nearest) const {
        if (!query) {
            return false;
        }
        const float centre[3] = {point.x, point.y, point.z};
        dtQueryFilter filter;
        return dtStatusSucceed(query->findNearestPoly(centre, extents, &filter, &ref, nearest)) &&
               ref != 0;
    }

    const dtCrowdAgent* Agent(int agent) const {
        if (!crowd || agent < 0 || agent >= crowd->getAgentCount()) {
            return nullptr;
        }
        const dtCrowdAgent* a = crowd->getAgent(agent);
        return a != nullptr && a->active ? a : nullptr;
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

bool NavWorld::Bake(const MeshData& geometry, const NavMeshBuildSettings& settings) {
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    BakedTile tile = BakeTile(geometry, settings);
    if (tile.data == nullptr) {
        return false;
    }
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
    if (!dtStatusSucceed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
        dtFree(tile.data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, NavMeshFree> crowd(dtAllocCrowd());
    if (!dtStatusSucceed(query->init(mesh.get(), 2048)) ||
        !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) {
        return false;
    }
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->crowd = std::move(crowd);
    return true;
}

bool NavWorld::hasMesh() const {
    return impl_->mesh != nullptr;
}

std::optional<glm::vec3> NavWorld::SamplePosition(glm::vec3 point, float maxDistance) const {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl_->Nearest(point, extents, ref, nearest)) {
        return std::nullopt;
    }
    const glm::vec3 found{nearest[0], nearest[1], nearest[2]};
    if (glm::length(found - point) > maxDistance) {
        return std::nullopt;
    }
    return found;
}

bool NavWorld::CanPlace(glm::vec3 position) const {
    dtPolyRef ref = 0;
    float nearest[3];
    return impl_->crowd && impl_->Nearest(position, kPlaceExtents, ref, nearest);
}

int NavWorld::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl_->crowd || !impl_->Nearest(position, kPlaceExtents, ref, nearest)) {
        return -1;
    }
    const dtCrowdAgentParams detour = ToDetour(params);
    return impl_->crowd->addAgent(nearest, &detour);
}

void NavWorld::RemoveAgent(int agent) {
    if (impl_->Agent(agent) != nullptr) {
        impl_->crowd->removeAgent(agent);
    }
}

void NavWorld::SetParams(int agent, const NavAgentParams& params) {
    if (impl_->Agent(agent) != nullptr) {
        const dtCrowdAgentParams detour = ToDetour(params);
        impl_->crowd->updateAgentParameters(agent, &detour);
    }
}

bool NavWorld::SetDestination(int agent, glm::vec3 target) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (impl_->Agent(agent) == nullptr || !impl_->Nearest(target, kPlaceExtents, ref, nearest)) {
        return false;
    }
    return impl_->crowd->requestMoveTarget(agent, ref, nearest);
}

void NavWorld::Stop(int agent) {
    if (impl_->Agent(agent) != nullptr) {
        impl_->crowd->resetMoveTarget(agent);
    }
}

void NavWorld::Update(float deltaSeconds) {
    if (impl_->crowd && deltaSeconds > 0.0f) {
        impl_->crowd->update(deltaSeconds, nullptr);
    }
}

glm::vec3 NavWorld::Position(int agent) const {
    const dtCrowdAgent* a = impl_->Agent(agent);
    return a != nullptr ? glm::vec3(a->npos[0], a->npos[1], a->npos[2]) : glm::vec3(0.0f);
}

glm::vec3 NavWorld::Velocity(int agent) const {
    const dtCrowdAgent* a = impl_->Agent(agent);
    return a != nullptr ? glm::vec3(a->vel[0], a->vel[1], a->vel[2]) : glm::vec3(0.0f);
}

}  // namespace engine
