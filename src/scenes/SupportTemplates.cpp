#include <string>

#include "engine/physics/Colliders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "level/PieceGeometry.h"
#include "scenes/SceneParts.h"
#include "scenes/TrackLooks.h"
#include "scenes/TrackTemplates.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::MeshData;
using engine::Vector3;
namespace primitives = engine::primitives;

constexpr Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.35f};
// A level's supports stand one unit below the piece they carry, whose rails
// run PIECE_END_HEIGHT above its origin: the posts reach up to the sleepers.
constexpr float LEVEL_HEIGHT = 1.0f + PIECE_END_HEIGHT;
constexpr float BEAM_HEIGHT = LEVEL_HEIGHT - 0.03f;
// A piece at the top height stands on levels down to PIECE_GROUND_HEIGHT.
constexpr float FOOTING_STUB = PIECE_GROUND_HEIGHT + 0.1f;

Vector3 FootingCentre(bool straight) {
    return straight ? Vector3{0, 0.04f, 0} : Vector3{-0.3f, 0.04f, 0.3f};
}

MeshData Post(float x, float z, float bottom, float height) {
    return Placed(primitives::Cylinder(0.05f, height), engine::Quaternion::identity(),
                  {x, bottom + height / 2.0f, z});
}

// One level of a column: from this support's height up to the level above.
MeshData MiddleColumn(bool straight) {
    MeshData mesh;
    if (!straight) {
        // Under the middle of the arc, which bends round the cell's -x, +z corner.
        mesh.Append(Post(-0.3f, 0.3f, 0, LEVEL_HEIGHT));
    } else {
        mesh.Append(Post(-0.3f, 0, 0, LEVEL_HEIGHT));
        mesh.Append(Post(0.3f, 0, 0, LEVEL_HEIGHT));
        mesh.Append(Placed(primitives::Box({0.7f, 0.05f, 0.05f}), engine::Quaternion::identity(),
                           {0, BEAM_HEIGHT, 0}));
    }
    return mesh;
}

// A portal the lower track of a crossing runs through, across the upper track.
MeshData TunnelPortal() {
    MeshData mesh;
    for (float z : {-0.75f, 0.75f}) {
        mesh.Append(Post(-0.3f, z, 0, LEVEL_HEIGHT));
        mesh.Append(Post(0.3f, z, 0, LEVEL_HEIGHT));
    }
    mesh.Append(Placed(primitives::Box({0.7f, 0.06f, 1.6f}), engine::Quaternion::identity(),
                       {0, BEAM_HEIGHT, 0}));
    return mesh;
}

// A support shows one mesh in every skin, coloured by the skin; every support
// of a kind shares it, so it is made once.
engine::GameObject* SupportWithSkins(const std::string& name, const engine::MeshPtr& mesh) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::GameObject* container = AddEmpty("MeshContainer", root->transform());
    for (std::size_t skin = 0; skin < TRACK_LOOKS.size(); ++skin) {
        engine::GameObject* model =
            AddMesh("SupportMesh" + std::to_string(skin), container->transform(), mesh,
                    TRACK_LOOKS[skin].supportColor);
        model->SetActive(skin == 0);
    }
    auto* collider =
        AddEmpty("SupportsCollider", root->transform())->AddComponent<engine::BoxCollider>();
    collider->center = {0, 0.5f, 0};
    collider->size = {0.7f, 1.0f, 0.2f};
    return root;
}

MeshData Footing(bool straight) {
    // The footing is the plate the middle levels stand on. Its stubs meet the
    // lowest level of a piece raised to the top, which ends above the ground.
    MeshData footing = Placed(primitives::Box({straight ? 0.8f : 0.3f, 0.08f, 0.3f}),
                              engine::Quaternion::identity(), FootingCentre(straight));
    if (straight) {
        footing.Append(Post(-0.3f, 0, 0, FOOTING_STUB));
        footing.Append(Post(0.3f, 0, 0, FOOTING_STUB));
    } else {
        footing.Append(Post(-0.3f, 0.3f, 0, FOOTING_STUB));
    }
    return footing;
}

engine::GameObject* FloorSupport(const std::string& name, bool straight, int skin) {
    // Made once for every floor support: turn first, then straight.
    static const engine::MeshPtr footings[2] = {engine::Mesh::Create(Footing(false)),
                                                engine::Mesh::Create(Footing(true))};
    static const engine::MeshPtr shadows[2] = {engine::Mesh::Create(primitives::Plane(0.5f, 0.5f)),
                                               engine::Mesh::Create(primitives::Plane(1.0f, 0.5f))};
    const TrackLook& look = TRACK_LOOKS[static_cast<std::size_t>(skin)];
    engine::GameObject* root = engine::GameObject::Create(name);
    const Vector3 at = FootingCentre(straight);
    // The shadow must stay the second child.
    AddMesh("FootingMesh", root->transform(), footings[straight ? 1 : 0], look.supportColor);
    AddMesh("SupportShadow", root->transform(), shadows[straight ? 1 : 0], SHADOW_COLOR,
            {at.x, 0.01f, at.z});
    AddEmitter("SupportParticleSystem", root->transform(), {0.85f, 0.78f, 0.62f, 1.0f},
               {0, 0.01f, 0});
    auto* collider =
        AddEmpty("SupportsCollider", root->transform())->AddComponent<engine::BoxCollider>();
    collider->center = {0, 0.4f, 0};
    collider->size = {0.7f, 0.8f, 0.2f};
    return root;
}

}  // namespace

engine::Recipe StraightMiddleSupportsTemplate() {
    return [] {
        static const engine::MeshPtr column = engine::Mesh::Create(MiddleColumn(true));
        return SupportWithSkins("StraightMiddleSupports", column);
    };
}

engine::Recipe StraightTunnelSupportsTemplate() {
    return [] {
        static const engine::MeshPtr portal = engine::Mesh::Create(TunnelPortal());
        return SupportWithSkins("StraightSupportsTunnel", portal);
    };
}

engine::Recipe TurnMiddleSupportsTemplate() {
    return [] {
        static const engine::MeshPtr column = engine::Mesh::Create(MiddleColumn(false));
        return SupportWithSkins("TurnMiddleSupports", column);
    };
}

engine::Recipe StraightBottomSupportsTemplate(int skin) {
    return [skin] {
        return FloorSupport("StraightBottomSupports" + std::to_string(skin + 1), true, skin);
    };
}

engine::Recipe TurnBottomSupportsTemplate(int skin) {
    return [skin] {
        return FloorSupport("TurnBottomSupports" + std::to_string(skin + 1), false, skin);
    };
}

}  // namespace loopvard::scenes
