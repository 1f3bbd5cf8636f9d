#include <gtest/gtest.h>

#include "hud/StageClearRules.h"

namespace loopvard {
namespace {

TEST(StageClearRules, StarsByMovesAgainstTheBudget) {
    struct Case {
        int budget;
        int moves;
        int stars;
    };
    const Case cases[] = {
        {10, 10, 3}, {10, 17, 2},   {10, 18, 1},   {0, 0, 3},   {0, 1, 1},   {1, 2, 2},
        {1, 3, 1},   {4, 7, 2},     {4, 8, 1},     {5, 9, 2},   {5, 10, 1},  {7, 12, 2},
        {7, 13, 1},  {20, 34, 2},   {20, 35, 1},   {30, 51, 2}, {30, 52, 1}, {40, 68, 2},
        {40, 69, 1}, {100, 170, 2}, {100, 171, 1}, {15, 26, 2}, {15, 27, 1}, {3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.budget << " / " << c.moves);
        EXPECT_EQ(StarsForMoves(c.budget, c.moves), c.stars);
    }
}

}  // namespace
}  // namespace loopvard
