/*
 * Builds park guests out of primitive shapes, through a recipe that yields either a strolling or a
 * seated figure. The root carries the navigation agent and the movement, while its child "Guest"
 * carries the animator and the visible parts. Walking guests are instantiated from the recipe at
 * given points; a seated guest is made by running the recipe directly and is then placed inside a
 * vehicle. The animator controller and the meshes are made once and shared by every guest, so a
 * change to either shows on all of them.
 */
#include "scenes/ParkGuests.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "park/GuestMovement.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
namespace primitives = engine::primitives;

// Each entry becomes its own body variant: the first gives "Body01", the fifth "Body05".
constexpr std::array<Color, 5> SHIRTS{{{0.9f, 0.25f, 0.2f},
                                       {0.2f, 0.45f, 0.9f},
                                       {0.95f, 0.8f, 0.2f},
                                       {0.3f, 0.75f, 0.35f},
                                       {0.85f, 0.4f, 0.75f}}};
// AddFigure pairs these by index with the bob, bun and cap, so a new colour needs a shape added
// there too.
constexpr std::array<Color, 3> HAIR{
    {{0.3f, 0.18f, 0.08f}, {0.1f, 0.08f, 0.07f}, {0.9f, 0.7f, 0.3f}}};
constexpr Color SKIN{0.96f, 0.78f, 0.62f};
constexpr Color TROUSERS{0.22f, 0.24f, 0.35f};

// Strolling bobs the figure; a seated guest sits still.
engine::AnimatorControllerPtr GuestController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto walk = std::make_shared<engine::AnimationClip>();
        walk->name = "Walk";
        walk->length = 0.5f;
        walk->loop = true;
        // The last key repeats the first, so the loop restarts without a jump.
        walk->tracks.push_back({"",
                                engine::AnimatedProperty::LocalPosition,
                                {{0.0f, {0, 0, 0}}, {0.25f, {0, 0.04f, 0}}, {0.5f, {0, 0, 0}}}});
        auto sit = std::make_shared<engine::AnimationClip>();
        sit->name = "Sit";
        sit->loop = true;
        sit->tracks.push_back({"", engine::AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameters = {
            {.name = "Sitting", .type = engine::AnimatorControllerParameter::Type::Bool}};
        c->states = {{"Walk", walk}, {"Sit", sit}};
        // Both transitions test the same bool, so setting or clearing it is enough to switch; the
        // name must match the parameter above.
        c->transitions = {{"Walk", "Sit", {{engine::AnimatorCondition::Mode::If, "Sitting"}}},
                          {"Sit", "Walk", {{engine::AnimatorCondition::Mode::IfNot, "Sitting"}}}};
        return c;
    }();
    return controller;
}

// Every guest shows the same few shapes.
struct FigureMeshes {
    engine::MeshPtr body = engine::Mesh::Create(primitives::Cylinder(0.085f, 0.2f));
    engine::MeshPtr legs = engine::Mesh::Create(primitives::Cylinder(0.07f, 0.18f));
    engine::MeshPtr head = engine::Mesh::Create(primitives::Sphere(0.075f, 8, 12));
    engine::MeshPtr bob = engine::Mesh::Create(primitives::Sphere(0.08f, 6, 12));
    engine::MeshPtr bun = engine::Mesh::Create(primitives::Cone(0.08f, 0.1f, 12));
    engine::MeshPtr cap = engine::Mesh::Create(primitives::Box({0.17f, 0.04f, 0.17f}));
};

void AddFigure(engine::Transform* guest) {
    static const FigureMeshes meshes;
    for (std::size_t i = 0; i < SHIRTS.size(); ++i) {
        engine::GameObject* body =
            AddMesh("Body0" + std::to_string(i + 1), guest, meshes.body, SHIRTS[i], {0, 0.28f, 0});
        // The legs are children of their body, so they go with it when a variant is shown or
        // hidden. Their centre lands at 0.28 - 0.19 = 0.09, which puts the feet at 0 and the top
        // at 0.18, where the body starts.
        AddMesh("Legs", body->transform(), meshes.legs, TROUSERS, {0, -0.19f, 0});
    }
    AddMesh("Head", guest, meshes.head, SKIN, {0, 0.45f, 0});
    AddMesh("Hair01", guest, meshes.bob, HAIR[0], {0, 0.48f, -0.01f});
    AddMesh("Hair02", guest, meshes.bun, HAIR[1], {0, 0.53f, 0});
    AddMesh("Hair03", guest, meshes.cap, HAIR[2], {0, 0.52f, 0});
}

}  // namespace

engine::Recipe GuestTemplate(bool seated) {
    return [seated] {
        engine::GameObject* root = engine::GameObject::Create("ParkGuest");
        auto* agent = root->AddComponent<engine::NavMeshAgent>();
        agent->updateRotation = false;
        if (seated) {
            agent->SetEnabled(false);
        }
        engine::GameObject* guest = AddEmpty("Guest", root->transform());
        guest->AddComponent<engine::Animator>()->runtimeAnimatorController = GuestController();
        AddFigure(guest->transform());
        // Added last, when the agent it is handed and the "Guest" child are both in place.
        root->AddComponent<GuestMovement>()->agent = agent;
        return root;
    };
}

void AddWalkingGuests(engine::Transform* parent, const std::vector<engine::Vector3>& points) {
    const engine::Recipe walker = GuestTemplate(false);
    for (const engine::Vector3& at : points) {
        engine::Instantiate(walker, at, engine::Quaternion::identity(), parent);
    }
}

void AddSeatedGuest(engine::Transform* vehicle, engine::Vector3 localPosition, float yaw) {
    engine::GameObject* guest = GuestTemplate(true)();
    // Parent first: the position and yaw that follow are then read in the vehicle's space.
    guest->transform()->SetParent(vehicle, false);
    guest->transform()->SetLocalPosition(localPosition);
    guest->transform()->SetLocalEulerAngles({0, yaw, 0});
}

}  // namespace loopvard::scenes
