#include "scenes/NatureTemplates.h"

#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/render/Primitives.h"
#include "level/PieceGeometry.h"
#include "level/ShadowResizers.h"
#include "level/TrackNatureMovement.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;
namespace primitives = engine::primitives;

constexpr Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Color DUST_COLOR{0.85f, 0.78f, 0.62f, 1.0f};
// How far below the tiles' top a hidden tree or rock still reaches; deeper
// than the sand around them.
constexpr float HIDDEN_TOP = 0.3f;
// A rock's buried footing, in the rock's own units below its centre.
constexpr float ROCK_RADIUS = 0.35f;
constexpr float ROCK_FOOTING = 2.0f;
// Height of a tunnel's feet over the tiles' top, so the two never share a
// plane and flicker.
constexpr float TUNNEL_LIFT = 0.01f;

engine::GameObject* NatureRoot(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<TrackNatureMovement>();
    AddEmitter("NatureParticleSystem", root->transform(), DUST_COLOR);
    return root;
}

// An arch over a track: two walls and a roof swept along the path. The
// profile runs counter-clockwise, so its faces look out of the wall.
MeshData Arch(const std::vector<glm::vec3>& path) {
    constexpr float FOOT = TUNNEL_LIFT;
    const std::vector<glm::vec2> profile = {{-0.75f, FOOT}, {-0.65f, FOOT}, {-0.65f, 1.05f},
                                            {-0.4f, 1.3f},  {0.4f, 1.3f},   {0.65f, 1.05f},
                                            {0.65f, FOOT},  {0.75f, FOOT},  {0.75f, 1.1f},
                                            {0.45f, 1.4f},  {-0.45f, 1.4f}, {-0.75f, 1.1f}};
    return primitives::Sweep(profile, path, true);
}

// A tree's model (trunk and leaves) and its shadow beside it under `parent`.
void AddTreeModel(engine::Transform* parent, float height, Color leaves, const char* shadowName) {
    engine::GameObject* model = AddEmpty("TreeModel", parent);
    model->AddComponent<TreeShadowResizer>();
    // The trunk tapers up inside the leaves to the tree's full height. An
    // item hidden before it rises sinks by half its tallest mesh, so the
    // trunk runs on underground as far as the tree stands above it and
    // more: sunk, the whole tree lies below the sand beside the tiles.
    const float top = height * 0.975f;
    const float trunk = 2.0f * (top + HIDDEN_TOP);
    AddMesh("TrunkMesh", model->transform(), primitives::Cone(0.16f, trunk), {0.45f, 0.3f, 0.18f},
            {0, top - trunk / 2.0f, 0});
    AddMesh("LeavesMesh", model->transform(), primitives::Cone(0.45f, height * 0.75f), leaves,
            {0, height * 0.6f, 0});
    AddMesh(shadowName, parent, primitives::Plane(0.9f, 0.9f), SHADOW_COLOR, {0, 0.01f, 0});
}

// A box collider on a direct child of a builder item, so a tap names the item.
void AddTouchBox(engine::GameObject* item, const char* name, Vector3 center, Vector3 size) {
    auto* collider = AddEmpty(name, item->transform())->AddComponent<engine::BoxCollider>();
    collider->center = center;
    collider->size = size;
}

}  // namespace

engine::Recipe TreeTemplate(const std::string& name, float height, Color leaves) {
    return [=] {
        engine::GameObject* root = NatureRoot(name);
        AddTreeModel(root->transform(), height, leaves, "TreeShadow");
        return root;
    };
}

engine::Recipe BuilderTreeTemplate(const std::string& name, float height, Color leaves) {
    return [=] {
        engine::GameObject* root = NatureRoot(name);
        // The shadow's name lacks "Tree": the item's tree models are the
        // children of "TreeContainer" named so.
        AddTreeModel(AddEmpty("TreeContainer", root->transform())->transform(), height, leaves,
                     "GroundShadow");
        // Touch input names a tree from its collider three levels down.
        engine::GameObject* touch =
            AddEmpty("TreeTouch", AddEmpty("Collider", root->transform())->transform());
        auto* collider =
            AddEmpty("TreeCollider", touch->transform())->AddComponent<engine::BoxCollider>();
        collider->center = {0, height / 2.0f, 0};
        collider->size = {0.9f, height, 0.9f};
        return root;
    };
}

engine::Recipe RockTemplate(const std::string& name, Vector3 scale, Color stone) {
    return [=] {
        engine::GameObject* root = NatureRoot(name);
        // The rock stands on a footing buried deep enough that half the
        // mesh's height takes the rock wholly under the sand when it hides.
        MeshData rock = primitives::Sphere(ROCK_RADIUS, 6, 8);
        rock.Append(Placed(primitives::Cylinder(0.2f, ROCK_FOOTING), Quaternion::identity(),
                           {0, -ROCK_FOOTING / 2.0f, 0}));
        engine::GameObject* model =
            AddMesh("RockModel", root->transform(), rock, stone, {0, 0.15f, 0});
        model->transform()->SetLocalScale(scale);
        model->AddComponent<RockShadowResizer>()->shortestRadiusOfShadow = 0.15f;
        AddMesh("RockShadowContainer", root->transform(), primitives::Plane(0.8f, 0.8f),
                SHADOW_COLOR, {0, 0.01f, 0});
        return root;
    };
}

engine::Recipe BuilderRockTemplate(const std::string& name, Vector3 scale, Color stone) {
    return [=] {
        engine::GameObject* root = RockTemplate(name, scale, stone)();
        AddTouchBox(root, "RockCollider", {0, 0.3f * scale.y, 0},
                    {0.8f * scale.x, 0.6f * scale.y, 0.8f * scale.z});
        return root;
    };
}

engine::Recipe StraightTunnelTemplate(const std::string& name, float length, float yaw,
                                      Color wall) {
    return [=] {
        engine::GameObject* root = NatureRoot(name);
        const float half = length;  // cells are 2 units long
        const std::vector<glm::vec3> path = {{0, 0, -half}, {0, 0, half}};
        AddMesh("TunnelMesh", root->transform(), Arch(path), wall, {}, {0, yaw, 0});
        AddTouchBox(root, "TunnelCollider", {0, 0.7f, 0},
                    yaw == 0 ? Vector3(1.5f, 1.4f, 2.0f * half) : Vector3(2.0f * half, 1.4f, 1.5f));
        return root;
    };
}

engine::Recipe TurnTunnelTemplate(const std::string& name, float yaw, Color wall) {
    return [=] {
        engine::GameObject* root = NatureRoot(name);
        const PieceKind& turn = *FindPieceKind("TurnFlat");
        std::vector<glm::vec3> path;
        for (int i = 0; i <= 16; ++i) {
            const float t = static_cast<float>(i) / 16.0f;
            Vector3 at = PieceCurvePoint(turn, t);
            at.y = 0.0f;
            path.push_back(at.glm());
        }
        AddMesh("TunnelMesh", root->transform(), Arch(path), wall, {}, {0, yaw, 0});
        AddTouchBox(root, "TunnelCollider", {0, 0.7f, 0}, {1.9f, 1.4f, 1.9f});
        return root;
    };
}

engine::Recipe DepotTemplate(const std::string& name, Color roof) {
    return [=] {
        engine::GameObject* root = engine::GameObject::Create(name);
        // The depot takes the place of the ground tile under the station
        // piece, so it brings its own floor, filling that cell.
        AddMesh("FloorMesh", root->transform(), primitives::Box({2.0f, 0.2f, 2.0f}),
                {0.8f, 0.78f, 0.72f}, {0, 0.1f, 0});
        // Station hall beside the station piece, on the outer side (local +x).
        AddMesh("PlatformMesh", root->transform(), primitives::Box({1.0f, 0.3f, 2.0f}),
                {0.8f, 0.78f, 0.72f}, {1.0f, 0.35f, 0});
        AddMesh("HallMesh", root->transform(), primitives::Box({0.9f, 1.0f, 1.6f}),
                {0.95f, 0.92f, 0.85f}, {1.05f, 1.0f, 0});
        AddMesh("RoofMesh", root->transform(), primitives::Box({1.6f, 0.12f, 2.2f}), roof,
                {0.6f, 1.6f, 0});
        return root;
    };
}

}  // namespace loopvard::scenes
