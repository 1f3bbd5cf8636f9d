#include "hud/StageClearRules.h"

#include <cmath>

namespace loopvard {

int StarsForMoves(int movesForThreeStars, int numberOfMoves) {
    if (numberOfMoves <= movesForThreeStars) {
        return 3;
    }
    const float product = static_cast<float>(movesForThreeStars) * 1.7f;
    const int twoStarLimit = static_cast<int>(std::ceil(product));
    return numberOfMoves <= twoStarLimit ? 2 : 1;
}

}  // namespace loopvard
