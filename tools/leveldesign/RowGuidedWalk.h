#pragma once

#include <optional>
#include <vector>

#include "Rng.h"
#include "RowWalk.h"

namespace leveldesign {

// A circuit found in two steps: first a route through the cells (where it
// turns and where it crosses itself), then piece kinds and heights along that
// route. Circuits that fill nearly the whole board seldom close when one walk
// picks kinds and heights as it goes; split, each step prunes on its own terms.
// None on giving up.
std::optional<std::vector<RowVisit>> GuidedWalkRow(const RowWalkRequest& request, Rng& rng);

}  // namespace leveldesign
