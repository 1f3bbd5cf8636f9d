#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Vector3.h"
#include "scenes/WorldLooks.h"

namespace loopvard::scenes {

// Where the park lies round a world's board: a path ring on the beach,
// with piers and spurs off each side.
struct ParkLayout {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};  // the board's half size in x and z

    // The path ring runs between these distances past the board's edge
    // (clear of the scenery, which may stand a little off the board).
    static constexpr float RING_IN = 1.0f;
    static constexpr float RING_OUT = 2.0f;
    static constexpr float PATH_Y = 0.0f;

    enum class Side { North, East, South, West };

    // A point `out` past the board's edge on a side and `along` it (to the
    // right seen from the board), at path height plus `up`.
    engine::Vector3 At(Side side, float out, float along, float up = 0.0f) const;
    // The yaw that turns local +z outward from a side.
    static float Outward(Side side);
};

ParkLayout LayoutOf(const WorldLook& look);

}  // namespace loopvard::scenes
