#pragma once

#include <set>
#include <vector>

#include "CircuitWalk.h"
#include "Facts.h"
#include "Rng.h"

namespace leveldesign {

// A piece of a layout in list order: on the circuit (in its solved pose),
// an extra piece still to be chosen, or a piece the facts fix.
struct TrackSlot {
    WalkPiece piece;
    bool circuit = false;
    bool fixed = false;
    int partner = -1;  // list index of its crossing partner
    bool lower = false;
};

// A flat straight (or a crossing of two) looks the same after a half turn.
bool Symmetric(const std::vector<TrackSlot>& slots, int top);
// Moves that carry a unit from `start` to `solved` quarters (each move is -90).
int Moves(int start, int solved, bool symmetric);
// The most moves a unit can need.
int MostMoves(const std::vector<TrackSlot>& slots, int top);
// Whether piece `i` may be locked: on the circuit, not the station, not the
// lower piece of a crossing (which turns with its upper one).
bool Lockable(const std::vector<TrackSlot>& slots, int i);

// Circuit pieces in travel order, each crossing's pair together: the upper
// piece first, or the lower one for the first `lowerFirst` crossings.
std::vector<TrackSlot> Order(const std::vector<WalkPiece>& walk, int lowerFirst);

// One layout's stated turns and its locks.
struct LayoutRules {
    const LayoutFacts* facts;
    std::vector<int> locked;
};

// Puts circuit pieces at the indices the facts name (a stated turn of a
// locked piece must be its solved pose, that of a free piece must not be),
// the rest in travel order and extras last; fixed pieces keep their index.
// False when the named indices cannot all be filled.
bool Arrange(std::vector<TrackSlot>& slots, const std::set<int>& required,
             const std::vector<LayoutRules>& layouts, Rng& rng);

}  // namespace leveldesign
