#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The first world's three ambient rides, each built round its local origin
// on the ground, facing local +z. Each returns its root; `base` (when asked
// for) is the mesh that keeps guests off the ride's footprint.
engine::GameObject* BuildFerrisWheel(engine::Transform* parent, engine::GameObject** base);
engine::GameObject* BuildSwingingShip(engine::Transform* parent, engine::GameObject** base);
engine::GameObject* BuildLogFlume(engine::Transform* parent);

}  // namespace loopvard::scenes
