#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/render/MeshData.h"

namespace engine {

// The geometry of one collider in its object's local space, before scale.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};                  // box: full edge lengths
    float radius = 0.5f;                   // sphere and capsule
    float height = 2.0f;                   // capsule: total length including the caps
    int direction = 1;                     // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshData> mesh;  // in the object's local space

    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine
