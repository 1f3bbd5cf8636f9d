#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Rng.h"

namespace leveldesign {

// One piece of a designed circuit in its solved pose.
struct WalkPiece {
    Cell cell;
    Shape shape;
    int origin = 0;      // height level of its origin (0 on the ground)
    int quarters = 0;    // solved yaw in quarter turns
    int crossedBy = -1;  // the other piece of its crossing, if any
};

struct WalkRequest {
    const Grid* grid = nullptr;
    Cell station;
    int stationQuarters = 0;
    int length = 0;     // pieces on the circuit, the station included (even)
    int crossings = 0;  // cells the circuit passes twice
    int highest = 0;    // the highest origin level, reached exactly
    int topLevel = 4;   // no end above this level
    // Wanted share of each piece kind; the walk leans towards it.
    std::map<std::string, double> share;
    std::vector<Cell> reserved;  // cells the circuit must leave free
    long nodeLimit = 60000;      // steps of the flat route search
    long heightLimit = 4000;     // steps of the height search
};

// A random closed circuit of exactly the requested length from the station's
// far end back to its near end, in travel order, the station first; none when
// the search gives up.
std::optional<std::vector<WalkPiece>> WalkCircuit(const WalkRequest& request, Rng& rng);

}  // namespace leveldesign
