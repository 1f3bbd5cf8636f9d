/*
 * Pins down the scoring functions with tables of inputs and expected results, without an engine or
 * a level. StarsForMoves rates the moves against a budget, CoinsForStars prices that rating by
 * difficulty and earlier stars, and the last test covers banner texts and the rounding of rolling
 * counters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "hud/StageClearRules.h"

namespace loopvard {
namespace {

TEST(StageClearRules, StarsByMovesAgainstTheBudget) {
    struct Case {
        int budget;
        int moves;
        int stars;
    };
    // Two stars reach to 1.7 times the budget, with fractions here going up: 5 gives 8.5, so 9
    // moves still earn two and 10 earn one. A budget of 0 has no two-star range.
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

namespace loopvard {
namespace {

TEST(StageClearRules, CoinsByStarsEarnedAndStarsStoredBefore) {
    // Rows: difficulty and stars earned; columns: stars stored before, 0 to 3.
    struct Row {
        int difficulty;
        int stars;
        int coins[4];
    };
    // The pay falls as more stars were stored before, but a repeat still earns something: easy
    // with three stars pays 50 the first time and 25 once three are stored.
    const Row rows[] = {
        {1, 1, {15, 10, 10, 10}}, {1, 2, {35, 25, 15, 15}}, {1, 3, {50, 40, 35, 25}},
        {2, 1, {25, 15, 15, 15}}, {2, 2, {50, 40, 25, 25}}, {2, 3, {75, 65, 50, 40}},
        {3, 1, {35, 15, 15, 15}}, {3, 2, {65, 50, 35, 35}}, {3, 3, {100, 85, 65, 50}},
    };
    for (const Row& row : rows) {
        for (int stored = 0; stored <= 3; ++stored) {
            SCOPED_TRACE(testing::Message() << "difficulty " << row.difficulty << ", stars "
                                            << row.stars << ", stored " << stored);
            EXPECT_EQ(CoinsForStars(row.difficulty, row.stars, stored), row.coins[stored]);
        }
    }
}

// The largest int becomes 2147483648 as a float, one more than an int can hold, so the last check
// needs a limit and not a plain cast.
TEST(StageClearRules, BannersAndRolledValues) {
    EXPECT_EQ(BannerText(0), "BRILLIANT!");
    EXPECT_EQ(BannerText(1), "COOL COASTER!");
    EXPECT_EQ(BannerText(2), "SWEET RIDE!");
    EXPECT_EQ(BannerText(3), "AWESOME!");
    // A roll shows the nearest integer, halves going to the even one.
    EXPECT_EQ(RolledValue(2.5f), 2);
    EXPECT_EQ(RolledValue(3.5f), 4);
    EXPECT_EQ(RolledValue(-2.5f), -2);
    EXPECT_EQ(RolledValue(7.49f), 7);
    // A counter at the end of the int range rolls to it, not past it.
    EXPECT_EQ(RolledValue(static_cast<float>(std::numeric_limits<int>::max())),
              std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace loopvard
