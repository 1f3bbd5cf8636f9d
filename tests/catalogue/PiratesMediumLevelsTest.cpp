/*
 * Checks the records that GetLevelDataPiratesMedium returns, using one summary row per level in
 * MEDIUM_ROWS and full listings for levels 1 and 3. NOT_YET_DESIGNED steers the whole suite: the
 * numbers in it must give a record without track, and the three table walks and the level 7 test
 * pass over them. Their rows already stand in the table and come into force once the number leaves
 * the set. The remaining tests look at a repeated tree, numbers outside the table and records
 * shared between calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "LevelRules.h"
#include "PiratesRowChecks.h"
#include "WholeRecord.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {
namespace {

using piratesboard::CycleDepot;
using piratesboard::PiratesRow;
using piratesboard::TableRules;

using levelrules::ExpectWhole;
using levelrules::WholeItem;
using levelrules::WholePiece;

// Rows the design tool has not yet found a circuit for; until it does, these
// levels hold no record and the session treats them as past the last level.
const std::set<int> NOT_YET_DESIGNED = {7, 8, 14, 17, 19};

// This is what keeps the set up to date. Once a listed level gains track, its trackType is no
// longer empty and the test fails until the number is taken out of NOT_YET_DESIGNED, which in turn
// switches on the row checks for that level. Just the track is looked at here; the full
// bare-record check is kept for numbers outside the table.
TEST(PiratesMediumLevelsTest, LevelsNotYetDesignedHoldNoRecord) {
    for (int level : NOT_YET_DESIGNED) {
        SCOPED_TRACE(testing::Message() << "medium " << level);
        EXPECT_TRUE(GameLevelsPirates::GetLevelDataPiratesMedium(level).trackType.empty());
    }
}

// Where the medium table's rules stand apart from the hard table's.
const TableRules MEDIUM_RULES = {.lowestStart = 0.29f,
                                 .upperListedFirst = true,
                                 .roomLow = 8,
                                 .roomHigh = 16,
                                 .inPlaceLow = 11,
                                 .inPlaceHigh = 25};

// Row 3 read beside MEDIUM_3_PIECES and MEDIUM_3_ITEMS shows the layout. 25 is movesForThreeStars,
// 31 the number of pieces and 28 to 30 the spares. The kind counts, StraightFlat, TurnFlat and
// Hill1m to Hill4m, add up as 8+16+4+2+0+1 to 31. Four distinct heights follow, then 8 trees, 4
// rocks and 2 tunnels. Pieces 3 and 5 lie over others at height 3.3 above 2.3, and piece 23 is the
// flagged one. An empty spare list, as in rows 12 and 16, means that all 32 pieces belong to the
// circuit.
const PiratesRow MEDIUM_ROWS[] = {
    {1,
     34,
     20,
     31,
     {30},
     {6, 17, 3, 3, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     7,
     4,
     2,
     {{7, 1, 2, "StraightFlat", 3.3f, 0.3f}},
     {},
     1},
    {2,
     32,
     22,
     30,
     {28, 29},
     {2, 17, 7, 2, 2, 0},
     {0.3f, 1.3f, 2.3f, 3.3f},
     9,
     4,
     1,
     {},
     {{16, "Hill1m", {-3, 1.3f, 4}, 90}, {22, "Hill1m", {-3, 0.3f, 0}, 270}},
     1},
    {3,
     25,
     16,
     31,
     {28, 29, 30},
     {8, 16, 4, 2, 0, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     8,
     4,
     2,
     {{3, 1, 4, "Hill1m", 3.3f, 2.3f}, {5, -1, 4, "StraightFlat", 3.3f, 2.3f}},
     {{23, "Hill2m", {1, 0.3f, -4}, 90}},
     1},
    {4,
     28,
     18,
     27,
     {22, 23, 24, 25, 26},
     {6, 14, 2, 4, 0, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     9,
     4,
     2,
     {{4, 1, 2, "Hill1m", 2.3f, 0.3f}},
     {},
     1},
    {5,
     38,
     24,
     32,
     {30, 31},
     {7, 15, 6, 2, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     7,
     4,
     4,
     {{6, -1, 0, "StraightFlat", 3.3f, 0.3f}, {8, -1, 2, "Hill1m", 2.3f, 0.3f}},
     {{17, "TurnFlat", {-3, 0.3f, 2}, 90}},
     1},
    {6,
     40,
     24,
     32,
     {30, 31},
     {7, 14, 5, 4, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     8,
     4,
     3,
     {{13, -1, 0, "Hill2m", 1.3f, 0.3f}},
     {{20, "StraightFlat", {1, 0.3f, 2}, 0}},
     1},
    {7,
     30,
     19,
     34,
     {26, 33},
     {5, 19, 4, 5, 0, 1},
     {0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     10,
     4,
     0,
     {{7, -1, 0, "Hill1m", 3.3f, 1.3f}, {9, -3, 0, "StraightFlat", 2.3f, 1.3f}},
     {{13, "TurnFlat", {-5, 3.3f, -4}, 90}},
     1},
    {8,
     35,
     20,
     33,
     {32},
     {4, 16, 9, 4, 0, 0},
     {0.3f, 1.3f, 2.3f, 3.3f},
     8,
     4,
     4,
     {{9, -1, 2, "Hill1m", 2.3f, 0.3f}},
     {{6, "TurnFlat", {-5, 2.3f, 4}, 180},
      {28, "Hill1m", {5, 2.3f, -2}, 0},
      {29, "TurnFlat", {5, 2.3f, -4}, 0}},
     1},
    {9,
     37,
     27,
     32,
     {28, 29, 30, 31},
     {7, 14, 5, 4, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     9,
     3,
     4,
     {{3, -1, -2, "Hill1m", 3.3f, 2.3f}, {26, -3, -2, "Hill1m", 3.3f, 2.3f}},
     {{20, "TurnFlat", {3, 0.3f, 0}, 0}},
     1},
    {10,
     36,
     24,
     31,
     {30},
     {7, 14, 6, 2, 1, 1},
     {0.3f, 1.3f, 2.3f, 4.3f},
     10,
     2,
     3,
     {{3, 3, 0, "Hill2m", 2.3f, 0.3f},
      {5, 3, 2, "StraightFlat", 4.3f, 2.3f},
      {18, -3, 0, "Hill1m", 1.3f, 0.3f}},
     {{18, "Hill1m", {-3, 1.3f, 0}, 90}},
     1},
    {11,
     30,
     20,
     35,
     {30, 31, 32, 33, 34},
     {11, 18, 2, 3, 0, 1},
     {0.3f, 1.3f, 2.3f},
     9,
     0,
     4,
     {{3, 1, 4, "Hill2m", 2.3f, 1.3f},
      {5, -1, 4, "StraightFlat", 2.3f, 1.3f},
      {16, 3, 0, "StraightFlat", 1.3f, 0.3f},
      {20, -1, -2, "StraightFlat", 2.3f, 0.3f}},
     {},
     1},
    {12,
     41,
     33,
     32,
     {},
     {2, 12, 4, 7, 6, 1},
     {0.3f, 1.3f, 2.3f, 4.3f},
     9,
     4,
     5,
     {},
     {{2, "Hill3m", {-1, 1.3f, -4}, 90},
      {8, "TurnFlat", {-5, 0.3f, 4}, 180},
      {15, "Hill2m", {-1, 0.3f, 2}, 180},
      {18, "TurnFlat", {1, 2.3f, 6}, 270},
      {20, "Hill2m", {1, 0.3f, 2}, 180},
      {27, "TurnFlat", {5, 0.3f, 4}, 270}},
     1},
    {13,
     100,
     25,
     33,
     {30, 31, 32},
     {7, 16, 4, 4, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     9,
     4,
     1,
     {{6, 1, 2, "Hill1m", 2.3f, 1.3f}},
     {},
     1},
    {14,
     35,
     21,
     35,
     {34},
     {9, 16, 4, 4, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     7,
     4,
     5,
     {{11, -1, 2, "Hill1m", 2.3f, 1.3f},
      {19, -1, 0, "StraightFlat", 3.3f, 1.3f},
      {29, -1, -2, "StraightFlat", 3.3f, 0.3f}},
     {},
     1},
    {15,
     32,
     22,
     32,
     {30, 31},
     {6, 15, 8, 1, 1, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     12,
     4,
     0,
     {{3, 1, 2, "Hill2m", 2.3f, 0.3f},
      {11, 1, -2, "Hill1m", 1.3f, 0.3f},
      {15, -1, -2, "StraightFlat", 1.3f, 0.3f}},
     {{5, "TurnFlat", {-1, 2.3f, 2}, 90}, {22, "Hill1m", {-5, 0.3f, 2}, 0}},
     1},
    {16,
     32,
     23,
     32,
     {},
     {5, 20, 3, 2, 1, 1},
     {0.3f, 1.3f, 2.3f, 4.3f},
     9,
     5,
     6,
     {},
     {{10, "Hill2m", {-3, 0.3f, 2}, 90}},
     1},
    {17,
     36,
     24,
     33,
     {32},
     {10, 14, 7, 1, 0, 1},
     {0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     9,
     4,
     4,
     {{6, 1, 0, "StraightFlat", 2.3f, 1.3f},
      {9, -3, 0, "StraightFlat", 2.3f, 0.3f},
      {21, 1, 2, "StraightFlat", 3.3f, 1.3f}},
     {{17, "TurnFlat", {-3, 0.3f, -4}, 90}},
     1},
    {18,
     40,
     29,
     33,
     {30, 31, 32},
     {4, 19, 3, 6, 1, 0},
     {0.3f, 1.3f, 2.3f},
     11,
     4,
     2,
     {{4, 1, 0, "Hill2m", 2.3f, 0.3f}},
     {{9, "TurnFlat", {-3, 0.3f, -4}, 0},
      {16, "TurnFlat", {-3, 2.3f, 2}, 90},
      {18, "Hill1m", {-1, 1.3f, 4}, 180}},
     1},
    {19,
     36,
     27,
     35,
     {34},
     {7, 16, 4, 7, 0, 1},
     {0.3f, 1.3f, 2.3f},
     9,
     4,
     1,
     {{4, 3, 0, "Hill2m", 2.3f, 0.3f},
      {12, 1, 0, "Hill1m", 2.3f, 0.3f},
      {24, -1, 0, "Hill1m", 2.3f, 0.3f}},
     {{29, "TurnFlat", {-5, 0.3f, -4}, 90}},
     1},
    {20, 34, 24, 31, {30}, {7, 20, 0, 2, 0, 2}, {0.3f, 2.3f}, 7, 3, 9, {}, {}, 1},
    {21,
     34,
     24,
     33,
     {32},
     {6, 14, 7, 4, 1, 1},
     {0.3f, 1.3f, 2.3f},
     9,
     4,
     5,
     {{23, 1, -2, "Hill1m", 1.3f, 0.3f}},
     {{30, "Hill1m", {5, 1.3f, 2}, 0}},
     4},
    {22,
     31,
     23,
     33,
     {32},
     {8, 14, 6, 2, 2, 1},
     {0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     9,
     4,
     1,
     {{10, 1, 4, "Hill1m", 3.3f, 1.3f}, {12, -1, 4, "StraightFlat", 3.3f, 1.3f}},
     {{6, "Hill3m", {5, 1.3f, 0}, 0}},
     1},
    {23,
     33,
     23,
     37,
     {30, 31, 32, 33, 34, 35, 36},
     {15, 15, 5, 1, 0, 1},
     {0.3f, 1.3f, 2.3f},
     10,
     4,
     3,
     {{4, 1, 4, "Hill2m", 2.3f, 0.3f},
      {6, -1, 4, "StraightFlat", 2.3f, 0.3f},
      {11, -1, 0, "Hill1m", 1.3f, 0.3f},
      {13, 1, 0, "StraightFlat", 2.3f, 1.3f},
      {16, 3, -2, "StraightFlat", 2.3f, 0.3f},
      {20, 1, -2, "Hill1m", 1.3f, 0.3f}},
     {},
     1},
    {24,
     30,
     18,
     35,
     {32, 33, 34},
     {10, 15, 5, 2, 2, 1},
     {0.3f, 1.3f, 2.3f, 3.3f},
     10,
     4,
     7,
     {{13, 1, 4, "StraightFlat", 3.3f, 0.3f},
      {17, -1, 4, "StraightFlat", 3.3f, 0.3f},
      {24, 1, -2, "StraightFlat", 2.3f, 0.3f}},
     {{30, "TurnFlat", {1, 0.3f, 0}, 180}},
     1},
};

// Entries are kind, x, height, z, yaw and flag. Pieces 7 and 8 share the square at x 1, z 2, at
// heights 3.3 and 0.3, and the upper one comes first. The loop passes there twice: from piece 6
// over 7 to 9, and much later from piece 25 through 8 to 26. Piece 29 closes it onto piece 0, and
// piece 30, at x -1, z -4, is the spare. No flag is true, which is why the list of flagged pieces
// in row 1 is empty.
const WholePiece MEDIUM_1_PIECES[] = {
    {"StraightFlat", 5, 0.3f, 0, 0, false},    {"Hill4m", 5, 0.3f, -2, 180, false},
    {"TurnFlat", 5, 4.3f, -4, 0, false},       {"Hill3m", 3, 1.3f, -4, 90, false},
    {"TurnFlat", 1, 0.3f, -4, 0, false},       {"Hill1m", 1, 0.3f, -2, 0, false},
    {"Hill1m", 1, 0.3f, 0, 180, false},        {"StraightFlat", 1, 3.3f, 2, 270, false},
    {"StraightFlat", 1, 0.3f, 2, 0, false},    {"Hill2m", 1, 1.3f, 4, 180, false},
    {"TurnFlat", 1, 1.3f, 6, 270, false},      {"TurnFlat", -1, 1.3f, 6, 180, false},
    {"TurnFlat", -1, 1.3f, 4, 0, false},       {"StraightFlat", -3, 1.3f, 4, 90, false},
    {"TurnFlat", -5, 1.3f, 4, 180, false},     {"Hill1m", -5, 0.3f, 2, 0, false},
    {"StraightFlat", -5, 0.3f, 0, 270, false}, {"Hill2m", -5, 0.3f, -2, 180, false},
    {"TurnFlat", -5, 2.3f, -4, 90, false},     {"TurnFlat", -3, 2.3f, -4, 0, false},
    {"TurnFlat", -3, 2.3f, -2, 180, false},    {"TurnFlat", -1, 0.3f, -2, 180, false},
    {"TurnFlat", -1, 2.3f, 0, 270, false},     {"TurnFlat", -3, 0.3f, 0, 0, false},
    {"TurnFlat", -3, 2.3f, 2, 180, false},     {"Hill2m", -1, 0.3f, 2, 270, false},
    {"TurnFlat", 3, 0.3f, 2, 0, false},        {"TurnFlat", 3, 0.3f, 4, 180, false},
    {"TurnFlat", 5, 0.3f, 4, 270, false},      {"StraightFlat", 5, 0.3f, 2, 0, false},
    {"TurnFlat", -1, 0.3f, -4, 90, false},
};
// The 13 items make up the 7 trees, 4 rocks and 2 tunnels of row 1. The first tunnel stands at z
// 1, midway between pieces 15 and 16 at z 2 and 0, and the second covers the corner at piece 27,
// so both depend on where those pieces lie.
const WholeItem MEDIUM_1_ITEMS[] = {
    {"TunnelVerticalContainer", -5, 1, 0}, {"TurnTunnel04", 3, 4, 0},
    {"Tree01", 0.12f, 4.31f, 0},           {"Tree02", 3.78f, 1.68f, 0},
    {"Tree03", -1.42f, 0.92f, 285.94f},    {"Tree01", 2.31f, -2.28f, 0},
    {"Tree02", -1.27f, -3.31f, 0},         {"Tree03", -3.04f, 2.78f, 37.26f},
    {"Tree02", 2.84f, -0.24f, 280.5f},     {"Rock01", -3.87f, -2.66f, 0},
    {"Rock02", 5.26f, -4.55f, 0},          {"Rock01", 0.15f, -4.02f, 0},
    {"Rock02", -2.42f, -1.3f, 0},
};
// The order fixes the indexes that row 3 uses. Pieces 3 and 4 share one square and 5 and 6
// another, the higher one first in each pair, and the loop comes back under them between pieces 11
// and 14, by way of 6, 12, 13 and 4. Pieces 0 to 27 form the circuit, and the last three are the
// spares. Only piece 23 has its flag set, matching the single flagged entry of the row with its
// place and its yaw of 90.
const WholePiece MEDIUM_3_PIECES[] = {
    {"StraightFlat", 5, 0.3f, 2, 180, false}, {"TurnFlat", 5, 0.3f, 4, 270, false},
    {"Hill4m", 3, 0.3f, 4, 270, false},       {"Hill1m", 1, 3.3f, 4, 90, false},
    {"StraightFlat", 1, 2.3f, 4, 0, false},   {"StraightFlat", -1, 3.3f, 4, 90, false},
    {"StraightFlat", -1, 2.3f, 4, 0, false},  {"StraightFlat", -3, 3.3f, 4, 90, false},
    {"TurnFlat", -5, 3.3f, 4, 180, false},    {"TurnFlat", -5, 1.3f, 2, 180, false},
    {"Hill1m", -3, 1.3f, 2, 90, false},       {"TurnFlat", -1, 2.3f, 2, 0, false},
    {"TurnFlat", -1, 2.3f, 6, 180, false},    {"TurnFlat", 1, 2.3f, 6, 270, false},
    {"TurnFlat", 1, 2.3f, 2, 270, false},     {"TurnFlat", 3, 2.3f, 2, 270, false},
    {"TurnFlat", 3, 2.3f, 0, 0, false},       {"Hill2m", 1, 0.3f, 0, 0, false},
    {"StraightFlat", -1, 0.3f, 0, 90, false}, {"TurnFlat", -3, 0.3f, 0, 270, false},
    {"TurnFlat", -3, 0.3f, -2, 90, false},    {"TurnFlat", -1, 0.3f, -2, 270, false},
    {"TurnFlat", -1, 0.3f, -4, 90, false},    {"Hill2m", 1, 0.3f, -4, 90, true},
    {"StraightFlat", 3, 2.3f, -4, 90, false}, {"TurnFlat", 5, 2.3f, -4, 0, false},
    {"Hill1m", 5, 0.3f, -2, 90, false},       {"Hill1m", 5, 0.3f, 0, 180, false},
    {"StraightFlat", 3, 0.3f, -2, 90, false}, {"TurnFlat", 1, 0.3f, -2, 90, false},
    {"TurnFlat", -5, 0.3f, 0, 90, false},
};
// Kind, x, z and yaw again, 14 items in all: 8 trees, 4 rocks and 2 tunnels, as row 3 counts them.
// Both tunnels stand on track squares, over the straight piece 18 at x -1, z 0 and the corner
// piece 20 at x -3, z -2.
const WholeItem MEDIUM_3_ITEMS[] = {
    {"Rock01", 2.94f, 2.77f, 0},
    {"Rock02", -3.58f, 2.68f, 0},
    {"TunnelStraightHorizontal", -1, 0, 0},
    {"TurnTunnel03", -3, -2, 0},
    {"Tree01", -5.59f, 0.52f, 0},
    {"Tree02", 3.61f, -0.68f, 0},
    {"Tree03", 0.31f, -1.33f, 0},
    {"Tree01", -3.37f, 0.64f, 68.51f},
    {"Tree02", 0.12f, 2.22f, 0},
    {"Tree03", -3.56f, -3.59f, 278.95f},
    {"Tree02", -4.75f, -2.46f, 0},
    {"Tree01", 2.06f, -2.19f, 345.31f},
    {"Rock01", -1.96f, 5, 0},
    {"Rock02", 3.97f, -3.22f, 0},
};

// Each row goes with the depot that CycleDepot gives for its number. The medium table has no
// exception of its own, so the function is called directly.
TEST(PiratesMediumLevelsTest, EveryRowHoldsForItsRecord) {
    for (const PiratesRow& row : MEDIUM_ROWS) {
        // Without this a level in the set would be compared with a row that expects pieces, 34 of
        // them for level 7, while its record has none. The same guard stands in the two tests
        // below, and all three must read the same set.
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        piratesboard::ExpectRow(GameLevelsPirates::GetLevelDataPiratesMedium(row.level), row,
                                CycleDepot(row.level));
    }
}

// MEDIUM_RULES sets lowestStart to 0.29, a hundredth under 0.3, which is the lowest height in each
// medium row, so no row here goes as low as the -2.7 found in the hard table.
TEST(PiratesMediumLevelsTest, EveryRecordKeepsTheBoardRules) {
    for (const PiratesRow& row : MEDIUM_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        piratesboard::ExpectBoardRules(GameLevelsPirates::GetLevelDataPiratesMedium(row.level), row,
                                       CycleDepot(row.level), MEDIUM_RULES);
    }
}

// No depot is passed, just the row and the table's limits. Levels still in the set have no track
// to search and are left out by the guard.
TEST(PiratesMediumLevelsTest, EveryLevelIsProvedByTheExactSearch) {
    for (const PiratesRow& row : MEDIUM_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        piratesboard::ExpectProved(GameLevelsPirates::GetLevelDataPiratesMedium(row.level), row,
                                   MEDIUM_RULES);
    }
}

// Pieces and items are compared by ExpectWhole, while the move count and depot are not in the
// arrays and need checks of their own. The counts 34 and 25 also stand in rows 1 and 3, so a new
// value must be written in both places.
TEST(PiratesMediumLevelsTest, LevelsGivenWholeAreWhole) {
    const GameLevelData first = GameLevelsPirates::GetLevelDataPiratesMedium(1);
    EXPECT_EQ(first.movesForThreeStars, 34);
    EXPECT_EQ(first.depotCoordinates, engine::Vector3(5, -0.2f, 0));
    EXPECT_EQ(first.depotRotation, 0.0f);
    ExpectWhole(first, MEDIUM_1_PIECES, MEDIUM_1_ITEMS);
    const GameLevelData third = GameLevelsPirates::GetLevelDataPiratesMedium(3);
    EXPECT_EQ(third.movesForThreeStars, 25);
    // The depot has the x and z of the level's first piece, here 5 and 2, and lies half a unit
    // under its height of 0.3. Moving the start of the circuit therefore means changing this line
    // and piece 0 together.
    EXPECT_EQ(third.depotCoordinates, engine::Vector3(5, -0.2f, 2));
    EXPECT_EQ(third.depotRotation, 0.0f);
    ExpectWhole(third, MEDIUM_3_PIECES, MEDIUM_3_ITEMS);
}

// Row 7 gives the spares as 26 and 33 out of 34 pieces, so the circuit is 0 to 25 and 27 to 32,
// still 32 pieces. In the other rows that have spares, these form one run at the end of the list.
// Code that took the first spare as the end of the circuit would lose six pieces here.
TEST(PiratesMediumLevelsTest, LevelSevenListsASpareAmongTheCircuit) {
    // GTEST_SKIP leaves the test and reports it as skipped instead of passed, so the pending level
    // stays visible in the results. The check starts to run by itself when 7 is taken out of the
    // set.
    if (NOT_YET_DESIGNED.count(7))
        GTEST_SKIP() << "level 7 is not designed yet";
    const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(7);
    // Has to be an ASSERT: it ends the test when there is no element 26, whereas an EXPECT would
    // record the failure and go on to read past the end. The coordinates are read at the same
    // index, which relies on the two lists running in parallel.
    ASSERT_GT(r.trackType.size(), 26u);
    EXPECT_EQ(r.trackType[26], "StraightFlat");
    EXPECT_EQ(r.trackCoordinates[26], engine::Vector3(-5, 1.3f, 2));
}

TEST(PiratesMediumLevelsTest, LevelTenListsOneTreeTwice) {
    const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(10);
    // The repeated entry is part of the expected data: removing one copy as a duplicate gives 1
    // and fails. Place and yaw are both passed because the kind alone would not single out this
    // tree.
    EXPECT_EQ(piratesboard::TimesListed(r, "Tree03", engine::Vector3(-3.85f, 0, 2.44f), 0.0f), 2);
}

TEST(PiratesMediumLevelsTest, NumbersWithoutALevelGiveOnlyTheWorld) {
    // 0 and 25 are the nearest numbers outside 1 to 24, and the two extremes catch arithmetic done
    // on the number before its range is checked. The levels in NOT_YET_DESIGNED are left out, as
    // they have their own test at the top.
    for (int level : {0, -1, 25, 99, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevelsPirates::GetLevelDataPiratesMedium(level),
                                     "PiratesBay");
    }
}

TEST(PiratesMediumLevelsTest, EachCallGivesARecordOfItsOwn) {
    // Takes the function so that the helper can call it for itself. The level chosen has to be a
    // designed one, since a level without track would leave little to compare; 5 is not in the
    // set.
    piratesboard::ExpectRecordOfItsOwn(GameLevelsPirates::GetLevelDataPiratesMedium, 5);
}

}  // namespace
}  // namespace loopvard
