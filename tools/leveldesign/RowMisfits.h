#pragma once

#include <utility>
#include <vector>

#include "Rng.h"

namespace leveldesign {

// Moves taps between pieces, keeping their total, until between `range.first`
// and `range.second` pieces take any (start in a turn that does not fit).
// `taps[u]` never exceeds `room[u]`. False when the taps cannot be spread so.
bool SpreadTaps(std::vector<int>& taps, const std::vector<int>& room, std::pair<int, int> range,
                Rng& rng);

}  // namespace leveldesign
