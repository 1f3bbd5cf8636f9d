/*
 * Translates the fields of each collider component into a local-space description, setting the
 * ones its kind uses and applying no object scale.
 */
#include "engine/physics/Colliders.h"

namespace engine {

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.center = center.glm();
    s.size = size.glm();
    return s;
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.center = center.glm();
    s.radius = radius;
    return s;
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.center = center.glm();
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Mesh;
    // Refers to the same triangles without copying them; a null mesh becomes an empty shape in
    // BulletShape.
    s.mesh = sharedMesh;
    return s;
}

}  // namespace engine
