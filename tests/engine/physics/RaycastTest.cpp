/*
 * Casts rays at a small board of boxes and checks which collider is met first, at what distance
 * and with which normal. The table cases change the board after a fixed step and cast at once, so
 * a query has to see current flags, transforms and sizes rather than those of the last step.
 * Further tests cover objects just created or destroyed, rays through a camera's screen point, and
 * an engine that has no physics system.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

using testing_physics::PhysicsTestScene;

// A wide ground slab (top at y 0.5) and a small box above it (top at y 3.5),
// the box on a child of "Pivot" at the origin.
struct Board {
    BoxCollider* ground;
    // Moved, scaled, turned or switched off by the cases to see what the box inherits from its
    // parent.
    GameObject* pivot;
    BoxCollider* near;
};

// Near spans y 2.5 to 3.5 and the ground -0.5 to 0.5. From y 10 that gives the table's two basic
// distances, 6.5 and 9.5.
Board MakeBoard() {
    Board b;
    b.ground = PhysicsTestScene::Box("Ground", {0, 0, 0}, {40, 1, 40});
    b.pivot = GameObject::Create("Pivot");
    b.near = PhysicsTestScene::Box("Near", {0, 3, 0}, {1, 1, 1}, b.pivot->transform());
    return b;
}

struct RayCase {
    const char* name;
    std::function<void(Board&)> change;
    Vector3 origin;  // the ray points straight down
    // A limit of 6 from y 10 ends at y 4, still above Near's top at 3.5, which is why the short
    // ray misses.
    float maxDistance;
    const char* expectedObject;  // nullptr: no hit
    // Not looked at when no hit is expected.
    float expectedDistance;
};

const RayCase kRayCases[] = {
    {"nearest_of_two", [](Board&) {}, {0, 10, 0}, Mathf::Infinity, "Near", 6.5f},
    {"disabled_collider_skipped",
     [](Board& b) { b.near->SetEnabled(false); },
     {0, 10, 0},
     Mathf::Infinity,
     "Ground",
     9.5f},
    {"reenabled_collider_hit",
     [](Board& b) {
         // Off and on again with no step between, so the collider must be back for queries at
         // once.
         b.near->SetEnabled(false);
         b.near->SetEnabled(true);
     },
     {0, 10, 0},
     Mathf::Infinity,
     "Near",
     6.5f},
    {"inactive_object_skipped",
     [](Board& b) { b.near->gameObject()->SetActive(false); },
     {0, 10, 0},
     Mathf::Infinity,
     "Ground",
     9.5f},
    {"inactive_parent_skipped",
     [](Board& b) { b.pivot->SetActive(false); },
     {0, 10, 0},
     Mathf::Infinity,
     "Ground",
     9.5f},
    {"ignore_flag_skipped",
     [](Board& b) { b.near->ignoreRaycasts = true; },
     {0, 10, 0},
     Mathf::Infinity,
     "Ground",
     9.5f},
    {"parent_moved_away",
     [](Board& b) {
         // Near goes along to x 10 and leaves the line of the ray at x 0 free down to the ground.
         b.pivot->transform()->SetPosition({10, 0, 0});
     },
     {0, 10, 0},
     Mathf::Infinity,
     "Ground",
     9.5f},
    {"parent_moved_hit_at_new_place",
     [](Board& b) {
         // The same move with the ray following it. The height is unchanged, so the distance stays
         // 6.5.
         b.pivot->transform()->SetPosition({10, 0, 0});
     },
     {10, 10, 0},
     Mathf::Infinity,
     "Near",
     6.5f},
    {"parent_scaled",
     [](Board& b) {
         // The scale acts on the child's offset as well as its size: centre at y 6, height 2, top
         // at 7, so the distance is 3.
         b.pivot->transform()->SetLocalScale({1, 2, 1});
     },
     {0, 10, 0},
     Mathf::Infinity,
     "Near",
     3.0f},
    {"parent_turned_carries_child",
     [](Board& b) {
         // The turn swings the box from 3 units above the pivot to 3 units along z, out of the
         // ray's way.
         b.pivot->transform()->SetLocalEulerAngles({90, 0, 0});
     },
     {0, 10, 0},
     Mathf::Infinity,
     "Ground",
     9.5f},
    {"centre_offset",
     [](Board& b) {
         // The collider's offset lifts the box to y 5 without moving its object. Its top is then
         // at 5.5.
         b.near->center = {0, 2, 0};
     },
     {0, 10, 0},
     Mathf::Infinity,
     "Near",
     4.5f},
    {"size_changed",
     [](Board& b) {
         // Height grows both ways from the centre: 3 units about y 3 reach up to 4.5.
         b.near->size = {1, 3, 1};
     },
     {0, 10, 0},
     Mathf::Infinity,
     "Near",
     5.5f},
    {"short_ray_misses", [](Board&) {}, {0, 10, 0}, 6.0f, nullptr, 0.0f},
    {"ray_past_everything_misses", [](Board&) {}, {100, 10, 0}, Mathf::Infinity, nullptr, 0.0f},
};

class RaycastCases : public testing::TestWithParam<RayCase> {};

TEST_P(RaycastCases, NearestLiveCollider) {
    const RayCase& c = GetParam();
    PhysicsTestScene scene;
    Board board = MakeBoard();
    scene.RunFixedSteps(1);
    // Comes after the step on purpose. No step follows before the cast, so a query working from
    // stale data would fail here.
    c.change(board);

    RaycastHit hit;
    const Ray ray{c.origin, Vector3::down()};
    const bool found = Physics::Raycast(ray, hit, c.maxDistance);

    if (c.expectedObject == nullptr) {
        EXPECT_FALSE(found);
        return;
    }
    // The checks below go through the hit collider, so a miss has to end the test.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expectedObject);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.origin.y - c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.origin.x, 1e-3f);
    // The expected hits all lie on top faces, so the normal points straight up, also under the
    // scaled parent.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RaycastCases, testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, ColliderCreatedThisFrameIsHitAtOnce) {
    PhysicsTestScene scene;
    PhysicsTestScene::Box("Fresh", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    // The direction is three units long, but the distance is in world units: the near face is at z
    // 4.5. Counted in direction lengths it would be 1.5.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 3}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST(Raycast, DestroyedObjectLeavesThePhysics) {
    PhysicsTestScene scene;
    BoxCollider* box = PhysicsTestScene::Box("Gone", {0, 0, 5}, {1, 1, 1});
    Destroy(box->gameObject());
    // Gives the engine a step in which to complete the removal. The ray below runs right through
    // where the box stood.
    scene.RunFixedSteps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{0, 0, 1}, hit));
    EXPECT_EQ(scene.physics().colliderCount(), 0);
}

TEST(Raycast, ThroughAScreenPointOfACamera) {
    PhysicsTestScene scene;
    MakeBoard();
    // An overhead orthographic view 10 units high, centred on the board.
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 20, 0});
    eye->transform()->SetEulerAngles({90, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    // Read from the screen, so the points below keep their meaning at any size.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(*camera, Vector3{w / 2, h / 2, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    // 0.9 of the height is 0.4 of the 10-unit view away from the centre, so 4 units: past Near's
    // half width of 0.5, well within the ground's 20.
    ASSERT_TRUE(Physics::Raycast(*camera, Vector3{w / 2, h * 0.9f, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
}

// No PhysicsSystem is added here. Adding a collider must still work, and the query must answer
// with a plain miss.
TEST(Raycast, WithoutPhysicsNothingIsHit) {
    Engine engine(PhysicsTestScene::SeededOptions());
    GameObject::Create("Lonely")->AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 5, 0}, Vector3{0, -1, 0}, hit));
}

}  // namespace
}  // namespace engine
