#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Facts.h"
#include "Geometry.h"
#include "LevelText.h"
#include "Search.h"

namespace leveldesign {

struct DesignedTrack {
    TextLevel level;  // the default layout, scenery still empty
    std::optional<TextLevel> alternative;
    std::vector<int> solvedQuarters;  // per piece on the circuit, -1 off it
    SearchResult proof;
    std::optional<SearchResult> alternativeProof;
    int attempts = 0;
};

// Designs the track of one layout (and its alternative, which shares the
// pieces) from its facts, using exactly `quota` pieces of each kind besides
// the fixed pieces. Throws when no design is found.
DesignedTrack DesignTrack(const LayoutFacts& facts, const LayoutFacts* alternative,
                          const std::map<std::string, int>& quota, const Grid& grid,
                          unsigned seed, const SearchOptions& search);

// The range the fewest moves must fall in: at most the budget and at least
// half of it (budget 100 marks an introductory level with no lower bound).
int FewestLowerBound(int budget);

}  // namespace leveldesign
