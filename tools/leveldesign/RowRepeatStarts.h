#pragma once

#include <vector>

#include "LevelText.h"
#include "Rng.h"
#include "RowFacts.h"

namespace leveldesign {

// A circuit piece the player turns (and lifts): the upper piece of a crossing
// carries its lower one.
struct RepeatUnit {
    int index = 0;
    int lower = -1;
    bool symmetric = false;  // a straight fits at two turns
};

int OriginOf(double y);
double YOf(int origin);

// Start poses: taps (and height steps) off the solved circuit in `level` that
// add up to `want` moves; false when the draw misses.
bool DrawStartsToFewest(const RowFacts& f, const std::vector<RepeatUnit>& units, int want,
                        bool heights, TextLevel& level, Rng& rng);

// Start poses that differ from the source's in exactly the row's stated
// numbers of heights and yaws. `level` holds the solved circuit and the spares
// as they start; the units drawn to differ are turned or lifted off their
// source's start pose, the others start as the source's do. False when the
// counts cannot be met.
bool DrawDifferingStarts(const RowFacts& f, const std::vector<RepeatUnit>& units,
                         const TextLevel& source, TextLevel& level, Rng& rng);

}  // namespace leveldesign
