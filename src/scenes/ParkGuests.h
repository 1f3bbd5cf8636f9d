#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace loopvard::scenes {

// A park guest: a navigation agent, the guest's movement, and a child
// "Guest" holding the animation and the "Body…" and "Hair…" variants. A
// seated guest (for the rides' vehicles) starts with its agent off, so it is
// never put on the ground.
engine::Recipe GuestTemplate(bool seated);

// Walking guests, one at each point, under `parent`.
void AddWalkingGuests(engine::Transform* parent, const std::vector<engine::Vector3>& points);
// A seated guest at a local point of a vehicle.
void AddSeatedGuest(engine::Transform* vehicle, engine::Vector3 localPosition, float yaw = 0.0f);

}  // namespace loopvard::scenes
