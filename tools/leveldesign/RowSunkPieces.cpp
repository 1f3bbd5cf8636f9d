/*
 * Turns stated sunk pieces into rules for the circuit walk. PinSunkCrossings must fill the request
 * before the walk starts; the walk then asks the two Fits functions about each pass it considers.
 * SunkStep afterwards leads from the solved height back to the start height.
 */
#include "RowSunkPieces.h"

#include <algorithm>

namespace leveldesign {

namespace {

int LevelOf(int hundredths) {
    return (hundredths - GROUND) / LEVEL;
}

}  // namespace

void PinSunkCrossings(const RowFacts& facts, RowWalkRequest& request) {
    for (const RowSunk& s : facts.sunk) {
        if (!s.y)
            continue;
        // An upper piece starting at level 0 over a lower one at -2 gives a gap of 2, the distance
        // the solved pair must keep.
        request.crossingPins[Cell{s.x, s.z}] = {LevelOf(s.upperY) - LevelOf(*s.y), s.upperKind};
    }
    const int circuitCrossings = facts.crossings - facts.extraCrossings;
    // Once the pins account for each circuit crossing, one elsewhere would exceed the count.
    request.onlyPinnedCrossings = !request.crossingPins.empty() &&
                                  static_cast<int>(request.crossingPins.size()) == circuitCrossings;
    // The upper piece of the deepest pair is solved that many levels up.
    for (const auto& [cell, pin] : request.crossingPins) {
        request.maxOrigin = std::max(request.maxOrigin, std::min(4, pin.gap));
    }
}

// The first pass may turn out to be the lower or the upper one, so both kinds are allowed until
// the second pass decides.
bool FirstPassFits(const RowWalkRequest& request, Cell cell, Shape shape) {
    const auto pin = request.crossingPins.find(cell);
    if (pin == request.crossingPins.end())
        return true;
    const std::string kind = KindOf(shape);
    return !shape.turn && (kind == "StraightFlat" || kind == pin->second.upperKind);
}

bool PinnedCrossingFits(const RowWalkRequest& request, Cell cell, const RowVisit& first,
                        const RowVisit& second) {
    const auto pin = request.crossingPins.find(cell);
    if (pin == request.crossingPins.end())
        return !request.onlyPinnedCrossings;
    const RowVisit& upper = first.origin > second.origin ? first : second;
    const RowVisit& lower = first.origin > second.origin ? second : first;
    return KindOf(upper.shape) == pin->second.upperKind &&
           upper.origin - lower.origin == pin->second.gap;
}

// With the gap of 2 above and the upper piece solved at level 2, the step is -2, which carries the
// lower one from 0 to -2.
int SunkStep(const RowSunk& sunk, int upperOrigin) {
    return LevelOf(sunk.upperY) - upperOrigin;
}

}  // namespace leveldesign
