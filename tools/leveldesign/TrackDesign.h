#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CircuitWalk.h"
#include "Facts.h"
#include "Geometry.h"
#include "LevelText.h"
#include "Search.h"
#include "TrackOrder.h"

namespace leveldesign {

// The first half of a design: the circuit, the list order, the locks, and the
// proof that the circuit alone closes only one way.
struct CircuitPlan {
    const LayoutFacts* facts = nullptr;
    const LayoutFacts* alternative = nullptr;
    std::vector<TrackSlot> slots;
    std::vector<int> locked;
    std::map<std::string, int> circuitKinds;  // pieces of each kind on the circuit
    int extras = 0;                           // extra pieces still to choose
    std::vector<Cell> keepClear;              // cells no piece may take
    int attempts = 0;
};

struct DesignedTrack {
    TextLevel level;  // the default layout, scenery still empty
    std::optional<TextLevel> alternative;
    std::vector<int> solvedQuarters;  // per piece on the circuit, -1 off it
    SearchResult proof;
    std::optional<SearchResult> alternativeProof;
    int attempts = 0;
};

// Designs the circuit of one layout (and its alternative, which shares the
// pieces) from its facts. The circuit leans towards `share` (the wanted part
// of each kind) and uses no kind beyond `cap`, counting an alternative's
// pieces twice; no piece takes a cell of `keepClear`. Throws when no circuit
// is found.
CircuitPlan PlanCircuit(const LayoutFacts& facts, const LayoutFacts* alternative,
                        const std::map<std::string, double>& share,
                        const std::map<std::string, int>& cap, const std::vector<Cell>& keepClear,
                        const Grid& grid, unsigned seed, const SearchOptions& search);

// Completes a plan: places its extra pieces of `extraKinds` off the circuit,
// turns the pieces to a start pose whose fewest moves meet the targets, and
// proves the layouts. Throws when no such pose is found.
DesignedTrack FinishTrack(const CircuitPlan& plan, const std::vector<std::string>& extraKinds,
                          const Grid& grid, unsigned seed, const SearchOptions& search);

// The least fewest-move count of a layout: half its budget (budget 100 marks
// an introductory level, which still asks for a few moves).
int FewestLowerBound(int budget);
// The most: the budget, and for an introductory level a short puzzle.
int FewestUpperBound(int budget);

}  // namespace leveldesign
