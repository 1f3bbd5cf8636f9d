/*
 * Both accessors read through the unowned collider pointer when called, so it must still be alive;
 * a default hit gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    return collider != nullptr ? collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? collider->transform() : nullptr;
}

}  // namespace engine
