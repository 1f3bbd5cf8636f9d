/*
 * Checks that pose changes made through Transform can be read back at once, from the object itself
 * and from its children, with no frame run in between. Every test builds its Engine first and then
 * links objects through their transforms. Poses are compared through ExpectNear, because rotations
 * leave small float errors that exact equality would trip over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldPosePropagatesToChildrenAtOnce) {
    Engine engine;
    Transform* parent = GameObject::Create("Parent")->transform();
    Transform* child = GameObject::Create("Child", parent)->transform();
    child->SetLocalPosition(Vector3(0, 0, 2));
    parent->SetPosition(Vector3(10, 1, 0));
    parent->SetEulerAngles(Vector3(0, 90, 0));
    parent->SetLocalScale(Vector3(2, 2, 2));
    // The child's 2 units along z are doubled to 4 by the parent's scale, and the 90 degree yaw
    // turns +z into +x, so x is 10 + 4 = 14.
    ExpectNear(child->position(), Vector3(14, 1, 0));
    ExpectNear(child->eulerAngles(), Vector3(0, 90, 0));
    ExpectNear(child->forward(), Vector3::right());
    ExpectNear(parent->InverseTransformPoint(child->position()), Vector3(0, 0, 2));
    ExpectNear(parent->TransformDirection(Vector3::forward()), Vector3::right());
    child->SetPosition(Vector3(10, 1, 0));
    ExpectNear(child->localPosition(), Vector3::zero());
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
    Engine engine;
    Transform* a = GameObject::Create("A")->transform();
    a->SetPosition(Vector3(5, 0, 0));
    a->SetEulerAngles(Vector3(0, 180, 0));
    Transform* keep = GameObject::Create("Keep")->transform();
    keep->SetPosition(Vector3(1, 2, 3));
    Transform* local = GameObject::Create("Local")->transform();
    local->SetPosition(Vector3(1, 2, 3));

    keep->SetParent(a, true);
    local->SetParent(a, false);
    ExpectNear(keep->position(), Vector3(1, 2, 3));
    ExpectNear(local->localPosition(), Vector3(1, 2, 3));
    // The half turn about y maps (1, 2, 3) to (-1, 2, -3); adding the parent's x of 5 gives (4, 2,
    // -3).
    ExpectNear(local->position(), Vector3(4, 2, -3));
    EXPECT_EQ(a->childCount(), 2);
    // A cycle is refused.
    a->SetParent(keep, true);
    // Here keep already hangs below a, so the refused call must leave a as a root.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Transform, RotateTranslateAndLookAt) {
    Engine engine;
    Transform* t = GameObject::Create("T")->transform();
    t->Rotate(Vector3::up(), 90);
    t->Translate(Vector3(0, 0, 2));  // along its own forward, now +x
    ExpectNear(t->position(), Vector3(2, 0, 0));
    t->Translate(Vector3(0, 0, 1), Transform::Space::World);
    ExpectNear(t->position(), Vector3(2, 0, 1));
    // From (2, 0, 1) the target lies straight along -z, which is a yaw of 180.
    t->LookAt(Vector3(2, 0, -5));
    ExpectNear(t->eulerAngles(), Vector3(0, 180, 0));
    t->Rotate(Vector3(0, -90, 0));
    ExpectNear(t->eulerAngles(), Vector3(0, 90, 0));
}

}  // namespace
}  // namespace engine
