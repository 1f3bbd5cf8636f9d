/*
 * Computes the box around a mesh's vertices and joins meshes into one.
 */
#include "engine/render/MeshData.h"

#include <glm/common.hpp>

namespace engine {

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) {
        return Bounds{};
    }
    glm::vec3 lo = vertices.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(Vector3(lo), Vector3(hi));
}

void MeshData::Append(const MeshData& other) {
    // Taken before the vertices grow: appending to 3 vertices turns index 0 into 3.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    if (!uvs.empty() || !other.uvs.empty()) {
        // Pads our own vertices first so the other's coordinates line up, then pads the other's: 3
        // plain vertices plus 4 textured ones give 3, then 7.
        uvs.resize(vertices.size());
        uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
        uvs.resize(vertices.size() + other.vertices.size());
    }
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    triangles.reserve(triangles.size() + other.triangles.size());
    for (std::uint32_t index : other.triangles) {
        triangles.push_back(base + index);
    }
}

}  // namespace engine
