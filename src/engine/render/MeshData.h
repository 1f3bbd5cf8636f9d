#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// Triangle geometry: one normal per vertex, three indices per triangle.
// Triangles are wound clockwise seen from their front (the side the normals
// point to), so cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> triangles;

    // The smallest box around every vertex (zero-sized at the origin when empty).
    Bounds ComputeBounds() const;
    // Appends `other`, shifting its indices.
    void Append(const MeshData& other);
};

}  // namespace engine
