#pragma once

// Bullet shapes from collider descriptions. Private to the physics module:
// include only from its .cpp files.

#include <btBulletCollisionCommon.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/ShapeDesc.h"

namespace engine {

// A Bullet shape with the data it points into (a mesh's triangles).
class BulletShape {
public:
    // The description's geometry with the object's scale baked in; the centre
    // offset is not part of the shape.
    BulletShape(const ShapeDesc& desc, glm::vec3 scale);
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape* shape() const { return shape_.get(); }

private:
    void MakeMesh(const MeshData& mesh, glm::vec3 scale);

    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
