/*
 * Simulates a crowd of agents walking over one baked Detour mesh. Bake discards the agents and
 * replaces the mesh; mesh, query and avoidance data are set together or not at all. Agents are
 * slots in a vector, addressed by index and reused after removal. Each Update steers agents along
 * their corridors, adjusts for neighbours and walls, limits acceleration, moves, separates
 * overlaps and finally clamps to the mesh. The phases run over the whole crowd in turn, because
 * avoidance and separation read what earlier phases wrote for other agents.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/nav/NavBake.h"

namespace engine {

namespace {

// How far from a point to look for the mesh when placing agents.
const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};
// Polygons a path can hold; a longer one is cut, and SetDestination then aims for the last polygon
// kept.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 4;
constexpr int kMaxNeighbours = 6;
constexpr int kMaxWallSegments = 8;
// Neighbours and walls are looked for this many radii round an agent.
constexpr float kQueryRangeRadii = 12.0f;
// An agent slows down over the last two radii before its goal.
constexpr float kSlowDownRadii = 2.0f;
// One pass can push an agent into a third, so the pass repeats; overlap still left waits for the
// next update.
constexpr int kCollisionPasses = 4;

struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtObstacleAvoidanceQuery* p) const { dtFreeObstacleAvoidanceQuery(p); }
};

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Steering and separation work in x-z; the height comes back from the mesh when the corridor moves
// the position.
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Weights for scoring candidate velocities, with horizTime in seconds. gridSize plays no part in
// the adaptive sampling that Avoid uses.
dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

// The minimum radius keeps Steer's slow-down distance, a divisor, above zero; a negative speed
// would turn the motion round.
NavAgentParams Sane(NavAgentParams p) {
    p.radius = std::max(p.radius, 0.001f);
    p.height = std::max(p.height, 0.001f);
    p.speed = std::max(p.speed, 0.0f);
    p.acceleration = std::max(p.acceleration, 0.0f);
    return p;
}

}  // namespace

// One slot of the crowd. Within an update, desired is what the path asks for, next what avoidance
// makes of it, velocity what acceleration allows, and push the shift out of overlaps.
struct NavWorld::Agent {
    bool active = false;
    NavAgentParams params;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 desired{0.0f};
    glm::vec3 next{0.0f};
    glm::vec3 push{0.0f};
    bool hasTarget = false;

    float queryRange() const { return params.radius * kQueryRangeRadii; }
};

// Members are destroyed in reverse order, so the query goes before the mesh it points to.
struct NavWorld::Impl {
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
    std::unique_ptr<dtObstacleAvoidanceQuery, NavMeshFree> avoidance;
    dtQueryFilter filter;
    std::vector<std::unique_ptr<Agent>> agents;
    std::array<dtPolyRef, kMaxPath> path{};

    bool Nearest(glm::vec3 point, const float* extents, dtPolyRef& ref, float* nearest) const {
        if (!query) {
            return false;
        }
        const float centre[3] = {point.x, point.y, point.z};
        // findNearestPoly can succeed without finding a polygon, leaving ref at 0, so both are
        // tested. The extents are half sizes, measured from the centre.
        return dtStatusSucceed(query->findNearestPoly(centre, extents, &filter, &ref, nearest)) &&
               ref != 0;
    }

    // The nearest mesh point however far: the search box grows to hold the
    // whole mesh.
    bool NearestAnywhere(glm::vec3 point, dtPolyRef& ref, float* nearest) const {
        if (Nearest(point, kPlaceExtents, ref, nearest)) {
            return true;
        }
        // The bake makes a single tile, so the bounds of tile 0 are those of the whole mesh.
        const dtMeshTile* tile =
            mesh ? static_cast<const dtNavMesh*>(mesh.get())->getTile(0) : nullptr;
        if (tile == nullptr || tile->header == nullptr) {
            return false;
        }
        // Reaches the farther side of the mesh on each axis plus a margin: for a mesh from 0 to 10
        // and a point at 30, max(30, 20) + 1 = 31 covers -1 to 61.
        float extents[3];
        for (int axis = 0; axis < 3; ++axis) {
            extents[axis] = std::max(std::abs(point[axis] - tile->header->bmin[axis]),
                                     std::abs(point[axis] - tile->header->bmax[axis])) +
                            1.0f;
        }
        return Nearest(point, extents, ref, nearest);
    }

    // Null for -1, for numbers past the end and for freed slots. A reused slot answers for its new
    // agent, so a holder must drop its number on removal.
    Agent* Find(int agent) const {
        if (agent < 0 || agent >= static_cast<int>(agents.size())) {
            return nullptr;
        }
        Agent* a = agents[static_cast<std::size_t>(agent)].get();
        return a->active ? a : nullptr;
    }

    void Steer(Agent& a) {
        a.desired = glm::vec3(0.0f);
        if (!a.hasTarget) {
            return;
        }
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        const int count =
            a.corridor.findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
        if (count == 0) {
            return;
        }
        const glm::vec3 toCorner = Flat(Vec(corners) - a.position);
        const float distance = glm::length(toCorner);
        if (distance < 1e-4f) {
            return;
        }
        // Slow down only for the goal itself, not for a turn on the way.
        const float slowDown = a.params.radius * kSlowDownRadii;
        float scale = 1.0f;
        // For a radius of 0.5 the slowing starts 1.0 from the goal; at 0.25 a speed of 3.5 is
        // scaled to 0.875.
        if (count == 1 && (flags[0] & DT_STRAIGHTPATH_END) != 0) {
            scale = std::min(1.0f, distance / slowDown);
        }
        a.desired = toCorner / distance * (a.params.speed * scale);
    }

    // The neighbours an agent steers round: those of its own number or lower.
    int Neighbours(const Agent& a, std::array<const Agent*, kMaxNeighbours>& found) const {
        std::array<float, kMaxNeighbours> distances{};
        int count = 0;
        for (const auto& other : agents) {
            if (!other->active || other.get() == &a || other->params.priority > a.params.priority ||
                std::abs(other->position.y - a.position.y) > a.params.height) {
                continue;
            }
            const float d = glm::length(Flat(other->position - a.position));
            if (d > a.queryRange()) {
                continue;
            }
            // Insertion into a list sorted by distance: with distances 1 and 4, a neighbour at 3
            // moves the 4 up and takes its place. When the list is full, the farthest is
            // overwritten.
            int at = std::min(count, kMaxNeighbours - 1);
            if (count == kMaxNeighbours && d >= distances[static_cast<std::size_t>(at)]) {
                continue;
            }
            while (at > 0 && distances[static_cast<std::size_t>(at - 1)] > d) {
                found[static_cast<std::size_t>(at)] = found[static_cast<std::size_t>(at - 1)];
                distances[static_cast<std::size_t>(at)] =
                    distances[static_cast<std::size_t>(at - 1)];
                --at;
            }
            found[static_cast<std::size_t>(at)] = other.get();
            distances[static_cast<std::size_t>(at)] = d;
            count = std::min(count + 1, kMaxNeighbours);
        }
        return count;
    }

    void Avoid(Agent& a) {
        a.next = a.desired;
        std::array<const Agent*, kMaxNeighbours> neighbours{};
        const int count = Neighbours(a, neighbours);
        // With nobody to dodge the desired velocity stands; walls are left to the clamping at the
        // end of Update.
        if (count == 0) {
            return;
        }
        const float range = a.queryRange();
        // Walls are gathered again once the agent has moved a quarter of the range (0.0625 is 0.25
        // squared), which is 1.5 units for a radius of 0.5, or when their polygons are no longer
        // valid.
        if (dtVdist2DSqr(&a.position.x, a.boundary.getCenter()) > 0.0625f * range * range ||
            !a.boundary.isValid(query.get(), &filter)) {
            a.boundary.update(a.corridor.getFirstPoly(), &a.position.x, range, query.get(),
                              &filter);
        }
        // One query serves the whole crowd, so the previous agent's circles and segments must go
        // first.
        avoidance->reset();
        for (int i = 0; i < count; ++i) {
            const Agent& n = *neighbours[static_cast<std::size_t>(i)];
            // The query shares the dodge with the obstacle; a more important
            // neighbour will not dodge, so it is given the velocity that makes
            // the share all ours.
            const glm::vec3 velocity = n.params.priority == a.params.priority
                                           ? n.velocity
                                           : 2.0f * n.velocity - a.velocity;
            // Example along x: with an own velocity of 1 and a more important neighbour standing
            // still, the velocity given is 2 * 0 - 1 = -1.
            avoidance->addCircle(&n.position.x, n.params.radius, &velocity.x, &n.desired.x);
        }
        for (int i = 0; i < a.boundary.getSegmentCount() && i < kMaxWallSegments; ++i) {
            const float* s = a.boundary.getSegment(i);
            // Walls behind the agent do not matter.
            if (dtTriArea2D(&a.position.x, s, s + 3) >= 0.0f) {
                avoidance->addSegment(s, s + 3);
            }
        }
        const dtObstacleAvoidanceParams params = AvoidanceParams();
        avoidance->sampleVelocityAdaptive(&a.position.x, a.params.radius, a.params.speed,
                                          &a.velocity.x, &a.desired.x, &a.next.x, &params);
    }

    // Overlapping agents are pushed apart; an agent yields only to those it
    // steers round, sharing the push with an equal.
    void Separate() {
        for (int pass = 0; pass < kCollisionPasses; ++pass) {
            for (std::size_t i = 0; i < agents.size(); ++i) {
                Agent& a = *agents[i];
                // Pushes are gathered from unmoved positions and applied together after the loop,
                // so an agent's place in the list gives it no head start.
                a.push = glm::vec3(0.0f);
                for (std::size_t j = 0; a.active && j < agents.size(); ++j) {
                    const Agent& b = *agents[j];
                    if (!b.active || j == i || b.params.priority > a.params.priority) {
                        continue;
                    }
                    glm::vec3 apart = Flat(a.position - b.position);
                    const float distance = glm::length(apart);
                    // Two radii of 0.5 at a distance of 0.8 overlap by 0.2: equals move 0.1 each,
                    // otherwise the less important one moves the full 0.2.
                    const float overlap = a.params.radius + b.params.radius - distance;
                    if (overlap <= 0.0f ||
                        std::abs(a.position.y - b.position.y) > a.params.height) {
                        continue;
                    }
                    if (distance < 1e-4f) {
                        // Exactly on top: part along the agents' numbers.
                        apart = j < i ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
                    } else {
                        apart /= distance;
                    }
                    const float share = b.params.priority == a.params.priority ? 0.5f : 1.0f;
                    a.push += apart * (overlap * share);
                }
            }
            for (const auto& a : agents) {
                if (a->active) {
                    a->position += a->push;
                }
            }
        }
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(0xffff);
}
NavWorld::~NavWorld() = default;

bool NavWorld::Bake(const MeshData& ground, const std::vector<MeshData>& obstacles,
                    const NavMeshBuildSettings& settings) {
    // Old agents refer to polygons of the old mesh, so their numbers end here, and the query goes
    // before its mesh. If the bake fails, the world is left without a mesh.
    impl_->agents.clear();
    impl_->avoidance.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    BakedTile tile = BakeTile(ground, obstacles, settings);
    if (tile.data == nullptr) {
        return false;
    }
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the tile data once init succeeds; until then it has to
    // be freed by hand.
    if (!dtStatusSucceed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
        dtFree(tile.data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtObstacleAvoidanceQuery, NavMeshFree> avoidance(
        dtAllocObstacleAvoidanceQuery());
    if (!dtStatusSucceed(query->init(mesh.get(), 2048)) ||
        !avoidance->init(kMaxNeighbours, kMaxWallSegments)) {
        return false;
    }
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->avoidance = std::move(avoidance);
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
    const glm::vec3 found = Vec(nearest);
    // The search box reaches farther at its corners: with a limit of 1, a point 0.9 away on two
    // axes is about 1.27 off and refused.
    if (glm::length(found - point) > maxDistance) {
        return std::nullopt;
    }
    return found;
}

bool NavWorld::CanPlace(glm::vec3 position) const {
    dtPolyRef ref = 0;
    float nearest[3];
    return impl_->Nearest(position, kPlaceExtents, ref, nearest);
}

int NavWorld::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl_->Nearest(position, kPlaceExtents, ref, nearest)) {
        return -1;
    }
    auto& agents = impl_->agents;
    // Freed slots are reused and the vector is not compacted, so numbers held for other agents
    // stay right.
    auto free = std::find_if(agents.begin(), agents.end(),
                             [](const std::unique_ptr<Agent>& a) { return !a->active; });
    if (free == agents.end()) {
        if (agents.size() >= kMaxAgents) {
            return -1;
        }
        agents.push_back(std::make_unique<Agent>());
        if (!agents.back()->corridor.init(kMaxPath)) {
            agents.pop_back();
            return -1;
        }
        free = agents.end() - 1;
    }
    Agent& a = **free;
    a.active = true;
    a.params = Sane(params);
    // A reused slot still carries its former agent's path, walls and motion, so these are reset.
    // The corridor starts as one polygon.
    a.corridor.reset(ref, nearest);
    a.boundary.reset();
    a.position = Vec(nearest);
    a.velocity = a.desired = a.next = glm::vec3(0.0f);
    a.hasTarget = false;
    return static_cast<int>(free - agents.begin());
}

void NavWorld::RemoveAgent(int agent) {
    if (Agent* a = impl_->Find(agent)) {
        a->active = false;
    }
}

void NavWorld::SetParams(int agent, const NavAgentParams& params) {
    if (Agent* a = impl_->Find(agent)) {
        a->params = Sane(params);
    }
}

bool NavWorld::SetDestination(int agent, glm::vec3 target) {
    Agent* a = impl_->Find(agent);
    dtPolyRef targetRef = 0;
    float goal[3];
    if (a == nullptr || !impl_->NearestAnywhere(target, targetRef, goal)) {
        return false;
    }
    int count = 0;
    auto& path = impl_->path;
    // The path starts from the polygon the agent stands on. When none is found, the former
    // corridor and target stay.
    impl_->query->findPath(a->corridor.getFirstPoly(), targetRef, &a->position.x, goal,
                           &impl_->filter, path.data(), &count, kMaxPath);
    if (count == 0) {
        return false;
    }
    // Out of reach: walk to the point nearest to it on the last polygon reached.
    if (path[static_cast<std::size_t>(count - 1)] != targetRef) {
        // Copied because the call writes its answer into goal.
        const float wanted[3] = {goal[0], goal[1], goal[2]};
        impl_->query->closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], wanted, goal,
                                         nullptr);
    }
    a->corridor.setCorridor(goal, path.data(), count);
    a->hasTarget = true;
    return true;
}

// The velocity is not cut: without a target the desired velocity is zero, and the agent slows at
// its acceleration.
void NavWorld::Stop(int agent) {
    if (Agent* a = impl_->Find(agent)) {
        a->corridor.reset(a->corridor.getFirstPoly(), &a->position.x);
        a->hasTarget = false;
    }
}

void NavWorld::Update(float deltaSeconds) {
    if (!impl_->query || deltaSeconds <= 0.0f) {
        return;
    }
    auto& agents = impl_->agents;
    for (const auto& a : agents) {
        if (a->active) {
            impl_->Steer(*a);
        }
    }
    for (const auto& a : agents) {
        if (a->active) {
            impl_->Avoid(*a);
        }
    }
    for (const auto& a : agents) {
        if (!a->active) {
            continue;
        }
        // With an acceleration of 8 and a 0.02 s step the velocity changes by at most 0.16, so
        // reaching 3.5 from rest takes about 22 steps.
        glm::vec3 change = a->next - a->velocity;
        const float most = a->params.acceleration * deltaSeconds;
        const float size = glm::length(change);
        if (size > most) {
            change *= most / size;
        }
        a->velocity += change;
        a->position += a->velocity * deltaSeconds;
    }
    // Runs before the clamping, since a push may shove an agent over the mesh's edge.
    impl_->Separate();
    for (const auto& a : agents) {
        if (a->active) {
            // Slides the corridor's start along the surface towards the wanted position, then
            // takes back where it ended, at the height of the mesh.
            a->corridor.movePosition(&a->position.x, impl_->query.get(), &impl_->filter);
            a->position = Vec(a->corridor.getPos());
        }
    }
}

glm::vec3 NavWorld::Position(int agent) const {
    const Agent* a = impl_->Find(agent);
    return a != nullptr ? a->position : glm::vec3(0.0f);
}

// The steered velocity: pushes and clamping do not alter it. A number without an active agent
// gives zero.
glm::vec3 NavWorld::Velocity(int agent) const {
    const Agent* a = impl_->Find(agent);
    return a != nullptr ? a->velocity : glm::vec3(0.0f);
}

}  // namespace engine
