/*
 * Checks the list of supports planned under one track piece. Middle supports come first, from the
 * top down in steps of one unit starting one below columnTop, and floor supports at height 0 close
 * the list. A straight piece that crosses a lower one gets a second, crosswise set of supports.
 * The order of the list is part of what is tested, since entries are compared by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/SupportColumn.h"

namespace loopvard {
namespace {

using K = SupportKind;

// Holds no x or z, because all supports of a column share the ones passed to ExpectColumn.
struct Expected {
    K kind;
    float y;
    float yaw;
};

// The size is asserted first, so a column of the wrong length ends the helper before the loop can
// index past its end. Heights get a tolerance because steps of one from 2.3f need not give exactly
// -0.7f.
void ExpectColumn(const std::vector<SupportPlacement>& column, const std::vector<Expected>& want,
                  float x, float z) {
    ASSERT_EQ(column.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column[i].kind, want[i].kind);
        EXPECT_NEAR(column[i].position.y, want[i].y, 1e-5f);
        EXPECT_FLOAT_EQ(column[i].position.x, x);
        EXPECT_FLOAT_EQ(column[i].position.z, z);
        EXPECT_FLOAT_EQ(column[i].yaw, want[i].yaw);
    }
}

// With a top of 2.3 and a maximum height of 5, four middle supports run from 1.3 down to -1.7, and
// the floor support is the fifth.
TEST(SupportColumnTest, SinglePieceStandsOnMiddleSupportsAndOneFloorSupport) {
    const auto column = PlanSupportColumn(
        {.x = 2, .z = -4, .columnTop = 2.3f, .turn = 90, .straight = true, .trackMaxHeight = 5});
    ExpectColumn(column,
                 {{K::StraightMiddle, 1.3f, 90},
                  {K::StraightMiddle, 0.3f, 90},
                  {K::StraightMiddle, -0.7f, 90},
                  {K::StraightMiddle, -1.7f, 90},
                  {K::StraightFloor, 0, 90}},
                 2, -4);
}

// The level that matches the crossing height, 0.3, holds the tunnel in place of a middle support.
// Each level below holds two supports a quarter turn apart, the crosswise one (90 + 90 = 180)
// first; the floor pair comes in the opposite order. That makes 1 + 1 + 4 + 2 = 8 entries.
TEST(SupportColumnTest, CrossingGetsATunnelAndDoubledSupportsBelowIt) {
    const auto column = PlanSupportColumn({.x = 0,
                                           .z = 2,
                                           .columnTop = 2.3f,
                                           .crossingHeight = 0.3f,
                                           .turn = 90,
                                           .straight = true,
                                           .trackMaxHeight = 5});
    ExpectColumn(column,
                 {{K::StraightMiddle, 1.3f, 90},
                  {K::StraightTunnel, 0.3f, 90},
                  {K::StraightMiddle, -0.7f, 180},
                  {K::StraightMiddle, -0.7f, 90},
                  {K::StraightMiddle, -1.7f, 180},
                  {K::StraightMiddle, -1.7f, 90},
                  {K::StraightFloor, 0, 90},
                  {K::StraightFloor, 0, 180}},
                 0, 2);
}

// The lowest middle support stands at 0.3 - 4 = -3.7, so a crossing at -4.7 matches no level. The
// middle supports stay single, and only the floor is doubled.
TEST(SupportColumnTest, CrossingBelowTheColumnStillStandsOnTwoFloorSupports) {
    // A lower piece sunk below the last support level gets no tunnel.
    const auto column = PlanSupportColumn({.columnTop = 0.3f,
                                           .crossingHeight = -4.7f,
                                           .turn = 0,
                                           .straight = true,
                                           .trackMaxHeight = 5});
    ASSERT_EQ(column.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(column[i].kind, K::StraightMiddle);
    }
    EXPECT_EQ(column[4].kind, K::StraightFloor);
    EXPECT_EQ(column[5].kind, K::StraightFloor);
    EXPECT_FLOAT_EQ(column[5].yaw, 90);
}

// The crossing height equals the first support level, where a straight piece would get its tunnel.
// A turn piece ignores it and its supports are not doubled either.
TEST(SupportColumnTest, TurnPieceNeverGetsATunnel) {
    const auto column = PlanSupportColumn({.columnTop = 1.3f,
                                           .crossingHeight = 0.3f,
                                           .turn = 270,
                                           .straight = false,
                                           .trackMaxHeight = 5});
    ExpectColumn(column,
                 {{K::TurnMiddle, 0.3f, 270},
                  {K::TurnMiddle, -0.7f, 270},
                  {K::TurnMiddle, -1.7f, 270},
                  {K::TurnMiddle, -2.7f, 270},
                  {K::TurnFloor, 0, 270}},
                 0, 0);
}

// The floor support is included in the count, so a maximum of 1 leaves a single entry.
TEST(SupportColumnTest, ColumnDepthFollowsTheMaximumHeight) {
    for (int maxHeight : {1, 2, 5, 8}) {
        const auto column = PlanSupportColumn({.columnTop = 0.3f, .trackMaxHeight = maxHeight});
        EXPECT_EQ(column.size(), static_cast<std::size_t>(maxHeight)) << maxHeight;
    }
}

struct CrosswiseCase {
    float yaw;
    bool crosswise;
};

TEST(SupportColumnTest, CrosswiseYawIsMeasuredToTheNearestHalfTurn) {
    const CrosswiseCase cases[] = {
        {0, false},    {180, false},   {359.99f, false}, {0.5f, false}, {179.2f, false},
        {-180, false}, {90, true},     {270, true},      {-90, true},   {89.99f, true},
        {1.5f, true},  {181.5f, true}, {358.5f, true},
    };
    for (const CrosswiseCase& c : cases) {
        EXPECT_EQ(IsCrosswiseYaw(c.yaw), c.crosswise) << c.yaw;
    }
}

}  // namespace
}  // namespace loopvard
