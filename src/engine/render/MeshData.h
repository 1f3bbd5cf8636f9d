#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// Triangle geometry: one normal per vertex, three indices per triangle, and
// texture coordinates (u right, v down from the texture's top row) one per
// vertex, or none for untextured meshes.
// Triangles are wound clockwise seen from their front (the side the normals
// point to), so cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> triangles;
    std::vector<glm::vec2> uvs;

    // The smallest box around every vertex (zero-sized at the origin when empty).
    Bounds ComputeBounds() const;
    // Appends `other`, shifting its indices; when either has texture
    // coordinates, vertices without them get (0, 0).
    void Append(const MeshData& other);
};

}  // namespace engine
