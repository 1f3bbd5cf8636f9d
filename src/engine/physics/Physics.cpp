/*
 * Static entry points for ray casts: the ray and camera forms reduce to the one taking origin and
 * direction, which asks the current PhysicsSystem and returns false when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance) {
    PhysicsSystem* world = PhysicsSystem::Current();
    if (world == nullptr) {
        return false;
    }
    auto hit = world->Raycast(origin, direction, maxDistance);
    // On a miss hitInfo keeps whatever the caller had in it.
    if (hit) {
        hitInfo = *hit;
    }
    return hit.has_value();
}

bool Physics::Raycast(const Camera& camera, Vector3 screenPoint, RaycastHit& hitInfo) {
    return Raycast(camera.ScreenPointToRay(screenPoint), hitInfo);
}

}  // namespace engine
