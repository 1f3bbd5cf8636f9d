#pragma once

#include <span>

#include "level/GameLevelData.h"

namespace loopvard::levelrules {

// A piece or scenery item of a record given whole.
struct WholePiece {
    const char* kind;
    float x, y, z, yaw;
    bool locked;
};

struct WholeItem {
    const char* kind;
    float x, z, turn;
};

// The record's pieces, locks and scenery, field by field, in list order.
void ExpectWhole(const GameLevelData& record, std::span<const WholePiece> pieces,
                 std::span<const WholeItem> items);

}  // namespace loopvard::levelrules
