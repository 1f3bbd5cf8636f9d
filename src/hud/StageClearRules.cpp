/*
 * Pure arithmetic and text behind the stage-clear screen, with no state kept between calls.
 */
#include "hud/StageClearRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace loopvard {

int StarsForMoves(int movesForThreeStars, int numberOfMoves) {
    if (numberOfMoves <= movesForThreeStars) {
        return 3;
    }
    // A budget of 5 gives 8.5, rounded up to 9: nine moves still earn 2 stars, ten earn 1.
    const float product = static_cast<float>(movesForThreeStars) * 1.7f;
    const int twoStarLimit = static_cast<int>(std::ceil(product));
    return numberOfMoves <= twoStarLimit ? 2 : 1;
}

int CoinsForStars(int difficulty, int starsEarned, int storedStars) {
    // A result below the stored one has no new stars, so all count as old. On difficulty 2, 3
    // stars against 1 stored make 2 new and 1 old: 41.675 times 1.5 over 5 is about 12.5, just
    // above the tie, so it rounds to 13 and pays 65 coins.
    const int newStars = std::max(0, starsEarned - storedStars);
    const int oldStars = starsEarned - newStars;
    const float multiplier = difficulty == 2 ? 1.5f : difficulty == 3 ? 2.0f : 1.0f;
    const float f =
        (static_cast<float>(oldStars) * 16.67f * 0.5f + static_cast<float>(newStars) * 16.67f) *
        multiplier / 5.0f;
    return 5 * RolledValue(f);
}

std::string BannerText(int draw) {
    static constexpr std::array<const char*, 4> BANNERS = {"BRILLIANT!", "COOL COASTER!",
                                                           "SWEET RIDE!", "AWESOME!"};
    return BANNERS[static_cast<std::size_t>(std::clamp(draw, 0, 3))];
}

int RolledValue(float value) {
    // nearbyint rounds ties to even in the default rounding mode; a float
    // near the ends of the int range may lie just past them.
    const double rounded = std::nearbyint(static_cast<double>(value));
    return static_cast<int>(std::clamp(rounded, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

}  // namespace loopvard
