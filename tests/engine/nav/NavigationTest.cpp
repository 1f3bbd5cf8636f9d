/*
 * Bakes small hand-made grounds into a navigation mesh and runs the engine frame by frame to see
 * where agents go. The fixture owns the engine, which owns the NavMeshSystem; tests bake through
 * nav_, create agents with Guest and move time on with Run. Most bake first, while a few create or
 * switch off an agent beforehand to check what it remembers. The last tests cover the order of
 * movement within a frame and the bake that a scene load sets off. Distances carry some slack, as
 * agents speed up, brake and sit only roughly on the mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// A flat quad on y 0 from (x0, z0) to (x1, z1), facing up.
void AddQuad(MeshData& mesh, float x0, float z0, float x1, float z1) {
    // Read before the insert, so the indices point at this quad's own corners even when the mesh
    // already holds others. The order 0, 3, 2 and 0, 2, 1 is what makes both triangles face +y.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
    mesh.triangles.insert(mesh.triangles.end(),
                          {base, base + 3, base + 2, base, base + 2, base + 1});
}

MeshData Square() {
    MeshData m;
    AddQuad(m, -10, -10, 10, 10);
    return m;
}

// The square without its +x +z quarter.
MeshData LShape() {
    MeshData m;
    AddQuad(m, -10, -10, 0, 0);
    AddQuad(m, 0, -10, 10, 0);
    AddQuad(m, -10, 0, 0, 10);
    return m;
}

NavMeshBuildSettings GuestSettings() {
    NavMeshBuildSettings s;
    // Same radius as the agents made by Guest. It also sets how far the mesh stays back from an
    // edge: ground to x 10 gives mesh to about 9.8.
    s.agentRadius = 0.2f;
    return s;
}

class Navigation : public testing::Test {
protected:
    Navigation() : engine_(Options()) {
        // The engine owns the system; nav_ only borrows it and lives as long as engine_.
        nav_ = &engine_.AddSystem(std::make_unique<NavMeshSystem>());
    }

    static EngineOptions Options() {
        EngineOptions o;
        o.seed = 1u;
        return o;
    }

    NavMeshAgent* Guest(Vector3 at, float speed = 1.0f) {
        GameObject* g = GameObject::Create("Guest");
        // The position comes before the component because the agent takes its place on the mesh
        // when it is added: tests expect isOnNavMesh right after this call, with no frame run.
        g->transform()->SetPosition(at);
        auto* agent = g->AddComponent<NavMeshAgent>();
        agent->radius = 0.2f;
        agent->speed = speed;
        agent->updateRotation = false;
        return agent;
    }

    // Runs 60 frames a second; stops early when `done` says so.
    void Run(
        float seconds, const std::function<bool()>& done = [] { return false; }) {
        // `done` is asked before each frame, the first included, but not after the last one when
        // time runs out. Tests therefore check their result again after Run. The frame count is
        // cut to a whole number: 0.5 seconds is 30 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            engine_.RunFrame(1.0f / 60.0f);
        }
    }

    Engine engine_;
    NavMeshSystem* nav_ = nullptr;
};

TEST_F(Navigation, AgentWalksToItsDestinationOnTheGround) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-8, 0, -8}, 3.5f);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    float fastest = 0.0f;
    // The stop condition doubles as a probe that sees the agent before each frame. The way is
    // about 22.6 long, some 6.5 seconds at full speed.
    Run(10, [&] {
        fastest = std::max(fastest, agent->velocity().magnitude());
        return Vector3::Distance(agent->transform()->position(), {8, 0, 8}) < 0.3f;
    });
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {8, 0, 8}), 0.3f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
    // The two bounds together say that the agent gets close to its set speed and does not go
    // beyond it.
    EXPECT_GT(fastest, 3.0f);
    EXPECT_LE(fastest, 3.5f + 1e-3f);
}

TEST_F(Navigation, PathGoesAroundWhatIsNotGround) {
    ASSERT_TRUE(nav_->Bake(LShape(), GuestSettings()));
    NavMeshAgent* agent = Guest({8, 0, -2}, 3.0f);
    ASSERT_TRUE(agent->SetDestination({-2, 0, 8}));
    bool strayed = false;
    Run(20, [&] {
        const Vector3 p = agent->transform()->position();
        // The straight line from (8, -2) to (-2, 8) runs through (3, 3), in the missing quarter.
        // The 0.1 allows for cutting the inner corner a little.
        strayed = strayed || (p.x > 0.1f && p.z > 0.1f);
        return Vector3::Distance(p, {-2, 0, 8}) < 0.3f;
    });
    EXPECT_FALSE(strayed);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-2, 0, 8}), 0.3f);
}

TEST_F(Navigation, SpeedSetsHowFarAnAgentGets) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* walker = Guest({-8, 0, -5}, 1.0f);
    NavMeshAgent* runner = Guest({-8, 0, 5}, 4.0f);
    walker->SetDestination({8, 0, -5});
    runner->SetDestination({8, 0, 5});
    Run(2);
    // Both start at x -8, so adding 8 gives the distance covered. In 2 seconds the walker can make
    // 2 and the runner 8; the lower bounds leave room for getting up to speed.
    const float walked = walker->transform()->position().x + 8;
    const float ran = runner->transform()->position().x + 8;
    EXPECT_GT(walked, 1.5f);
    EXPECT_LT(walked, 2.05f);
    EXPECT_GT(ran, 6.0f);
    EXPECT_LT(ran, 8.05f);
}

TEST_F(Navigation, WarpMovesAtOnceAndDropsTheDestination) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-8, 0, -8}, 2.0f);
    agent->SetDestination({8, 0, -8});
    Run(0.5f);
    // The point lies 0.5 above the ground, and the agent must land on the mesh below it.
    ASSERT_TRUE(agent->Warp({3, 0.5f, 3}));
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {3, 0, 3}), 0.1f);
    // Had the old destination survived the warp, the agent would walk away during this second.
    Run(1);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {3, 0, 3}), 0.1f);
    // No mesh lies near this point, so the warp is refused and the agent keeps its place.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {3, 0, 3}), 0.1f);
}

TEST_F(Navigation, SwitchedOffAgentStaysAndRejoinsWhereItWasPut) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-8, 0, 0}, 2.0f);
    agent->SetDestination({8, 0, 0});
    Run(0.5f);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // A jump while switched off, as a guest leaving the ride does.
    agent->transform()->SetPosition({0, 0, 6});
    Run(0.5f);
    // Much tighter than the other checks: a switched off agent may not write to the transform at
    // all. Once it is back on the mesh a small shift is allowed.
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, 6}), 1e-4f);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, 6}), 0.1f);
    ASSERT_TRUE(agent->SetDestination({0, 0, -6}));
    Run(10, [&] { return agent->transform()->position().z < -5.7f; });
    EXPECT_LT(agent->transform()->position().z, -5.7f);
}

TEST_F(Navigation, ObjectMovedByTheGameIsFollowed) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-8, 0, 0}, 2.0f);
    agent->SetDestination({8, 0, 0});
    Run(0.5f);
    // Unlike the test above, the agent stays switched on, so it must take over the new place and
    // still keep its destination.
    agent->transform()->SetPosition({0, 0, 6});
    Run(0.1f);
    // If the agent held on to its own idea of where it was, it would have pulled the object back
    // toward z 0 within these six frames.
    EXPECT_NEAR(agent->transform()->position().z, 6.0f, 0.1f);
    Run(10, [&] { return Vector3::Distance(agent->transform()->position(), {8, 0, 0}) < 0.3f; });
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {8, 0, 0}), 0.3f);
}

TEST_F(Navigation, TurnsToFaceItsWayOnlyWhenAsked) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* still = Guest({-8, 0, -5}, 2.0f);
    NavMeshAgent* turner = Guest({-8, 0, 5}, 2.0f);
    turner->updateRotation = true;
    // A quarter turn takes at least 0.125 seconds at this rate, well within the second that is
    // run.
    turner->angularSpeed = 720.0f;
    still->SetDestination({8, 0, -5});
    turner->SetDestination({8, 0, 5});
    Run(1);
    // Guests start out facing +z and both walk along +x, so the one that does not turn must still
    // face +z.
    EXPECT_LT(Vector3::Distance(still->transform()->forward(), Vector3::forward()), 1e-3f);
    EXPECT_LT(Vector3::Distance(turner->transform()->forward(), Vector3::right()), 0.05f);
}

TEST_F(Navigation, LowerNumberKeepsItsLineAndTheOtherGivesWay) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* keeper = Guest({-6, 0, 0}, 2.0f);
    NavMeshAgent* yielder = Guest({6, 0, 0}, 2.0f);
    keeper->avoidancePriority = 10;
    yielder->avoidancePriority = 60;
    keeper->SetDestination({6, 0, 0});
    yielder->SetDestination({-6, 0, 0});
    // Larger than any distance the two can have, as they start 12 apart, so the first sample
    // replaces it.
    float closest = 100.0f;
    float keeperStray = 0.0f;
    float yielderStray = 0.0f;
    Run(12, [&] {
        const Vector3 k = keeper->transform()->position();
        const Vector3 y = yielder->transform()->position();
        closest = std::min(closest, Vector3::Distance(k, y));
        keeperStray = std::max(keeperStray, std::abs(k.z));
        yielderStray = std::max(yielderStray, std::abs(y.z));
        // Never stops early, so the whole meeting and both arrivals are sampled. The 12 units take
        // about 6 of the 12 seconds.
        return false;
    });
    // Two radii of 0.2 touch at 0.4, so a slight overlap in passing is accepted. Both walk on the
    // line z 0, which makes any z a step aside.
    EXPECT_GT(closest, 0.35f);
    EXPECT_LT(keeperStray, 0.01f);
    EXPECT_GT(yielderStray, 0.2f);
    EXPECT_LT(Vector3::Distance(keeper->transform()->position(), {6, 0, 0}), 0.25f);
    EXPECT_LT(Vector3::Distance(yielder->transform()->position(), {-6, 0, 0}), 0.25f);
}

TEST_F(Navigation, EqualNumbersBothGiveWay) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    // Neither gets a priority, so both keep the same default and each has to step aside.
    NavMeshAgent* a = Guest({-6, 0, 0}, 2.0f);
    NavMeshAgent* b = Guest({6, 0, 0}, 2.0f);
    a->SetDestination({6, 0, 0});
    b->SetDestination({-6, 0, 0});
    float closest = 100.0f;
    float strayA = 0.0f;
    float strayB = 0.0f;
    Run(12, [&] {
        closest = std::min(
            closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
        strayA = std::max(strayA, std::abs(a->transform()->position().z));
        strayB = std::max(strayB, std::abs(b->transform()->position().z));
        return false;
    });
    EXPECT_GT(closest, 0.35f);
    EXPECT_GT(strayA, 0.05f);
    EXPECT_GT(strayB, 0.05f);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {6, 0, 0}), 0.25f);
    EXPECT_LT(Vector3::Distance(b->transform()->position(), {-6, 0, 0}), 0.25f);
}

// Guests that reach the coaster's gathering point leave it at once; those
// behind must each get there in turn rather than jam.
TEST_F(Navigation, CrowdSentToOnePointArrivesOneByOne) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    const Vector3 point{0, 0, 0};
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 10; ++i) {
        // 0.628 is about a tenth of a full turn, which spreads the ten evenly on a circle of
        // radius 7.
        const float angle = static_cast<float>(i) * 0.628f;
        NavMeshAgent* g = Guest({7 * std::cos(angle), 0, 7 * std::sin(angle)}, 4.0f);
        // Gives 1, 3, 5, 2, 4 and then the same again, so each number is held by two guests.
        g->avoidancePriority = 1 + (i * 37) % 5;  // some share a number
        g->SetDestination(point);
        crowd.push_back(g);
    }
    std::vector<int> arrivals;
    int frame = 0;
    Run(30, [&] {
        ++frame;
        for (NavMeshAgent* g : crowd) {
            // Switching off takes the guest out of the others' way and frees the point. The
            // enabled check keeps a guest that has arrived from being counted again.
            if (g->enabled() && Vector3::Distance(g->transform()->position(), point) < 0.25f) {
                g->SetEnabled(false);
                arrivals.push_back(frame);
            }
        }
        return arrivals.size() == crowd.size();
    });
    EXPECT_EQ(arrivals.size(), crowd.size());
}

TEST_F(Navigation, SwitchedOffAgentKeepsADestinationSetMeanwhile) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-8, 0, 0}, 3.0f);
    agent->SetEnabled(false);
    agent->transform()->SetPosition({0, 0, 6});
    // False means only that there is no path now. The destination is kept and taken up by
    // SetEnabled below.
    EXPECT_FALSE(agent->SetDestination({0, 0, -6}));
    Run(0.5f);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, 6}), 1e-4f);
    agent->SetEnabled(true);
    Run(10, [&] { return Vector3::Distance(agent->transform()->position(), {0, 0, -6}) < 0.1f; });
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, -6}), 0.1f);
}

TEST_F(Navigation, FarTargetIsReachedAtItsNearestMeshPoint) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-5, 0, 0}, 4.0f);
    ASSERT_TRUE(agent->SetDestination({40, 3, 0}));
    Run(10, [&] {
        // Standing still alone is not enough: the agent has no speed before the first frame
        // either, and the run would end at x -5.
        return agent->velocity().magnitude() < 1e-3f && agent->transform()->position().x > 0;
    });
    // The mesh ends an agent's radius in from the ground's edge.
    EXPECT_NEAR(agent->transform()->position().x, 9.8f, 0.1f);
    EXPECT_NEAR(agent->transform()->position().z, 0.0f, 0.05f);
}

TEST_F(Navigation, PathGoesRoundAnObstacleOnTheGround) {
    MeshData building;
    AddQuad(building, -2, -2, 2, 2);
    // Walks over a copy, since push_back may move the vertices being read. The raised corners
    // belong to no triangle; they only give the obstacle its height.
    for (glm::vec3 corner : std::vector<glm::vec3>(building.vertices)) {
        building.vertices.push_back(corner + glm::vec3(0, 1.5f, 0));
    }
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings(), {building}));
    Vector3 hit;
    // The centre is 2 away from the nearest edge of the building, so a search of 1 finds no mesh.
    EXPECT_FALSE(nav_->SamplePosition({0, 0, 0}, hit, 1.0f));
    NavMeshAgent* agent = Guest({-6, 0, 0}, 3.0f);
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    bool inside = false;
    Run(20, [&] {
        const Vector3 p = agent->transform()->position();
        // The building reaches to 2 and the mesh should stay a radius of 0.2 further out, so 2.1
        // leaves half of that as slack.
        inside = inside || (std::abs(p.x) < 2.1f && std::abs(p.z) < 2.1f);
        return Vector3::Distance(p, {6, 0, 0}) < 0.1f;
    });
    EXPECT_FALSE(inside);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {6, 0, 0}), 0.1f);
}

TEST_F(Navigation, AgentWaitingBeforeTheBakeIsPlacedByItAndSetsOff) {
    NavMeshAgent* agent = Guest({2, 0.3f, 2}, 3.0f);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Refused for now but remembered, as for a switched off agent. The bake then puts the agent on
    // the mesh, down from y 0.3, without a frame being run.
    EXPECT_FALSE(agent->SetDestination({-4, 0, -4}));
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
    Run(10, [&] { return Vector3::Distance(agent->transform()->position(), {-4, 0, -4}) < 0.1f; });
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-4, 0, -4}), 0.1f);
}

TEST_F(Navigation, NothingWalkableBakesNoMesh) {
    MeshData wall;
    wall.vertices = {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0}};
    // The first two triangles stand upright, too steep to walk on. The third names vertex 9 of
    // only four, and the bake has to cope with it.
    wall.triangles = {0, 1, 2, 0, 2, 3, 0, 9, 1};
    EXPECT_FALSE(nav_->Bake(wall, GuestSettings()));
    EXPECT_FALSE(nav_->hasMesh());
    NavMeshAgent* agent = Guest({1, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    Vector3 hit;
    // Without a mesh every search fails, however wide it is.
    EXPECT_FALSE(nav_->SamplePosition({1, 0, 0}, hit, 5.0f));
}

TEST_F(Navigation, GroundTooLargeForTheGridIsRefused) {
    MeshData huge;
    // A square 100000 on a side. The bake must give up and report false, leaving no mesh behind.
    AddQuad(huge, -50000, -50000, 50000, 50000);
    EXPECT_FALSE(nav_->Bake(huge, GuestSettings()));
    EXPECT_FALSE(nav_->hasMesh());
}

// Shows in LateUpdate whether the agent stood elsewhere during Update.
class MoveWatcher : public Component {
public:
    Handle<NavMeshAgent> agent;
    Vector3 inUpdate;
    int framesMovedBeforeLateUpdate = 0;

    // Reads the agent without a check, so the handle has to be set before the first frame runs.
    void Update() override { inUpdate = agent->transform()->position(); }
    void LateUpdate() override {
        if (Vector3::Distance(inUpdate, agent->transform()->position()) > 1e-4f) {
            ++framesMovedBeforeLateUpdate;
        }
    }
};

TEST_F(Navigation, AgentsHaveMovedBeforeTheFramesLateUpdate) {
    ASSERT_TRUE(nav_->Bake(Square(), GuestSettings()));
    NavMeshAgent* agent = Guest({-8, 0, 0}, 2.0f);
    agent->SetDestination({8, 0, 0});
    auto* watcher = GameObject::Create("Watcher")->AddComponent<MoveWatcher>();
    watcher->agent = agent;
    Run(0.5f);
    // 0.5 seconds is 30 frames. Each must count, the very first included, so agents move after
    // Update and before LateUpdate of the same frame.
    EXPECT_EQ(watcher->framesMovedBeforeLateUpdate, 30);
}

// A scene's paths are marked walkable, its buildings as obstacles, and the
// grass beside them not at all; the load bakes from them.
void BuildPark() {
    MeshData path;
    AddQuad(path, -10, -1, 10, 1);
    AddQuad(path, -1, 1, 1, 10);
    GameObject* walk = GameObject::Create("Path");
    walk->AddComponent<MeshRenderer>(Mesh::Create(path));
    // With no kind given the source counts as walkable ground, unlike the hut below.
    walk->AddComponent<NavMeshSource>();
    MeshData grass;
    AddQuad(grass, 1, 1, 10, 10);
    // Drawn but without a NavMeshSource, so the bake must leave it out.
    GameObject::Create("Grass")->AddComponent<MeshRenderer>(Mesh::Create(grass));
    MeshData hut;
    AddQuad(hut, -0.5f, -0.5f, 0.5f, 0.5f);
    for (glm::vec3 corner : std::vector<glm::vec3>(hut.vertices)) {
        hut.vertices.push_back(corner + glm::vec3(0, 1, 0));
    }
    GameObject* building = GameObject::Create("Hut");
    // The hut's vertices lie around its own origin, so the bake has to apply the transform to put
    // the obstacle at x 4.5 to 5.5.
    building->transform()->SetPosition({5, 0, 0});
    building->AddComponent<MeshRenderer>(Mesh::Create(hut));
    building->AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle);
}

TEST_F(Navigation, SceneLoadBakesWhatTheSceneMarks) {
    engine_.scenes().RegisterScene("Park", BuildPark);
    engine_.scenes().RegisterScene("Bare", [] {});
    engine_.scenes().LoadScene("Park");
    Run(1.0f / 60.0f);
    ASSERT_TRUE(nav_->hasMesh());
    Vector3 hit;
    EXPECT_TRUE(nav_->SamplePosition({-8, 0, 0}, hit, 0.1f));
    // On the side branch, which shows that the path's second quad was baked too.
    EXPECT_TRUE(nav_->SamplePosition({0, 0, 8}, hit, 0.1f));
    // On the grass, 4 away from the nearest path.
    EXPECT_FALSE(nav_->SamplePosition({5, 0, 5}, hit, 0.5f));
    EXPECT_FALSE(nav_->SamplePosition({5, 0, 0}, hit, 0.5f));
    engine_.scenes().LoadScene("Bare");
    // One frame is enough for the load to take effect. The bare scene marks nothing, so the park's
    // mesh must go rather than linger.
    Run(1.0f / 60.0f);
    EXPECT_FALSE(nav_->hasMesh());
}

}  // namespace
}  // namespace engine
