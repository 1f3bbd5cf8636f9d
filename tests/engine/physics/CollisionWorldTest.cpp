/*
 * Checks the collision world by itself, with no engine or components. Bodies are added as a shape,
 * a pose and a flag for whether they move, then probed with rays or stepped to collect the
 * contacts that have begun. Add returns a handle that Update and Remove take. Step remembers
 * touching pairs between calls, so what it reports depends on the steps before.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>

#include "engine/physics/CollisionWorld.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The world only stores owners; these stand for colliders by address.
Collider* Owner(int i) {
    // Made-up addresses, distinct for each number, that must not be followed. Filters and checks
    // may compare them but not read through them.
    return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(i) * 16);
}

ShapeDesc Box(glm::vec3 size) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.size = size;
    return s;
}

BodyPose At(glm::vec3 p) {
    BodyPose pose;
    pose.position = p;
    return pose;
}

const std::function<bool(const Collider&)> kAll = [](const Collider&) { return true; };

struct ShapeRayCase {
    const char* name;
    ShapeDesc shape;
    BodyPose pose;
    float expectedDistance;  // ray from (0, 10, 0) straight down
};

ShapeDesc Sphere(float r) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.radius = r;
    return s;
}

ShapeDesc Capsule(float r, float h, int dir) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.radius = r;
    s.height = h;
    s.direction = dir;
    return s;
}

ShapeDesc Quad() {
    auto mesh = std::make_shared<MeshData>();
    // These triangles are wound to face down, so a ray from above meets their backs and must hit
    // all the same.
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Mesh;
    s.mesh = mesh;
    return s;
}

BodyPose Scaled(glm::vec3 p, glm::vec3 scale) {
    BodyPose pose = At(p);
    pose.scale = scale;
    return pose;
}

class ShapeRay : public testing::TestWithParam<ShapeRayCase> {};

TEST_P(ShapeRay, HitsTheSurfaceAtItsDistance) {
    const ShapeRayCase& c = GetParam();
    CollisionWorld world;
    world.Add(Owner(1), c.shape, c.pose, false);
    // An unlimited reach must work as well as a finite one.
    auto hit = world.Raycast({0, 10, 0}, {0, -1, 0}, kInfinity, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, Owner(1));
    // Bullet's convex casts stop within a few millimetres of the surface.
    EXPECT_NEAR(hit->distance, c.expectedDistance, 5e-3f);
    EXPECT_NEAR(hit->point.y, 10.0f - c.expectedDistance, 5e-3f);
}

ShapeDesc Centred(ShapeDesc s, glm::vec3 c) {
    s.center = c;
    return s;
}

// Expected distances are 10 minus the top of the shape. The box with a scaled centre has its
// centre at 1 * 2 and half its height at 1 * 2, so its top is at 4 and the ray runs 6. Capsule
// height includes the caps: 3 upright gives a top at 1.5, while lying along x only the radius of
// 0.5 counts.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRay,
    testing::Values(ShapeRayCase{"box", Box({2, 2, 2}), At({0, 0, 0}), 9.0f},
                    ShapeRayCase{"box_scaled", Box({2, 2, 2}), Scaled({0, 0, 0}, {1, 3, 1}), 7.0f},
                    ShapeRayCase{"box_centre_scaled", Centred(Box({2, 2, 2}), {0, 1, 0}),
                                 Scaled({0, 0, 0}, {1, 2, 1}), 6.0f},
                    ShapeRayCase{"sphere", Sphere(0.5f), At({0, 1, 0}), 8.5f},
                    ShapeRayCase{"capsule_upright", Capsule(0.5f, 3.0f, 1), At({0, 0, 0}), 8.5f},
                    ShapeRayCase{"capsule_lying", Capsule(0.5f, 3.0f, 0), At({0, 0, 0}), 9.5f},
                    ShapeRayCase{"mesh", Quad(), At({0, 2, 0}), 8.0f},
                    ShapeRayCase{"mesh_scaled", Quad(), Scaled({0, 0.5f, 0}, {1, 4, 1}), 9.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollisionWorld, UnlimitedRayHitsFarBodiesPrecisely) {
    CollisionWorld world;
    world.Add(Owner(1), Box({1, 1, 1}), At({0, 0, 3000}), false);
    // The direction has length 2, yet the distance is in world units: 3000 less half a box.
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 2}, kInfinity, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2999.5f, 0.01f);
}

TEST(CollisionWorld, LimitedRayStopsShort) {
    CollisionWorld world;
    world.Add(Owner(1), Box({1, 1, 1}), At({0, 0, 10}), false);
    // The near face is at 9.5, between the two limits.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 9.0f, kAll).has_value());
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 9.6f, kAll).has_value());
}

TEST(CollisionWorld, MeshWithBadIndicesKeepsItsGoodTriangles) {
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}};
    // One good triangle, one naming vertex 7 of three, and a lone index left over. Only the first
    // may count.
    mesh->triangles = {0, 1, 2, 0, 7, 1, 2};
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Mesh;
    s.mesh = mesh;
    CollisionWorld world;
    world.Add(Owner(1), s, At({0, 0, 0}), false);
    EXPECT_TRUE(world.Raycast({0.5f, 5, 0}, {0, -1, 0}, kInfinity, kAll).has_value());
    // This point lies in the other half of the square, which the good triangle does not cover.
    EXPECT_FALSE(world.Raycast({-0.5f, 5, 0.5f}, {0, -1, 0}, kInfinity, kAll).has_value());
}

TEST(CollisionWorld, StaticBodiesNeverReportContacts) {
    CollisionWorld world;
    world.Add(Owner(1), Box({1, 1, 1}), At({0, 0, 0}), false);
    // The boxes overlap by half, but neither is marked as moving.
    world.Add(Owner(2), Box({1, 1, 1}), At({0.5f, 0, 0}), false);
    EXPECT_TRUE(world.Step().empty());
}

TEST(CollisionWorld, BeginIsReportedOncePerPairUntilTheyPart) {
    CollisionWorld world;
    world.Add(Owner(1), Box({2, 2, 2}), At({0, 0, 0}), false);
    auto* mover = world.Add(Owner(2), Box({1, 1, 1}), At({5, 0, 0}), true);
    EXPECT_TRUE(world.Step().empty());

    world.Update(mover, Box({1, 1, 1}), At({1.2f, 0, 0}), true);
    auto begins = world.Step();
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].a, Owner(1));
    EXPECT_EQ(begins[0].b, Owner(2));
    // Inside the overlap, which spans x 0.7 to 1.
    ASSERT_FALSE(begins[0].points.empty());
    for (glm::vec3 p : begins[0].points) {
        EXPECT_GE(p.x, 0.69f);
        EXPECT_LE(p.x, 1.01f);
    }

    // Still overlapping after the move, so the contact goes on and is not a new one.
    world.Update(mover, Box({1, 1, 1}), At({1.1f, 0, 0}), true);
    EXPECT_TRUE(world.Step().empty());

    world.Update(mover, Box({1, 1, 1}), At({5, 0, 0}), true);
    // Parting is not reported, but this step is needed for the world to see the pair apart.
    // Without it the next overlap would look like the old one going on.
    EXPECT_TRUE(world.Step().empty());
    world.Update(mover, Box({1, 1, 1}), At({1.2f, 0, 0}), true);
    EXPECT_EQ(world.Step().size(), 1u);
}

TEST(CollisionWorld, RemovedBodyIsForgottenAndBeginsAnewWhenReadded) {
    CollisionWorld world;
    world.Add(Owner(1), Box({2, 2, 2}), At({0, 0, 0}), false);
    auto* mover = world.Add(Owner(2), Box({1, 1, 1}), At({1, 0, 0}), true);
    EXPECT_EQ(world.Step().size(), 1u);
    world.Remove(mover);
    EXPECT_TRUE(world.Step().empty());
    EXPECT_FALSE(world.Raycast({1, 5, 0}, {0, -1, 0}, kInfinity, kAll)->collider == Owner(2));
    // Same owner and same pose as before: the pair counts as new because its memory went with the
    // removed body.
    world.Add(Owner(2), Box({1, 1, 1}), At({1, 0, 0}), true);
    EXPECT_EQ(world.Step().size(), 1u);
}

}  // namespace
}  // namespace engine
