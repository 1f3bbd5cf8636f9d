#pragma once

#include "RowFacts.h"
#include "RowWalk.h"

namespace leveldesign {

// Steers a circuit walk so that each locked piece the facts place is solved
// in the pose it is locked in: a lock never moves, so any other pose there
// leaves the level without a circuit.
void PinLockedPoses(const RowFacts& facts, RowWalkRequest& request);

// Whether a first pass through `cell` solves the piece in its locked pose.
bool LockedPoseFits(const RowWalkRequest& request, const RowVisit& pass);

}  // namespace leveldesign
