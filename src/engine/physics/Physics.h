#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera;

// Ray casts into the current engine's physics (PhysicsSystem).
struct Physics {
    // True with the nearest hit along the ray within maxDistance; colliders
    // that are disabled, on inactive objects or marked to ignore rays are skipped.
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity);
    // Through a screen point (pixels from the lower left) of the camera, unlimited.
    static bool Raycast(const Camera& camera, Vector3 screenPoint, RaycastHit& hitInfo);
};

}  // namespace engine
