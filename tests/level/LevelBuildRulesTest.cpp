/*
 * Checks the small rules used when a level is built: the next difficulty, ground tile names, the
 * starting camera quarter, ticket thresholds and skin numbers. The rules are called as plain
 * functions on literal values, so no engine or scene is needed. Tables of cases use SCOPED_TRACE
 * to show which row failed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "level/LevelBuildRules.h"
#include "level/TrackSkins.h"

namespace loopvard {
namespace {

struct PastLastCase {
    int difficulty;
    bool medium;
    bool hard;
    int expected;
};

// The flags say whether medium and hard are unlocked. Only the very next step counts: from 1 with
// medium locked and hard open the answer is 1, not 3. Difficulty 3 wraps round to 1.
TEST(LevelBuildRulesTest, PastTheLastLevelGoesToTheNextUnlockedDifficulty) {
    const PastLastCase cases[] = {
        {1, true, false, 2},  {1, false, false, 1}, {1, true, true, 2},
        {2, true, false, 1},  {2, true, true, 3},   {3, true, true, 1},
        {3, false, false, 1}, {2, false, true, 1},  {1, false, true, 1},
    };
    for (const PastLastCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " medium " + std::to_string(c.medium) +
                     " hard " + std::to_string(c.hard));
        EXPECT_EQ(NextDifficultyPastLastLevel(c.difficulty, c.medium, c.hard), c.expected);
    }
}

struct PrefixCase {
    float x;
    float z;
    const char* world1;
    const char* world2;
};

// The same place is named differently by the two worlds' rules: (2, -4) gives x2 in one and x3 in
// the other. Places without a tile set of their own, such as x = -3 in the first rule, share a
// fallback prefix.
TEST(LevelBuildRulesTest, GroundTilePrefixesForEveryDepotPlace) {
    const PrefixCase cases[] = {
        {2, -4, "x2", "x3"},    {0, -4, "x0", "x3"},    {-2, -4, "x-2", "x3"},
        {-3, -4, "x-2", "x-3"}, {-1, -4, "x-2", "x-1"}, {1, -4, "x-2", "x1"},
        {3, -4, "x-2", "x3"},   {-6, 2, "y2", "z2"},    {-6, 0, "y0", "z0"},
        {6, -2, "y-2", "z-2"},  {-6, 4, "y-2", "z-2"},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        EXPECT_EQ(DepotTilePrefix5x5(c.x, c.z), c.world1);
        EXPECT_EQ(DepotTilePrefix6x5(c.x, c.z), c.world2);
    }
}

TEST(LevelBuildRulesTest, CameraStartsAtTheTutorialAngleOrTheRandomQuarter) {
    EXPECT_EQ(CameraStartQuarter(2, 0), 2);
    EXPECT_EQ(CameraStartQuarter(0, 3), 0);
    EXPECT_EQ(CameraStartQuarter(3, 1), 3);
    // Only 0 to 3 are tutorial quarters. From 4 upwards the second argument is used instead.
    EXPECT_EQ(CameraStartQuarter(1000, 1), 1);
    EXPECT_EQ(CameraStartQuarter(4, 3), 3);
}

TEST(LevelBuildRulesTest, TicketThresholdIsLoweredToTheStarsHeld) {
    std::array<int, 4> table{75, 250, 800, 1600};
    // The ticket count is one-based: 2 tickets address table[1], which drops from 250 to 230. The
    // later call with 900 stars leaves table[0] at 75, as a threshold is never raised.
    LowerTicketThreshold(table, 2, 230);
    EXPECT_EQ(table, (std::array<int, 4>{75, 230, 800, 1600}));
    LowerTicketThreshold(table, 1, 900);
    EXPECT_EQ(table[0], 75);
}

TEST(LevelBuildRulesTest, TicketCountsOutsideTheTableChangeNothing) {
    const std::array<int, 4> original{75, 250, 800, 1600};
    // Valid counts are 1 to 4, so 0 and 5 test the values just outside either end.
    for (int earned : {0, -1, 5, 1000}) {
        std::array<int, 4> table = original;
        LowerTicketThreshold(table, earned, 10);
        EXPECT_EQ(table, original) << earned;
    }
}

TEST(LevelBuildRulesTest, SkinNumbers) {
    EXPECT_EQ(TrackSkinNumber("WhiteSleeperMetalSupports"), 0);
    EXPECT_EQ(TrackSkinNumber("RedSteel"), 1);
    EXPECT_EQ(TrackSkinNumber("BlackRoad"), 2);
    EXPECT_EQ(TrackSkinNumber("Joker"), 3);
    // Names are case-sensitive, and an unknown or empty one falls back to skin 0.
    EXPECT_EQ(TrackSkinNumber("joker"), 0);
    EXPECT_EQ(TrackSkinNumber(""), 0);
}

}  // namespace
}  // namespace loopvard
