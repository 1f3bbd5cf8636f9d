/*
 * Turns the start poses of locked pins into poses keyed by cell, then holds a walk's passes
 * against them.
 */
#include "RowLockedPoses.h"

#include <algorithm>

namespace leveldesign {

void PinLockedPoses(const RowFacts& facts, RowWalkRequest& request) {
    for (const RowPin& p : facts.pins) {
        // A pose needs both height and turn; half a pose pins nothing.
        if (!p.startY || !p.startTurn)
            continue;
        if (std::find(facts.locked.begin(), facts.locked.end(), p.index) == facts.locked.end())
            continue;
        request.lockedPoses[Cell{p.x, p.z}] = {(*p.startY - GROUND) / LEVEL,
                                               QuartersOf(*p.startTurn)};
    }
}

bool LockedPoseFits(const RowWalkRequest& request, const RowVisit& pass) {
    const auto pose = request.lockedPoses.find(pass.cell);
    if (pose == request.lockedPoses.end())
        return true;
    if (pass.origin != pose->second.origin)
        return false;
    const int q = SolvedQuarters(pass);
    // A flat straight is the same piece half a turn round.
    const bool symmetric = !pass.shape.turn && pass.shape.rise == 0;
    // On a flat straight quarters 1 and 3 count as equal, while 1 and 2 do not.
    return symmetric ? q % 2 == pose->second.quarters % 2 : q == pose->second.quarters;
}

}  // namespace leveldesign
