/*
 * Drives contact-begin callbacks through a real engine: the tests move objects by hand, run fixed
 * steps and read what recorders on the two sides were told. Most build the same wall and car, let
 * a step pass while they are apart, put the car at x 1.2 so that it overlaps the wall, and step
 * again. Moving alone reports nothing, so the order of moves and steps decides what each
 * expectation means. Two parameterized suites repeat the pattern over static shapes and over
 * states that must stay silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using testing_physics::PhysicsTestScene;

// Keeps the other object's name as a copied string, so the log can still be read after that object
// is destroyed. Both vectors grow together, so one index means the same contact in each.
class ContactRecorder : public Component, public CollisionHandler {
public:
    std::vector<std::string> others;
    std::vector<Vector3> firstPoints;
    // Optional reaction to a contact. Empty by default, and calling an empty std::function throws,
    // hence the test before the call.
    std::function<void(const Collision&)> then;

    void OnCollisionEnter(const Collision& collision) override {
        // Logging comes before the reaction, so the entry stands even when the reaction destroys
        // or disables one of the two.
        others.push_back(collision.gameObject->name());
        firstPoints.push_back(collision.GetContact(0).point);
        if (then) {
            then(collision);
        }
    }
};

// A 2-unit static wall at the origin and a 1-unit car, placed by the game, off to the side.
struct Crossing {
    BoxCollider* wall;
    BoxCollider* car;
    ContactRecorder* wallLog;
    ContactRecorder* carLog;
};

// The wall spans x -1 to 1 and the car 4.5 to 5.5, so they start apart. Only the car gets a
// Rigidbody. The wall and its recorder come first, and
// HandlerThatDisablesTheOtherColliderStopsItsHalf depends on that order.
Crossing MakeCrossing() {
    Crossing c;
    c.wall = PhysicsTestScene::Box("Wall", {0, 0, 0}, {2, 2, 2});
    c.wallLog = c.wall->gameObject()->AddComponent<ContactRecorder>();
    c.car = PhysicsTestScene::Box("Car", {5, 0, 0}, {1, 1, 1});
    c.car->gameObject()->AddComponent<Rigidbody>();
    c.carLog = c.car->gameObject()->AddComponent<ContactRecorder>();
    return c;
}

// Sets the transform directly, so the object jumps without passing through the space between.
void Place(Collider* collider, Vector3 position) {
    collider->transform()->SetPosition(position);
}

TEST(Contacts, BeginArrivesInTheStepAfterTheTouchAndOncePerPair) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    scene.RunFixedSteps(1);
    // The car now spans x 0.7 to 1.7 and reaches 0.3 into the wall.
    Place(c.car, {1.2f, 0, 0});
    EXPECT_TRUE(c.carLog->others.empty());

    scene.RunFixedSteps(1);
    EXPECT_EQ(c.carLog->others, std::vector<std::string>{"Wall"});
    EXPECT_EQ(c.wallLog->others, std::vector<std::string>{"Car"});
    // The first point lies where the two overlap (x 0.7 to 1).
    EXPECT_GE(c.carLog->firstPoints[0].x, 0.69f);
    EXPECT_LE(c.carLog->firstPoints[0].x, 1.01f);

    // Still overlapping, at x 0.6 to 1.6: a touch that shifts without breaking must not begin
    // again.
    Place(c.car, {1.1f, 0.1f, 0});
    scene.RunFixedSteps(5);
    EXPECT_EQ(c.carLog->others.size(), 1u);

    Place(c.car, {5, 0, 0});
    // This step has to see the pair apart. Without it the jump to the wall's other side would look
    // like one unbroken touch.
    scene.RunFixedSteps(1);
    Place(c.car, {-1.2f, 0, 0});
    scene.RunFixedSteps(1);
    EXPECT_EQ(c.carLog->others.size(), 2u);
    EXPECT_EQ(c.wallLog->others.size(), 2u);
}

// Moves its object in and out of the wall in every FixedUpdate.
class Shuttle : public Component {
public:
    // Flips before moving, so odd calls put the car inside and even calls take it out.
    void FixedUpdate() override {
        inside_ = !inside_;
        transform()->SetPosition(inside_ ? Vector3{1.2f, 0, 0} : Vector3{5, 0, 0});
    }

private:
    bool inside_ = false;
};

TEST(Contacts, PhysicsStepsOncePerFixedStepAfterFixedUpdate) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    scene.RunFixedSteps(1);
    c.car->gameObject()->AddComponent<Shuttle>();
    const auto before = scene.engine().clock().fixedStepCount;
    // One long frame: ten fixed steps, the car inside in every second one.
    scene.engine().RunFrame(10 * scene.engine().clock().fixedDeltaTime + 0.001f);
    // The count below holds for exactly ten steps, so any other number ends the test here.
    ASSERT_EQ(scene.engine().clock().fixedStepCount - before, 10);
    // The car is inside after moves 1, 3, 5, 7 and 9. A single physics pass at the end of the
    // frame would find it outside and report nothing.
    EXPECT_EQ(c.carLog->others.size(), 5u);
}

// The car against each kind of static shape, laid so that its top is at y 0.
struct ShapeCase {
    const char* name;
    // Adds the collider to the given object and leaves the object where it is, so each shape is
    // lowered through its own center or vertices.
    std::function<Collider*(GameObject*)> make;
};

const ShapeCase kShapeCases[] = {
    {"box",
     [](GameObject* o) {
         // One unit high about y -0.5, so it spans y -1 to 0.
         auto* c = o->AddComponent<BoxCollider>();
         c->size = {4, 1, 4};
         c->center = {0, -0.5f, 0};
         return c;
     }},
    {"sphere",
     [](GameObject* o) {
         // Radius 1 about y -1 touches y 0 in a single point, right under the car.
         auto* c = o->AddComponent<SphereCollider>();
         c->radius = 1.0f;
         c->center = {0, -1, 0};
         return c;
     }},
    {"capsule",
     [](GameObject* o) {
         // It has to lie flat: radius 0.5 about y -0.5 then tops out at 0, while standing upright
         // its height of 4 would reach y 1.5.
         auto* c = o->AddComponent<CapsuleCollider>();
         c->radius = 0.5f;
         c->height = 4.0f;
         c->direction = 0;
         c->center = {0, -0.5f, 0};
         return c;
     }},
    {"mesh",
     [](GameObject* o) {
         // Two triangles share the diagonal from vertex 0 to 2 and form a flat square without
         // thickness. Both are wound the same way round.
         auto mesh = std::make_shared<MeshData>();
         mesh->vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
         mesh->triangles = {0, 1, 2, 0, 2, 3};
         auto* c = o->AddComponent<MeshCollider>();
         c->sharedMesh = mesh;
         return c;
     }},
};

class ContactShapes : public testing::TestWithParam<ShapeCase> {};

// The car's underside starts at y 2.5, clear of every shape. At y 0.45 it sits at -0.05, just
// below the common top, so the contact point must come out near y 0.
TEST_P(ContactShapes, CarLandingOnItBegins) {
    PhysicsTestScene scene;
    GameObject* ground = GameObject::Create("Ground");
    GetParam().make(ground);
    BoxCollider* car = PhysicsTestScene::Box("Car", {0, 3, 0}, {1, 1, 1});
    car->gameObject()->AddComponent<Rigidbody>();
    auto* log = car->gameObject()->AddComponent<ContactRecorder>();
    scene.RunFixedSteps(1);
    EXPECT_TRUE(log->others.empty());
    Place(car, {0, 0.45f, 0});
    scene.RunFixedSteps(1);
    ASSERT_EQ(log->others, std::vector<std::string>{"Ground"});
    EXPECT_NEAR(log->firstPoints[0].y, 0.0f, 0.1f);
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Physics, ContactShapes, testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuietCase {
    const char* name;
    std::function<void(Crossing&)> change;
};

// Each entry takes away one thing a contact needs: an enabled collider on either side, an active
// object, or a Rigidbody on at least one of the two.
const QuietCase kQuietCases[] = {
    {"car_collider_disabled", [](Crossing& c) { c.car->SetEnabled(false); }},
    {"wall_collider_disabled", [](Crossing& c) { c.wall->SetEnabled(false); }},
    {"car_object_inactive", [](Crossing& c) { c.car->gameObject()->SetActive(false); }},
    {"both_static", [](Crossing& c) { Destroy(c.car->GetComponent<Rigidbody>()); }},
};

class QuietContacts : public testing::TestWithParam<QuietCase> {};

TEST_P(QuietContacts, NoBegin) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    // Applied while the two are still apart, so no contact can have begun before the change.
    GetParam().change(c);
    scene.RunFixedSteps(1);
    Place(c.car, {1.2f, 0, 0});
    // Three steps rather than one, so that a late report would be caught too.
    scene.RunFixedSteps(3);
    EXPECT_TRUE(c.carLog->others.empty());
    EXPECT_TRUE(c.wallLog->others.empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, QuietContacts, testing::ValuesIn(kQuietCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The car stays put throughout. The step with its collider disabled ends the touch, so enabling it
// again makes a new one: one begin from the first step, one from the third.
TEST(Contacts, ReenabledColliderStillTouchingBeginsAgain) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    Place(c.car, {1.2f, 0, 0});
    scene.RunFixedSteps(1);
    c.car->SetEnabled(false);
    scene.RunFixedSteps(1);
    c.car->SetEnabled(true);
    scene.RunFixedSteps(1);
    EXPECT_EQ(c.carLog->others.size(), 2u);
}

// The bumper spans x 4.8 to 5.8 and overlaps the car from the start, but has no Rigidbody of its
// own and counts as part of the car's body.
TEST(Contacts, TwoMovingBodiesTouchButCollidersOfOneBodyDoNot) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    // A second collider on the car's own child, overlapping the car.
    BoxCollider* bumper =
        PhysicsTestScene::Box("Bumper", {5.3f, 0, 0}, {1, 1, 1}, c.car->transform());
    auto* bumperLog = bumper->gameObject()->AddComponent<ContactRecorder>();
    BoxCollider* other = PhysicsTestScene::Box("OtherCar", {9, 0, 0}, {1, 1, 1});
    other->gameObject()->AddComponent<Rigidbody>();
    scene.RunFixedSteps(2);
    EXPECT_TRUE(c.carLog->others.empty());
    EXPECT_TRUE(bumperLog->others.empty());

    // Spanning x 5.3 to 6.3, it reaches into both the car and the bumper, yet the car's log must
    // name it just once.
    Place(other, {5.8f, 0, 0});
    scene.RunFixedSteps(1);
    EXPECT_EQ(c.carLog->others, std::vector<std::string>{"OtherCar"});
}

// Both cars hit the wall in the same step. Only the first car's handler destroys the wall and only
// the wall's handler destroys Car2, so each handler must still run although the other has asked
// for its object's destruction.
TEST(Contacts, HandlersMayDestroyBothSides) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    BoxCollider* second = PhysicsTestScene::Box("Car2", {-5, 0, 0}, {1, 1, 1});
    second->gameObject()->AddComponent<Rigidbody>();
    // The wall destroys whatever hits it, the first car also destroys itself.
    c.wallLog->then = [](const Collision& hit) { Destroy(hit.gameObject); };
    GameObject* car = c.car->gameObject();
    c.carLog->then = [car](const Collision& hit) {
        Destroy(hit.gameObject);
        Destroy(car);
    };
    scene.RunFixedSteps(1);
    Place(c.car, {1.2f, 0, 0});
    Place(second, {-1.2f, 0, 0});
    scene.RunFixedSteps(1);
    // Further steps must cope with the destroyed objects, and none of their colliders may remain
    // registered afterwards.
    scene.RunFixedSteps(2);
    EXPECT_EQ(scene.physics().colliderCount(), 0);
    EXPECT_EQ(GameObject::Find("Wall"), nullptr);
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
    EXPECT_EQ(GameObject::Find("Car2"), nullptr);
}

// Each side of a pair is told separately. Once the wall's handler has disabled the car's collider,
// the car's half of the same contact must be dropped.
TEST(Contacts, HandlerThatDisablesTheOtherColliderStopsItsHalf) {
    PhysicsTestScene scene;
    Crossing c = MakeCrossing();
    // The wall is added first, so it hears of the pair first.
    c.wallLog->then = [](const Collision& hit) { hit.collider->SetEnabled(false); };
    scene.RunFixedSteps(1);
    Place(c.car, {1.2f, 0, 0});
    scene.RunFixedSteps(1);
    EXPECT_EQ(c.wallLog->others.size(), 1u);
    EXPECT_TRUE(c.carLog->others.empty());
}

}  // namespace
}  // namespace engine
