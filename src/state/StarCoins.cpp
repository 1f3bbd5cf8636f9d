#include "state/StarCoins.h"

#include <cmath>

namespace loopvard {

int StarCoins(const StarEntry& entry) {
    const int difficulty = entry[0];
    const int stars = entry[2];
    const float multiplier = difficulty == 2 ? 1.5f : difficulty == 3 ? 2.0f : 1.0f;
    const float coins = multiplier * (static_cast<float>(stars) * 16.67f);
    // nearbyint rounds ties to even in the default rounding mode
    return static_cast<int>(std::nearbyint(coins));
}

}  // namespace loopvard
