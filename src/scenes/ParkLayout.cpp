/*
 * Reduces a world's board cells to a centre and half size, and finds points and headings past each
 * edge from them.
 */
#include "scenes/ParkLayout.h"

#include <glm/common.hpp>

namespace loopvard::scenes {

engine::Vector3 ParkLayout::At(Side side, float out, float along, float up) const {
    const float y = PATH_Y + up;
    switch (side) {
        case Side::North:
            // The glm pairs hold z in their y. With centre (0, 0) and half (5, 3), East at out 1
            // and along 2 gives x = 6, z = -2.
            return {centre.x + along, y, centre.y + half.y + out};
        case Side::East:
            return {centre.x + half.x + out, y, centre.y - along};
        case Side::South:
            return {centre.x - along, y, centre.y - half.y - out};
        case Side::West:
            return {centre.x - half.x - out, y, centre.y + along};
    }
    return {};
}

float ParkLayout::Outward(Side side) {
    switch (side) {
        case Side::North:
            return 0.0f;
        case Side::East:
            return 90.0f;
        case Side::South:
            return 180.0f;
        case Side::West:
            return 270.0f;
    }
    return 0.0f;
}

ParkLayout LayoutOf(const WorldLook& look) {
    // Starts inside out, so the first cell sets both limits. Without any cell, half would come out
    // at -1e9.
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    const auto take = [&](float x, float z) {
        // Cells reach 1 unit either way: columns 0 and 2 span -1 to 3.
        low = glm::min(low, glm::vec2(x - 1.0f, z - 1.0f));
        high = glm::max(high, glm::vec2(x + 1.0f, z + 1.0f));
    };
    for (float x : look.columns) {
        for (float z : look.rows) {
            take(x, z);
        }
    }
    for (const auto& cell : look.extraCells) {
        take(cell[0], cell[1]);
    }
    ParkLayout layout;
    layout.centre = (low + high) / 2.0f;
    layout.half = (high - low) / 2.0f;
    return layout;
}

}  // namespace loopvard::scenes
