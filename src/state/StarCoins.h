#pragma once

#include "state/GameValues.h"

namespace loopvard {

// Coins one star entry was worth before coins were saved: 16.67 a star, times
// 1.5 on medium and 2 on hard, in single precision, rounded half to even.
int StarCoins(const StarEntry& entry);

}  // namespace loopvard
