#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks its object's colliders, and those of its children, as a body the game
// moves itself (the physics never moves it). Contacts are found between such
// bodies and every other collider; colliders without one are static and never
// report contacts with each other.
class Rigidbody : public Component {};

}  // namespace engine
