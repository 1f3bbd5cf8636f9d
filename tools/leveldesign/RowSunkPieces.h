#pragma once

#include <map>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Rng.h"
#include "RowFacts.h"
#include "RowWalk.h"

namespace leveldesign {

// Steers a circuit walk so that its crossings fall on the cells the facts give
// for sunk pieces, with the stated upper kind and the height gap that lets the
// lower piece start at its stated depth while the upper one starts at its own.
void PinSunkCrossings(const RowFacts& facts, RowWalkRequest& request);

// Whether a first pass through `cell` still allows the pinned crossing there.
bool FirstPassFits(const RowWalkRequest& request, Cell cell, Shape shape);

// Whether the walk may cross itself on `cell` with these two passes.
bool PinnedCrossingFits(const RowWalkRequest& request, Cell cell, const RowVisit& first,
                        const RowVisit& second);

// Height steps that put a sunk crossing's pair at its stated start heights
// (the upper piece's step; the lower piece moves with it).
int SunkStep(const RowSunk& sunk, int upperOrigin);

}  // namespace leveldesign
