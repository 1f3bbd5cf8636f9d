#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Geometry.h"
#include "Rng.h"

namespace leveldesign {

// One pass of a circuit through a cell, in travel order.
struct RowVisit {
    Shape shape;
    Cell cell;
    int origin = 0;  // height level of the piece's origin
    int entryDir = 0, exitDir = 0;
    int entryLevel = 0, exitLevel = 0;
};

// A crossing the facts place on a cell: its height gap and upper piece kind.
struct CrossingPin {
    int gap = 1;
    std::string upperKind;
};

struct RowWalkRequest {
    const Grid* grid = nullptr;
    Cell station;
    int stationQuarters = 0;
    int length = 0;                    // pieces on the circuit, the station included
    int crossings = 0;                 // cells the circuit passes twice
    int maxOrigin = 4;                 // highest origin level
    std::map<std::string, int> quota;  // most pieces of each kind, the station included
    long nodeLimit = 30000;
    int crossingGap = 4, crossingRise = 3;
    std::vector<Cell> reserved;  // cells the circuit leaves free
    // Cells whose piece kind the facts state.
    std::map<Cell, std::string> pins;
    // Crossings the facts place; with `onlyPinnedCrossings` no other cell crosses.
    std::map<Cell, CrossingPin> crossingPins;
    bool onlyPinnedCrossings = false;
    // Cells whose locked piece must be solved at this origin level and turn.
    struct Pose {
        int origin = 0, quarters = 0;
    };
    std::map<Cell, Pose> lockedPoses;
    // Cells whose piece the list holds at this index (a crossing's lower piece
    // right after its upper one): the route reaches them at these places of
    // travel order, and only the pinned cells cross. A crossing's pair is
    // listed where the circuit passes its upper piece (its lower one with
    // `pairsAtLower`).
    std::map<Cell, int> listedAt;
    bool pairsAtLower = false;
    // The level the circuit climbs to, and no higher, before it first descends
    // (route-first walk only; 0: any).
    int climbFirst = 0;
    int topLevel = 4;           // highest level a hill's upper end reaches
    double crossingBias = 1.5;  // weight of straight first passes on crossable cells
    // Pieces that shorter circuits skip, each between two turns that meet
    // across a border when turned the other way (route-first walk only).
    std::vector<int> chordSavings;
};

// A way on through a cell: the piece's shape, where it leaves, its origin
// level and the level it leaves at, and how strongly a walk leans to it.
struct RowOption {
    Shape shape;
    int exitDir = 0;
    int origin = 0;
    int exitLevel = 0;
    double weight = 1;
};

// The flat straight and the hills, up or down, that may carry a circuit on
// through a cell entered at `level` going `dir`, while `left` of their kind remain.
void AppendStraightOptions(const RowWalkRequest& request,
                           const std::function<int(const std::string&)>& left, int dir, int level,
                           std::vector<RowOption>& out);

// Tries options one by one at random, each as likely as its weight, without
// repeats, until `attempt` takes one; whether one was taken.
template <class T, class Try>
bool TryWeighted(std::vector<std::pair<T, double>> options, Rng& rng, Try&& attempt) {
    while (!options.empty()) {
        double total = 0;
        for (const auto& o : options)
            total += o.second;
        double pick = rng.Unit() * total;
        std::size_t i = 0;
        while (i + 1 < options.size() && pick >= options[i].second) {
            pick -= options[i].second;
            ++i;
        }
        const T chosen = options[i].first;
        options.erase(options.begin() + static_cast<long>(i));
        if (attempt(chosen))
            return true;
    }
    return false;
}

// A random closed circuit that leaves the station from its P0 end (towards
// the station's exit cell) and comes back into its P3 end; none on giving up.
std::optional<std::vector<RowVisit>> WalkRow(const RowWalkRequest& request, Rng& rng);

// The solved quarter turns of the piece of a pass.
int SolvedQuarters(const RowVisit& visit);

// Whether two passes through one cell may form a crossing: a flat straight
// under a straight or a hill of at most `maxRise`, 1 to `maxGap` levels apart.
bool CrossingFits(const RowVisit& a, const RowVisit& b, int maxGap = 4, int maxRise = 3);

// Crossings stand only on cells whose four neighbours are on the grid.
bool CrossingCell(const Grid& grid, Cell cell);

Cell NextCell(Cell cell, int dir);

}  // namespace leveldesign
