#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ShapeDesc.h"

namespace engine {

class Collider;

// Where a collider's object stands in the world.
struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    bool operator==(const BodyPose&) const = default;
};

struct WorldRayHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Two colliders that started touching; `a` was added to the world before `b`.
struct ContactBegin {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::vector<glm::vec3> points;  // where they touch, never empty
};

// The Bullet collision world behind the physics components. It only finds
// contacts and answers rays: nothing here moves a body.
class CollisionWorld {
public:
    class Body;

    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // A moving body is placed by the game; contacts are looked for between a
    // moving body and any other body, never between two static ones.
    Body* Add(Collider* owner, const ShapeDesc& shape, const BodyPose& pose, bool moving);
    void Remove(Body* body);
    // Applies what changed since the body was added or last updated.
    void Update(Body* body, const ShapeDesc& shape, const BodyPose& pose, bool moving);

    // Nearest hit along the ray within maxDistance (infinity for no limit)
    // among the bodies whose owner `accept` takes.
    std::optional<WorldRayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       const std::function<bool(const Collider&)>& accept) const;

    // Finds the contacts at the current poses and returns the pairs that touch
    // now but did not at the previous call, each pair once, in a stable order.
    // The list is valid until the next call.
    const std::vector<ContactBegin>& Step();

    int BodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
