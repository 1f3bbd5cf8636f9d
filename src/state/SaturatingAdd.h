#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace loopvard {

// a + b held to the int range: a saved counter edited to an extreme stops
// there instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{a} + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace loopvard
