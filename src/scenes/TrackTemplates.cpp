/*
 * Makes the recipes that build track pieces, one for each kind of piece. A kind's cubic curve is
 * sampled into a path; rails or a road are swept along it, sleepers are laid on it, and raised
 * pieces get posts. These meshes are made once per kind and look and kept in a static map without
 * a lock, so recipes must not run on two threads at once. Each run of a recipe then creates new
 * objects round the shared meshes, with the curve's points, the colliders and the emitter.
 */
#include "scenes/TrackTemplates.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "level/BezierCurve.h"
#include "level/PieceGeometry.h"
#include "level/RotateTrack.h"
#include "scenes/SceneParts.h"
#include "scenes/TrackLooks.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::MeshData;
using engine::Vector3;
namespace primitives = engine::primitives;

// This counts the steps along the curve, so a path has 25 points.
constexpr int PATH_SAMPLES = 24;
constexpr int SLEEPERS = 7;

// The derivative of the cubic curve, brought to unit length. At t = 0 only the first term is left,
// so the direction is from the first control point to the second; at t = 0.5 the three weights are
// 0.75, 1.5 and 0.75.
Vector3 CurveTangent(const PieceKind& kind, float t) {
    const auto& p = kind.controlPoints;
    const float u = 1.0f - t;
    return ((p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t))
        .normalized();
}

std::vector<glm::vec3> Path(const PieceKind& kind) {
    std::vector<glm::vec3> path;
    // The loop includes both t = 0 and t = 1, so the swept mesh reaches the piece's very ends and
    // leaves no gap at a joint.
    for (int i = 0; i <= PATH_SAMPLES; ++i) {
        path.push_back(PieceCurvePoint(kind, static_cast<float>(i) / PATH_SAMPLES).glm());
    }
    return path;
}

// Profiles run counter-clockwise, so the swept faces look outwards.
std::vector<glm::vec2> Square(float side, float up, float half) {
    // Here half is half the square's side: a railSize of 0.035 makes a rail 0.07 thick.
    return {{side - half, up - half},
            {side + half, up - half},
            {side + half, up + half},
            {side - half, up + half}};
}

MeshData Rails(const PieceKind& kind, const TrackLook& look) {
    const std::vector<glm::vec3> path = Path(kind);
    MeshData mesh;
    // A positive roadWidth is what marks a road; the gauge and rail size are then not used for the
    // sweep. A width of 0.8 gives a strip from -0.4 to 0.4 across the path.
    if (look.roadWidth > 0.0f) {
        const float w = look.roadWidth / 2.0f;
        mesh.Append(
            primitives::Sweep({{-w, -0.02f}, {w, -0.02f}, {w, 0.04f}, {-w, 0.04f}}, path, true));
        return mesh;
    }
    // The gauge is measured between the rails' centre lines, so 0.44 puts them at -0.22 and 0.22.
    mesh.Append(primitives::Sweep(Square(-look.railGauge / 2, 0.06f, look.railSize), path, true));
    mesh.Append(primitives::Sweep(Square(look.railGauge / 2, 0.06f, look.railSize), path, true));
    return mesh;
}

MeshData Sleepers(const PieceKind& kind, const TrackLook& look) {
    MeshData mesh;
    for (int i = 0; i < SLEEPERS; ++i) {
        // Sleepers sit in the middle of seven equal steps of t, from 1/14 to 13/14. The half step
        // left at each end keeps two sleepers from meeting where pieces join.
        const float t = (static_cast<float>(i) + 0.5f) / SLEEPERS;
        const engine::Quaternion turn = engine::Quaternion::LookRotation(CurveTangent(kind, t));
        // The box's z runs along the track and its x across it. On rails, a gauge of 0.44 gives a
        // sleeper 0.64 wide, which reaches 0.1 past each rail's centre line.
        const glm::vec3 size = look.roadWidth > 0.0f
                                   ? glm::vec3(0.06f, 0.01f, 0.14f)
                                   : glm::vec3(look.railGauge + 0.2f, 0.04f, 0.1f);
        mesh.Append(
            Placed(primitives::Box(size), turn, PieceCurvePoint(kind, t) + Vector3(0, 0.03f, 0)));
    }
    return mesh;
}

// Posts under the raised part of a hill, up to the sleepers. They stand on two
// beams at the piece's origin, where its support column ends; nothing may reach
// lower, as the lower track of a crossing runs there.
MeshData HillPosts(const PieceKind& kind) {
    constexpr float SIDE = 0.3f;
    constexpr float POST_RADIUS = 0.05f;
    constexpr float BEAM = 0.06f;
    MeshData mesh;
    // Both start at 0, so the beams' range includes the piece's origin even when every post stands
    // to one side of it.
    float first = 0.0f;
    float last = 0.0f;
    for (float t : {0.3f, 0.5f, 0.7f, 0.9f}) {
        const Vector3 rail = PieceCurvePoint(kind, t);
        // Where the rail is less than 0.3 above the height of a piece's ends, there is no post.
        if (rail.y < PIECE_END_HEIGHT + 0.3f) {
            continue;
        }
        for (float x : {-SIDE, SIDE}) {
            // A post as tall as the rail's height, centred at half of it, has its foot exactly at
            // y = 0, on top of the beams.
            mesh.Append(Placed(primitives::Cylinder(POST_RADIUS, rail.y),
                               engine::Quaternion::identity(), {x, rail.y / 2.0f, rail.z}));
        }
        // The crossbar is 0.7 wide: 0.6 between the posts' centres plus one post radius at each
        // side.
        mesh.Append(Placed(primitives::Box({2 * SIDE + 0.1f, 0.05f, 0.05f}),
                           engine::Quaternion::identity(), {0, rail.y - 0.03f, rail.z}));
        first = std::min(first, rail.z);
        last = std::max(last, rail.z);
    }
    // The range runs between post centres; one radius more at each end carries the outer posts
    // fully.
    const float length = last - first + 2 * POST_RADIUS;
    for (float x : {-SIDE, SIDE}) {
        // Centred half its height below the origin, the beam has its top face at y = 0, where the
        // posts begin.
        mesh.Append(Placed(primitives::Box({BEAM, BEAM, length}), engine::Quaternion::identity(),
                           {x, -BEAM / 2.0f, (first + last) / 2.0f}));
    }
    return mesh;
}

struct LookMeshes {
    engine::MeshPtr rails;
    engine::MeshPtr sleepers;
    engine::MeshPtr hillPosts;  // null on flat pieces
};

// Every piece of one kind shows the same meshes in one look: made the first
// time a piece of that kind is made, then shared. Scenes are built on the game
// loop.
const LookMeshes& SharedLookMeshes(const PieceKind& kind, int meshNumber) {
    // The key holds the kind's address, so a kind has to stay where it is for as long as pieces
    // are made. Later insertions do not move a std::map's entries, so the references handed out
    // stay valid.
    static std::map<std::pair<const PieceKind*, int>, LookMeshes> made;
    // One lookup either finds the entry or adds one with null meshes, which is filled in straight
    // away.
    auto [entry, fresh] = made.try_emplace({&kind, meshNumber});
    if (fresh) {
        const TrackLook& look = TRACK_LOOKS[static_cast<std::size_t>(meshNumber)];
        entry->second.rails = engine::Mesh::Create(Rails(kind, look));
        entry->second.sleepers = engine::Mesh::Create(Sleepers(kind, look));
        if (kind.rise > 0) {
            entry->second.hillPosts = engine::Mesh::Create(HillPosts(kind));
        }
    }
    return entry->second;
}

// The colour is given to each object and is not part of the mesh. The posts take the support
// colour, to match the column below them.
void AddLookMeshes(const PieceKind& kind, engine::Transform* holder, int meshNumber) {
    const TrackLook& look = TRACK_LOOKS[static_cast<std::size_t>(meshNumber)];
    const LookMeshes& meshes = SharedLookMeshes(kind, meshNumber);
    AddMesh("RailsMesh", holder, meshes.rails, look.railColor);
    AddMesh("SleepersMesh", holder, meshes.sleepers, look.sleeperColor);
    if (meshes.hillPosts) {
        AddMesh("HillSupportsMesh", holder, meshes.hillPosts, look.supportColor);
    }
}

// One holder per look, the first shown; every look's meshes are shared.
void AddSkinMeshes(const PieceKind& kind, engine::Transform* root) {
    // Every look is built into the piece from the start, so changing the skin takes no more than
    // switching holders on and off. The holders are named after the skins.
    engine::GameObject* meshes = AddEmpty("TrackMeshes", root);
    for (int skin = 0; skin < static_cast<int>(TRACK_LOOKS.size()); ++skin) {
        const TrackLook& look = TRACK_LOOKS[static_cast<std::size_t>(skin)];
        engine::GameObject* holder = AddEmpty(std::string(look.skinName), meshes->transform());
        AddLookMeshes(kind, holder->transform(), skin);
        holder->SetActive(skin == 0);
    }
}

// The control points become child transforms, so they turn and move with the piece, and the curve
// refers to them instead of keeping fixed positions. Their order is start, two controls, end.
void AddCurve(const PieceKind& kind, engine::GameObject* root) {
    engine::GameObject* points = AddEmpty("CurvePoints", root->transform());
    const char* names[4] = {"P0", "P1", "P2", "P3"};
    engine::Transform* made[4] = {};
    for (int i = 0; i < 4; ++i) {
        made[i] =
            AddEmpty(names[i], points->transform(), kind.controlPoints[static_cast<std::size_t>(i)])
                ->transform();
    }
    auto* curve = root->AddComponent<BezierCurve>();
    curve->startPoint = made[0];
    curve->controlPointStart = made[1];
    curve->controlPointEnd = made[2];
    curve->endPoint = made[3];
}

void AddColliders(const PieceKind& kind, engine::Transform* root) {
    const float rise = static_cast<float>(kind.rise);
    // The touch target: a direct child, so a ray hit names the piece as its parent.
    auto* touch = AddEmpty("TouchCollider", root)->AddComponent<engine::BoxCollider>();
    // The box grows upwards with the rise while its bottom stays at -0.05: a flat piece spans
    // -0.05 to 0.45, one with a rise of 1 spans -0.05 to 1.45.
    touch->center = {0, 0.2f + rise / 2.0f, 0};
    touch->size = {1.9f, 0.5f + rise, 1.9f};
    // The contact collider sits two levels below the piece, as the car's crash rule expects.
    engine::GameObject* holder = AddEmpty("TrackColliders", root);
    auto* contact =
        AddEmpty("TracksCollider", holder->transform())->AddComponent<engine::BoxCollider>();
    contact->center = touch->center;
    contact->size = {0.8f, 0.3f + rise, 1.6f};
    // Rays skip this box, so a tap reaches the touch target and not a collider whose parent is
    // only a holder.
    contact->ignoreRaycasts = true;
}

}  // namespace

// An unknown track type gives an empty recipe, which the caller has to check for before running
// it.
engine::Recipe TrackPieceTemplate(std::string_view trackType) {
    const PieceKind* kind = FindPieceKind(trackType);
    if (kind == nullptr) {
        return {};
    }
    // The recipe keeps the pointer to the kind and not the name passed in, so the kind must
    // outlive the recipe while the caller's string need not.
    return [kind] {
        engine::GameObject* root =
            engine::GameObject::Create(std::string(kind->trackType) + "TrackContainer");
        root->AddComponent<RotateTrack>();
        AddSkinMeshes(*kind, root->transform());
        AddCurve(*kind, root);
        AddColliders(*kind, root->transform());
        AddEmitter("TrackExplosion", root->transform(), {1.0f, 0.6f, 0.2f, 1.0f}, {0, 0.4f, 0});
        // The touch point is raised by half the rise, so on a hill it lies midway between the low
        // and high levels.
        AddEmpty("TrackTouchPoint", root->transform(),
                 {0, PIECE_END_HEIGHT + static_cast<float>(kind->rise) / 2.0f, 0});
        return root;
    };
}

}  // namespace loopvard::scenes
