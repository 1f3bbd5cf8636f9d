#pragma once

namespace loopvard {

// Adds "park" to `--dump-state`: every guest's stage, last destination and
// place, and in Pirates Cove the depot cannon's height, whether the
// celebration runs and every ship's speed.
void AddParkStateDump();

}  // namespace loopvard
