#include "state/StarCoins.h"

#include <algorithm>
#include <cmath>

namespace loopvard {

int StarCoins(const StarEntry& entry) {
    const int difficulty = entry[0];
    const int stars = entry[2];
    const float multiplier = difficulty == 2 ? 1.5f : difficulty == 3 ? 2.0f : 1.0f;
    const float coins = multiplier * (static_cast<float>(stars) * 16.67f);
    // nearbyint rounds ties to even in the default rounding mode; the star
    // count comes from the save file, so the result is held to what an int
    // can take (2147483520 is the largest float below 2^31)
    return static_cast<int>(std::clamp(std::nearbyint(coins), -2147483648.0f, 2147483520.0f));
}

}  // namespace loopvard
