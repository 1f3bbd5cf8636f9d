#include "scenes/Surroundings.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "engine/render/MeshData.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {

using engine::MeshData;

// Heights, against the tiles' top at 0 and their bottom at -0.2.
constexpr float BEACH_TOP = -0.05f;
constexpr float SEA_LEVEL = -0.15f;
// Each water layer lies a hair over the one below, so none share a plane.
constexpr float LAYER = 0.003f;
// Widths, in world units, out from the beach's rim.
constexpr float BEACH_MARGIN = 3.0f;  // from the board's edge to the rim
constexpr float SLOPE_WIDTH = 1.2f;   // the sand dips SLOPE_DROP over it
constexpr float SLOPE_DROP = 0.4f;
constexpr float FOAM_WIDTH = 0.15f;
constexpr float SHALLOWS_WIDTH = 2.5f;
constexpr float SEA_SIZE = 400.0f;  // past the farthest any camera sees
constexpr int RIM_POINTS = 120;

struct Rim {
    glm::vec2 centre;
    std::vector<glm::vec2> points;   // round the board, evenly by angle
    std::vector<glm::vec2> outward;  // unit, across the rim at each point
};

// The board's rectangle: every tile's cell, the extra ones included.
void BoardExtent(const WorldLook& look, glm::vec2& low, glm::vec2& high) {
    low = glm::vec2(1e9f);
    high = glm::vec2(-1e9f);
    const auto take = [&](float x, float z) {
        low = glm::min(low, glm::vec2(x - 1.0f, z - 1.0f));
        high = glm::max(high, glm::vec2(x + 1.0f, z + 1.0f));
    };
    for (float x : look.columns) {
        for (float z : look.rows) {
            take(x, z);
        }
    }
    for (const auto& cell : look.extraCells) {
        take(cell[0], cell[1]);
    }
}

// A rounded rectangle (a superellipse) round the board with a gently
// wandering shore; made of sines, so every run lays the same beach.
Rim MakeRim(const WorldLook& look) {
    glm::vec2 low;
    glm::vec2 high;
    BoardExtent(look, low, high);
    Rim rim;
    rim.centre = (low + high) / 2.0f;
    const glm::vec2 half = (high - low) / 2.0f + glm::vec2(BEACH_MARGIN);
    for (int i = 0; i < RIM_POINTS; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / RIM_POINTS;
        const float c = std::cos(t);
        const float s = std::sin(t);
        const float wander = 1.0f + look.shoreWobble * (0.6f * std::sin(3.0f * t + 0.7f) +
                                                        0.4f * std::sin(5.0f * t + 2.1f));
        const glm::vec2 corner(std::copysign(std::sqrt(std::abs(c)), c),
                               std::copysign(std::sqrt(std::abs(s)), s));
        rim.points.push_back(rim.centre + corner * half * wander);
    }
    for (int i = 0; i < RIM_POINTS; ++i) {
        const glm::vec2 along =
            rim.points[static_cast<std::size_t>((i + 1) % RIM_POINTS)] -
            rim.points[static_cast<std::size_t>((i + RIM_POINTS - 1) % RIM_POINTS)];
        glm::vec2 across = glm::normalize(glm::vec2(along.y, -along.x));
        if (glm::dot(across, rim.points[static_cast<std::size_t>(i)] - rim.centre) < 0.0f) {
            across = -across;
        }
        rim.outward.push_back(across);
    }
    return rim;
}

// Adds a triangle wound to face `front` (clockwise seen from there).
void AddFacing(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
               const glm::vec3& front) {
    const glm::vec3& pa = mesh.vertices[a];
    const glm::vec3 n = glm::cross(mesh.vertices[b] - pa, mesh.vertices[c] - pa);
    if (glm::dot(n, front) >= 0.0f) {
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    } else {
        mesh.triangles.insert(mesh.triangles.end(), {a, c, b});
    }
}

glm::vec3 At(glm::vec2 p, float y) {
    return {p.x, y, p.y};
}

// A strip round the rim from `inner` to `outer` units out, at heights
// `innerY` and `outerY`, facing up.
MeshData Band(const Rim& rim, float inner, float innerY, float outer, float outerY) {
    MeshData mesh;
    const float rise = innerY - outerY;
    const float run = outer - inner;
    for (std::size_t i = 0; i < rim.points.size(); ++i) {
        const glm::vec2 across = rim.outward[i];
        const glm::vec3 normal = glm::normalize(glm::vec3(across.x * rise, run, across.y * rise));
        mesh.vertices.push_back(At(rim.points[i] + across * inner, innerY));
        mesh.vertices.push_back(At(rim.points[i] + across * outer, outerY));
        mesh.normals.insert(mesh.normals.end(), {normal, normal});
    }
    const auto n = static_cast<std::uint32_t>(rim.points.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t a = 2 * i;
        const std::uint32_t b = 2 * ((i + 1) % n);
        AddFacing(mesh, a, a + 1, b + 1, {0, 1, 0});
        AddFacing(mesh, a, b + 1, b, {0, 1, 0});
    }
    return mesh;
}

// The beach: flat inside the rim, then dipping under the water.
MeshData Beach(const Rim& rim) {
    MeshData mesh;
    mesh.vertices.push_back(At(rim.centre, BEACH_TOP));
    mesh.normals.push_back({0, 1, 0});
    for (const glm::vec2& p : rim.points) {
        mesh.vertices.push_back(At(p, BEACH_TOP));
        mesh.normals.push_back({0, 1, 0});
    }
    const auto n = static_cast<std::uint32_t>(rim.points.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        AddFacing(mesh, 0, 1 + i, 1 + (i + 1) % n, {0, 1, 0});
    }
    mesh.Append(Band(rim, 0.0f, BEACH_TOP, SLOPE_WIDTH, BEACH_TOP - SLOPE_DROP));
    return mesh;
}

// How far out from the rim the dipping sand reaches height y.
float ShoreAt(float y) {
    return SLOPE_WIDTH * (BEACH_TOP - y) / SLOPE_DROP;
}

MeshData Sea(glm::vec2 centre) {
    MeshData mesh;
    const float h = SEA_SIZE / 2.0f;
    for (const glm::vec2 corner :
         {glm::vec2(-h, -h), glm::vec2(-h, h), glm::vec2(h, h), glm::vec2(h, -h)}) {
        mesh.vertices.push_back(At(centre + corner, SEA_LEVEL));
        mesh.normals.push_back({0, 1, 0});
    }
    AddFacing(mesh, 0, 1, 2, {0, 1, 0});
    AddFacing(mesh, 0, 2, 3, {0, 1, 0});
    return mesh;
}

}  // namespace

void BuildSurroundings(const WorldLook& look) {
    const Rim rim = MakeRim(look);
    engine::GameObject* root = engine::GameObject::Create("Surroundings");
    engine::Transform* parent = root->transform();
    AddMesh("Beach", parent, Beach(rim), look.sand);
    // The water layers start under the sand, so the dipping beach cuts the
    // shoreline through them.
    const float foamY = SEA_LEVEL + 2.0f * LAYER;
    AddMesh("Foam", parent, Band(rim, 0.0f, foamY, ShoreAt(foamY) + FOAM_WIDTH, foamY), look.foam);
    const float shallowsY = SEA_LEVEL + LAYER;
    AddMesh("Shallows", parent, Band(rim, 0.0f, shallowsY, SHALLOWS_WIDTH, shallowsY),
            look.shallows);
    AddMesh("Sea", parent, Sea(rim.centre), look.sea);
}

}  // namespace loopvard::scenes
