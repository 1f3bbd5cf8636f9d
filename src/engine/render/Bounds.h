/*
 * Describes an axis-aligned box by centre and half-size and converts to and from corners: corners
 * 0 and 4 on one axis give centre 2, extent 2.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box: centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    static Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

}  // namespace engine
