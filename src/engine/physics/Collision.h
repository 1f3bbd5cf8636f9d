#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
};

// What a collider learns about a contact that has begun.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;  // never empty

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

// Implemented by components that want to hear of their object's colliders
// touching others. Called after the physics step in which the touch began,
// once per pair until the two part; a handler may destroy objects.
class CollisionHandler {
public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;

protected:
    ~CollisionHandler() = default;
};

}  // namespace engine
