/*
 * Turns a shape description and an object scale into a Bullet shape with the scale already worked
 * into its dimensions. The constructor picks a maker by kind. Box, sphere and capsule need nothing
 * beyond the shape itself, while a mesh first fills the index and vertex arrays held here and then
 * gives Bullet pointers into them. A description that yields no geometry ends as an empty shape,
 * so shape() is not null once construction is done.
 */
#include "engine/physics/BulletShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>

namespace engine {

namespace {

// Bullet keeps a margin inside convex shapes; thin boxes need a thinner one.
constexpr float kDefaultMargin = 0.04f;
// Floor for half extents and radii, so that a zero size or scale still gives a shape with some
// volume.
constexpr float kMinExtent = 1e-4f;

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

std::unique_ptr<btCollisionShape> MakeBox(glm::vec3 size, glm::vec3 scale) {
    // The absolute value lets a mirrored scale through: size 2 at scale -3 gives a half extent of
    // 3.
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    const float smallest = std::min({half.x, half.y, half.z});
    // Half extents of 1, 1 and 0.02 get a margin of 0.01.
    box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(float radius, glm::vec3 scale) {
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, -3)
    // becomes 1.5.
    const float s = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
    return std::make_unique<btSphereShape>(std::max(std::abs(radius) * s, kMinExtent));
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeDesc& desc, glm::vec3 scale) {
    const int axis = std::clamp(desc.direction, 0, 2);
    // The two axes across the long one, wrapping round: for axis 1 they are 2 and 0.
    const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(std::abs(desc.radius) * across, kMinExtent);
    const float length = std::abs(desc.height * scale[axis]);
    // The capsule's height counts the caps; Bullet's counts only the part between them.
    const float between = std::max(0.0f, length - 2.0f * radius);
    // Height 2 with radius 0.5 leaves 1 between the caps; a height below the diameter leaves 0,
    // which makes a sphere.
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        default:
            return std::make_unique<btCapsuleShape>(radius, between);
    }
}

}  // namespace

BulletShape::BulletShape(const ShapeDesc& desc, glm::vec3 scale) {
    switch (desc.kind) {
        case ShapeDesc::Kind::Box:
            shape_ = MakeBox(desc.size, scale);
            break;
        case ShapeDesc::Kind::Sphere:
            shape_ = MakeSphere(desc.radius, scale);
            break;
        case ShapeDesc::Kind::Capsule:
            shape_ = MakeCapsule(desc, scale);
            break;
        case ShapeDesc::Kind::Mesh:
            if (desc.mesh) {
                MakeMesh(*desc.mesh, scale);
            }
            break;
    }
    // Reached by a mesh description with no mesh or with no usable triangle.
    if (!shape_) {
        shape_ = std::make_unique<btEmptyShape>();
    }
}

void BulletShape::MakeMesh(const MeshData& mesh, glm::vec3 scale) {
    const std::size_t vertexCount = mesh.vertices.size();
    // Stops before an incomplete last triple: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::uint32_t* tri = &mesh.triangles[t];
        // A triangle naming a vertex the mesh does not have is dropped, not read.
        if (std::all_of(tri, tri + 3, [&](std::uint32_t i) { return i < vertexCount; })) {
            indices_.insert(indices_.end(), {static_cast<int>(tri[0]), static_cast<int>(tri[1]),
                                             static_cast<int>(tri[2])});
        }
    }
    if (indices_.empty()) {
        return;
    }
    vertices_.reserve(mesh.vertices.size() * 3);
    // Every vertex is copied, used or not, so that the indices keep their meaning.
    for (const glm::vec3& v : mesh.vertices) {
        const glm::vec3 s = v * scale;
        vertices_.insert(vertices_.end(), {s.x, s.y, s.z});
    }
    // Bullet keeps these pointers instead of copying, so neither vector may change size from here
    // on. Both are declared before the shape and so outlive it.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertexCount), vertices_.data(), 3 * static_cast<int>(sizeof(btScalar)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

}  // namespace engine
