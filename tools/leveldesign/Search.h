#pragma once

#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "LevelText.h"

namespace leveldesign {

struct SearchOptions {
    bool heightMoves = false;   // from the second difficulty on
    bool stationMoves = false;  // "CrashCourse": the station piece may be turned
    int lowestY = 0;            // a moved piece stays within these heights (hundredths)
    int highestY = 500;
    int circuitLimit = 1000;  // stop counting distinct circuits beyond this
    bool dearest = false;     // the result's solution closes the circuit that takes most moves
};

// Moves applied to one piece: quarter turns of -90 degrees and height steps.
// The lower piece of a crossing carries its upper piece's moves.
struct PieceMoves {
    int quarterTurns = 0;
    int heightSteps = 0;
    bool operator==(const PieceMoves&) const = default;
};

struct SearchResult {
    int circuits = 0;              // distinct closed circuits through the station (capped)
    int fewestMoves = -1;          // -1 when no circuit can be closed (the most with `dearest`)
    std::vector<PieceMoves> best;  // per piece, a fewest-move solution
    std::vector<bool> onCircuit;   // per piece, on that solution's circuit
    std::int64_t nodes = 0;
    std::vector<int> lengths;  // the distinct circuit lengths, ascending
};

// Exhaustive search over every pose the moves can reach: every closed circuit
// through the station and the fewest moves that close one.
SearchResult Search(const TextLevel& level, const SearchOptions& options);

// The lengths of the circuits the pieces allow heights and locks aside: hills
// run straight through their cells and every piece may take any turn.
std::vector<int> LengthsAside(const TextLevel& level);

// The level's pieces after applying `moves` (turns and heights only).
TextLevel Apply(const TextLevel& level, const std::vector<PieceMoves>& moves);

// Follows the joints from the station as the completion test does: the number of
// pieces on the closed circuit, or 0.
int CircuitLength(const TextLevel& level);

}  // namespace leveldesign
