#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshData.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    ShapeDesc Shape() const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ShapeDesc Shape() const override;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 x, 1 y, 2 z

    ShapeDesc Shape() const override;
};

// Triangles of a static shape (ground, scenery); rays hit either side.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const MeshData> sharedMesh;

    ShapeDesc Shape() const override;
};

}  // namespace engine
