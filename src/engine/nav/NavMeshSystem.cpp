/*
 * Keeps the registered agents in step with the crowd in the NavWorld and with their objects'
 * transforms. A scene load gathers the source meshes, bakes them and puts the listed agents on the
 * result. Each frame first carries moves made by the game and changed parameters into the world,
 * then steps it once, then writes positions and headings back. An agent whose agent_ is -1 stays
 * listed, but the frame update skips it until a bake, a warp or a new registration places it.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The game moved the object itself when it stands this far from where the
// navigation put it.
constexpr float kMovedByGame = 1e-3f;

NavAgentParams ParamsOf(const NavMeshAgent& agent) {
    NavAgentParams p;
    p.radius = agent.radius;
    p.height = agent.height;
    p.speed = agent.speed;
    p.acceleration = agent.acceleration;
    p.priority = agent.avoidancePriority;
    return p;
}

}  // namespace

// Cuts the agents' links, so those that outlive the system do not call Unregister on it from their
// destructors.
NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* agent : agents_) {
        agent->system_ = nullptr;
        agent->agent_ = -1;
        agent->slot_ = -1;
    }
}

NavMeshSystem* NavMeshSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<NavMeshSystem>() : nullptr;
}

bool NavMeshSystem::Bake(const MeshData& ground, const NavMeshBuildSettings& settings,
                         const std::vector<MeshData>& obstacles) {
    const bool baked = Rebuild(ground, obstacles, settings);
    if (!baked) {
        Log::Warning("Navigation mesh: nothing walkable to bake");
    }
    return baked;
}

bool NavMeshSystem::BakeScene() {
    MeshData ground;
    std::vector<MeshData> obstacles;
    Engine::Current().world().ForEachLiveOfType<NavMeshSource>([&](NavMeshSource& source) {
        const MeshRenderer* renderer = source.gameObject()->GetComponent<MeshRenderer>();
        if (!source.gameObject()->activeInHierarchy() || renderer == nullptr || !renderer->mesh()) {
            return;
        }
        // A copy, so moving the vertices to world space leaves the renderer's mesh as it was.
        MeshData placed = renderer->mesh()->data();
        for (glm::vec3& v : placed.vertices) {
            v = source.transform()->TransformPoint(Vector3(v)).glm();
        }
        if (source.kind == NavMeshSource::Kind::Walkable) {
            ground.Append(placed);
        } else {
            obstacles.push_back(std::move(placed));
        }
    });
    // Rebuilds from nothing to drop the former mesh, without the warning Bake would log.
    if (ground.triangles.empty()) {
        Rebuild({}, {}, sceneSettings);
        return false;
    }
    return Bake(ground, sceneSettings, obstacles);
}

void NavMeshSystem::OnSceneLoaded(const Scene& scene) {
    (void)scene;
    BakeScene();
}

bool NavMeshSystem::Rebuild(const MeshData& ground, const std::vector<MeshData>& obstacles,
                            const NavMeshBuildSettings& settings) {
    // Baking replaces every agent: each is placed again.
    for (NavMeshAgent* agent : agents_) {
        // No Lift is needed: the world's Bake discards its agents, and the old numbers mean
        // nothing afterwards.
        agent->agent_ = -1;
    }
    const bool baked = world_.Bake(ground, obstacles, settings);
    for (NavMeshAgent* agent : agents_) {
        Place(*agent, agent->transform()->position());
    }
    return baked;
}

bool NavMeshSystem::SamplePosition(Vector3 point, Vector3& hit, float maxDistance) const {
    auto found = world_.SamplePosition(point.glm(), maxDistance);
    if (found) {
        hit = Vector3(*found);
    }
    return found.has_value();
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
    agent.system_ = this;
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    Place(agent, agent.transform()->position());
}

// Fills the gap with the last agent, keeping slot_ equal to the index in agents_: taking slot 0
// out of three moves slot 2 to 0. An agent that is itself the last still ends with slot -1.
void NavMeshSystem::Unregister(NavMeshAgent& agent) {
    Lift(agent);
    NavMeshAgent* last = agents_.back();
    agents_[agent.slot_] = last;
    last->slot_ = agent.slot_;
    agents_.pop_back();
    agent.system_ = nullptr;
    agent.slot_ = -1;
}

void NavMeshSystem::Place(NavMeshAgent& agent, Vector3 position) {
    agent.agent_ = world_.AddAgent(position.glm(), ParamsOf(agent));
    if (agent.agent_ < 0) {
        return;
    }
    // The world snaps the position to the mesh, so it is read back; remembering it lets
    // FrameUpdate tell the game's moves from the navigation's own.
    agent.placedAt_ = Vector3(world_.Position(agent.agent_));
    agent.transform()->SetPosition(agent.placedAt_);
    if (agent.hasDestination_) {
        world_.SetDestination(agent.agent_, agent.destination_.glm());
    }
}

void NavMeshSystem::Lift(NavMeshAgent& agent) {
    world_.RemoveAgent(agent.agent_);
    agent.agent_ = -1;
}

void NavMeshSystem::FrameUpdate() {
    const float dt = Time::deltaTime();
    for (NavMeshAgent* agent : agents_) {
        if (!agent->isOnNavMesh()) {
            continue;
        }
        const Vector3 at = agent->transform()->position();
        // The destination survives, as Place sends the agent on. With no mesh near, the object
        // stays where the game put it and SetParams ignores the -1.
        if (Vector3::Distance(at, agent->placedAt_) > kMovedByGame) {
            Lift(*agent);
            Place(*agent, at);
        }
        world_.SetParams(agent->agent_, ParamsOf(*agent));
    }
    world_.Update(dt);
    for (NavMeshAgent* agent : agents_) {
        if (agent->isOnNavMesh()) {
            Follow(*agent, dt);
        }
    }
}

void NavMeshSystem::Follow(NavMeshAgent& agent, float deltaSeconds) {
    Transform& transform = *agent.transform();
    agent.placedAt_ = Vector3(world_.Position(agent.agent_));
    transform.SetPosition(agent.placedAt_);
    if (!agent.updateRotation) {
        return;
    }
    Vector3 heading = agent.velocity();
    // Without the vertical part the object stays upright. The limit below is on the square, so
    // 1e-6 means a speed of 0.001.
    heading.y = 0.0f;
    if (heading.sqrMagnitude() > 1e-6f) {
        // At 120 degrees per second and a 0.02 s frame, the turn is at most 2.4 degrees.
        transform.SetRotation(Quaternion::RotateTowards(transform.rotation(),
                                                        Quaternion::LookRotation(heading),
                                                        agent.angularSpeed * deltaSeconds));
    }
}

}  // namespace engine
