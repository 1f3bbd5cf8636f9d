#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    // The hit collider's object and transform.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
