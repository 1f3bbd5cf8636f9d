#pragma once

namespace loopvard {

// Stars of a puzzle level by moves: 3 within the three-star budget, 2 within
// the budget times 1.7 rounded up (single precision), else 1.
int StarsForMoves(int movesForThreeStars, int numberOfMoves);

}  // namespace loopvard
