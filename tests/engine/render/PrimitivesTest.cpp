/*
 * Checks the generated meshes by their geometry rather than by fixed vertex lists. One
 * parameterised test puts each entry of a shape table through the same rules: valid indices, unit
 * normals, matching winding, expected size and, for closed shapes, no open edges. The remaining
 * tests cover centring and what is particular to Sweep: the direction of its normals, its upright
 * profile, degenerate input and split corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <tuple>

#include "engine/render/Primitives.h"

namespace engine {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds to steps of 1/10000 unit, so 0.5 becomes 5000. Vertices that share a position but carry
// different normals get the same key, which lets EdgeUse match triangles across a hard edge.
Key Quantise(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Each undirected edge (by vertex position) and how many triangles use it.
std::map<std::pair<Key, Key>, int> EdgeUse(const MeshData& mesh) {
    std::map<std::pair<Key, Key>, int> use;
    // Written as t + 2 < size so that an empty list does not wrap an unsigned subtraction, and an
    // incomplete last triangle is not read.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            Key a = Quantise(mesh.vertices[mesh.triangles[t + static_cast<std::size_t>(e)]]);
            Key b =
                Quantise(mesh.vertices[mesh.triangles[t + static_cast<std::size_t>((e + 1) % 3)]]);
            // Neighbouring triangles walk their shared edge in opposite directions. Ordering the
            // ends puts both under one key, so a closed surface counts 2 for each edge.
            if (b < a) {
                std::swap(a, b);
            }
            ++use[{a, b}];
        }
    }
    return use;
}

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    glm::vec3 size;  // expected bounds size
    bool closed;     // every edge shared by exactly two triangles
};

// Sizes follow from the arguments: a cylinder of radius 0.5 and height 2 measures 1 x 2 x 1. The
// plane and the tube are not closed, because their border edges belong to a single triangle.
const ShapeCase kShapes[] = {
    {"box",
     [] {
         return primitives::Box({2, 3, 4});
     },
     {2, 3, 4},
     true},
    {"cylinder", [] { return primitives::Cylinder(0.5f, 2, 16); }, {1, 2, 1}, true},
    {"cone", [] { return primitives::Cone(1, 3, 12); }, {2, 3, 2}, true},
    {"sphere", [] { return primitives::Sphere(1.5f, 8, 16); }, {3, 3, 3}, true},
    {"plane", [] { return primitives::Plane(4, 6); }, {4, 0, 6}, false},
    {"tube",
     [] {
         std::vector<glm::vec2> square = {
             {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
         return primitives::Sweep(square, {{0, 0, 0}, {0, 0, 2}, {0, 0, 5}}, true);
     },
     {1, 1, 5},
     false},
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, WellFormed) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = c.make();
    // These checks are ASSERTs because the loops below index vertices and normals through the
    // triangle list and would read out of range if they went on after a failure.
    ASSERT_FALSE(mesh.triangles.empty());
    ASSERT_EQ(mesh.vertices.size(), mesh.normals.size());
    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    for (std::uint32_t index : mesh.triangles) {
        ASSERT_LT(index, mesh.vertices.size());
    }
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    // The winding faces the way the normals point (clockwise seen from the front).
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const std::uint32_t a = mesh.triangles[t];
        const std::uint32_t b = mesh.triangles[t + 1];
        const std::uint32_t c2 = mesh.triangles[t + 2];
        const glm::vec3 face =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c2] - mesh.vertices[a]);
        // The sum of the corner normals need not be normalised, as only the sign of the dot
        // product counts. A triangle without area has a zero cross product and so fails too.
        const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c2];
        EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
    }
    const Bounds bounds = mesh.ComputeBounds();
    EXPECT_NEAR(bounds.size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(bounds.size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(bounds.size().z, c.size.z, 1e-4f);
    if (c.closed) {
        for (const auto& [edge, count] : EdgeUse(mesh)) {
            EXPECT_EQ(count, 2) << "an edge with a hole or a fold";
        }
    }
}

// The name becomes part of the test name, so each entry in the table needs a unique one made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, ShapeTest, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, CentredShapesAreCentred) {
    for (const MeshData& mesh : {primitives::Box({1, 2, 3}), primitives::Cylinder(1, 4),
                                 primitives::Cone(1, 4), primitives::Sphere(2)}) {
        const Bounds b = mesh.ComputeBounds();
        EXPECT_NEAR(b.center.magnitude(), 0.0f, 1e-4f);
    }
}

TEST(Sweep, NormalsPointAwayFromTheTubeAxis) {
    std::vector<glm::vec2> circle;
    for (int i = 0; i < 12; ++i) {
        // Stops at 11/12 of the turn. The closed flag passed to Sweep joins the last point to the
        // first, so repeating the start would add a zero-length side.
        const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
        circle.push_back({std::cos(a) * 0.3f, std::sin(a) * 0.3f});
    }
    // A quarter turn in the ground plane, as a track turn.
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 8; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / 8.0f;
        path.push_back({std::cos(a) * 2.0f, 0.0f, std::sin(a) * 2.0f});
    }
    const MeshData mesh = primitives::Sweep(circle, path, true);
    ASSERT_EQ(mesh.vertices.size(), circle.size() * path.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Vertices are laid out ring by ring, 12 to a path point, so vertex 30 belongs to path[30
        // / 12] = path[2].
        const glm::vec3& centre = path[i / circle.size()];
        const glm::vec3 out = mesh.vertices[i] - centre;
        EXPECT_NEAR(glm::length(out), 0.3f, 1e-4f);
        // 0.95 lets a normal lean about 18 degrees from the true radial direction.
        EXPECT_GT(glm::dot(glm::normalize(out), mesh.normals[i]), 0.95f);
    }
}

TEST(Sweep, ProfileStaysUprightAlongAHill) {
    // A flat strip one unit wide, swept up a slope: its up stays in the
    // vertical plane of the path and its width stays horizontal.
    const MeshData mesh =
        primitives::Sweep({{0.5f, 0.0f}, {-0.5f, 0.0f}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 2}}, false);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    for (std::size_t k = 0; k < 3; ++k) {
        // Two profile points at each of three path points give the 6 vertices, with pair k at 2k
        // and 2k + 1. Their distance is 0.5 - (-0.5) = 1 along x, on the slope as on the flat.
        const glm::vec3 across = mesh.vertices[2 * k] - mesh.vertices[2 * k + 1];
        EXPECT_NEAR(across.x, 1.0f, 1e-4f);
        EXPECT_NEAR(across.y, 0.0f, 1e-4f);
        EXPECT_GT(mesh.normals[2 * k].y, 0.5f);  // the strip faces up
    }
}

TEST(Sweep, DegenerateInputGivesNoMeshAndNoNaN) {
    const std::vector<glm::vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Three ways to have nothing to sweep: a path of one point, a path whose two points coincide,
    // and a profile of one point.
    EXPECT_TRUE(primitives::Sweep(square, {{0, 0, 0}}, true).vertices.empty());
    EXPECT_TRUE(primitives::Sweep(square, {{1, 1, 1}, {1, 1, 1}}, true).vertices.empty());
    EXPECT_TRUE(primitives::Sweep({{0, 0}}, {{0, 0, 0}, {0, 0, 1}}, false).vertices.empty());
    // Repeated points are skipped, and a straight vertical path still has a frame.
    const MeshData up =
        primitives::Sweep(square, {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, true);
    ASSERT_FALSE(up.triangles.empty());
    for (const glm::vec3& v : up.vertices) {
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    }
    // The square lies flat across a vertical path, so the height is just the path's, from 0 to 2.
    EXPECT_NEAR(up.ComputeBounds().size().y, 2.0f, 1e-4f);
}

TEST(Sweep, SharpCornersGetSplitNormals) {
    const std::vector<glm::vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Four corners with two normals each make 8 vertices per path point, so two path points give
    // 16.
    const MeshData mesh = primitives::Sweep(square, {{0, 0, 0}, {0, 0, 1}}, true);
    // Two vertices per corner, each with a face normal along an axis.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    for (const glm::vec3& n : mesh.normals) {
        // For a unit vector this sum is 1 only along an axis. A smoothed corner normal such as
        // (0.707, 0.707, 0) would give about 1.414.
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
