#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace loopvard {

// One entry of the builder's move history, oldest first in the list.
struct BuilderUndoMoveType {
    std::string moveType;
    engine::Vector3 currentPosition;
    engine::Vector3 currentRotation;  // removals and tree turns; zero otherwise

    bool operator==(const BuilderUndoMoveType&) const = default;
};

}  // namespace loopvard
