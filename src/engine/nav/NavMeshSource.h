#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks its object's mesh (its MeshRenderer's, in world space) for the bake
// the navigation makes when a scene loads: walkable ground, or an obstacle
// that blocks the ground under its footprint.
class NavMeshSource : public Component {
public:
    enum class Kind { Walkable, Obstacle };

    NavMeshSource() = default;
    explicit NavMeshSource(Kind k) : kind(k) {}

    Kind kind = Kind::Walkable;
};

}  // namespace engine
