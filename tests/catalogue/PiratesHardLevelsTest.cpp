/*
 * Checks the records that GetLevelDataPiratesHard returns for levels 1 to 24 against expectations
 * kept here. HARD_ROWS holds one summary row per level, and three tests walk it, handing a newly
 * fetched record and its row to the piratesboard helpers, together with the depot from DepotOf,
 * the limits in HARD_RULES, or both. Levels 1 and 2 are also written out piece by piece and item
 * by item, so a change to either must be made in its row and in its arrays. The other tests cover
 * repeated scenery, rock counts, numbers outside the table and records shared between calls. No
 * test needs another to run first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "LevelRules.h"
#include "PiratesRowChecks.h"
#include "WholeRecord.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {
namespace {

using piratesboard::CycleDepot;
using piratesboard::DepotSetUp;
using piratesboard::PiratesRow;
using piratesboard::TableRules;

using levelrules::ExpectWhole;
using levelrules::WholeItem;
using levelrules::WholePiece;

// Where the hard table's rules stand apart from the medium table's.
const TableRules HARD_RULES = {.lowestStart = -2.71f,
                               .upperListedFirst = false,
                               .roomLow = 4,
                               .roomHigh = 13,
                               .inPlaceLow = 8,
                               .inPlaceHigh = 22};

// Row 1 read beside HARD_1_PIECES and HARD_1_ITEMS shows the layout. 45 is movesForThreeStars, 31
// the number of pieces and {30} the index of the spare off the circuit. The six counts are
// StraightFlat, TurnFlat, then Hill1m to Hill4m, and 4+16+7+3+0+1 gives 31 again. Next come the
// distinct heights, then 10 trees, 4 rocks and 1 tunnel. The entry starting 9, -1, 0 says that
// piece 9, a Hill1m, lies over another piece at x -1, z 0, at heights 1.3 and 0.3. The entry
// starting 14 repeats the piece whose flag is true.
const PiratesRow HARD_ROWS[] = {
    {1,
     45,
     34,
     31,
     {30},
     {4, 16, 7, 3, 0, 1},
     {0.3f, 1.3f, 2.3f, 4.3f},
     10,
     4,
     1,
     {{9, -1, 0, "Hill1m", 1.3f, 0.3f}},
     {{14, "TurnFlat", {-5, 0.3f, -4}, 90}},
     1},
    {2,
     37,
     27,
     33,
     {32},
     {9, 16, 5, 2, 0, 1},
     {-1.7f, 0.3f, 1.3f, 2.3f, 3.3f},
     10,
     4,
     2,
     {{3, 3, 0, "Hill2m", 2.3f, 1.3f},
      {5, 3, 2, "Hill1m", 2.3f, 1.3f},
      {8, 1, 4, "StraightFlat", 0.3f, -1.7f},
      {10, -1, 4, "Hill1m", 1.3f, 0.3f}},
     {{25, "TurnFlat", {-1, 1.3f, 0}, 270}},
     1},
    {3,
     45,
     33,
     32,
     {26, 27, 28, 29, 30, 31},
     {8, 13, 7, 2, 0, 2},
     {-1.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     13,
     4,
     2,
     {{15, -1, -2, "Hill1m", 0.3f, -1.7f}, {21, -1, 0, "Hill1m", 0.3f, -1.7f}},
     {},
     2},
    {4,
     40,
     32,
     35,
     {30, 31, 32, 33, 34},
     {7, 15, 6, 5, 1, 1},
     {-1.7f, 0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     8,
     4,
     6,
     {{4, 1, 2, "Hill1m", 0.3f, -1.7f},
      {14, -3, 0, "Hill1m", 1.3f, 0.3f},
      {31, 3, -2, "StraightFlat", 1.3f, 0.3f, true}},
     {{12, "Hill2m", {-5, 2.3f, 2}, 0}},
     1},
    {5,
     43,
     33,
     33,
     {32},
     {11, 15, 6, 0, 0, 1},
     {-2.7f, -0.7f, 0.3f, 1.3f, 2.3f},
     10,
     3,
     2,
     {{4, 3, 0, "Hill1m", 0.3f, -2.7f},
      {8, 1, 4, "Hill1m", 1.3f, 0.3f},
      {10, -1, 4, "StraightFlat", 0.3f, -0.7f},
      {20, 1, 0, "Hill1m", 0.3f, -0.7f}},
     {},
     1},
    {6,
     40,
     27,
     33,
     {28, 29, 30, 31, 32},
     {9, 15, 3, 4, 1, 1},
     {-1.7f, 0.3f, 1.3f, 2.3f},
     9,
     4,
     6,
     {{4, -1, 2, "Hill2m", 1.3f, 0.3f}, {11, 3, 2, "Hill1m", 0.3f, -1.7f}},
     {{24, "Hill2m", {-5, 0.3f, 2}, 180}},
     1},
    {7,
     42,
     32,
     34,
     {32, 33},
     {9, 14, 6, 3, 0, 2},
     {-0.7f, 0.3f, 1.3f, 2.3f, 3.3f},
     10,
     4,
     2,
     {{4, 1, 4, "Hill1m", 0.3f, -0.7f},
      {6, -1, 4, "StraightFlat", 0.3f, -0.7f},
      {10, -3, 0, "StraightFlat", 1.3f, 0.3f},
      {14, -1, 0, "Hill1m", 0.3f, -0.7f}},
     {},
     1},
    {8,
     40,
     31,
     34,
     {32, 33},
     {9, 18, 4, 1, 0, 2},
     {-0.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     10,
     4,
     5,
     {{11, -1, 0, "Hill1m", 1.3f, 0.3f},
      {17, -1, 2, "Hill1m", 1.3f, 0.3f},
      {19, 1, 2, "StraightFlat", 0.3f, -0.7f}},
     {{11, "Hill1m", {-1, 1.3f, 0}, 270}, {17, "Hill1m", {-1, 1.3f, 2}, 90}},
     1},
    {9,
     53,
     43,
     33,
     {30, 31, 32},
     {9, 15, 2, 7, 0, 0},
     {-1.7f, 0.3f, 1.3f, 2.3f},
     10,
     4,
     5,
     {{4, 3, 2, "StraightFlat", 0.3f, -1.7f},
      {7, 1, 4, "Hill2m", 0.3f, -1.7f},
      {9, -1, 4, "Hill2m", 0.3f, -1.7f}},
     {{13, "Hill2m", {-5, 1.3f, 2}, 180}},
     1},
    {10,
     62,
     51,
     31,
     {28, 29, 30},
     {11, 11, 7, 1, 0, 1},
     {-1.7f, -0.7f, 0.3f, 1.3f, 4.3f},
     12,
     4,
     1,
     {{6, -1, -2, "StraightFlat", 0.3f, -1.7f},
      {12, -1, 0, "Hill1m", 0.3f, -1.7f},
      {20, -1, 2, "Hill1m", 0.3f, -0.7f}},
     {},
     1},
    {11,
     37,
     27,
     33,
     {32},
     {10, 13, 6, 3, 0, 1},
     {-2.7f, -1.7f, 0.3f, 1.3f, 2.3f, 3.3f},
     9,
     4,
     5,
     {{7, 1, 0, "StraightFlat", 0.3f, -2.7f},
      {15, -1, 0, "StraightFlat", 0.3f, -1.7f},
      {21, -3, 0, "StraightFlat", 0.3f, -1.7f}},
     {{13, "Hill1m", {-1, 2.3f, 4}, 180}, {18, "TurnFlat", {-1, 0.3f, -4}, 0}},
     1},
    {12,
     26,
     22,
     32,
     {28, 29, 30, 31},
     {4, 22, 0, 6, 0, 0},
     {0.3f, 2.3f, 4.3f},
     11,
     4,
     5,
     {{28, -3, 0, "StraightFlat", 2.3f, 0.3f, true}},
     {{5, "Hill2m", {-1, 2.3f, -2}, 180}, {9, "Hill2m", {-5, 0.3f, -2}, 180}},
     1},
    {13,
     36,
     30,
     33,
     {28, 29, 30, 31, 32},
     {11, 13, 6, 2, 0, 1},
     {-1.7f, -0.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     10,
     4,
     2,
     {{7, 1, 4, "Hill1m", 0.3f, -1.7f},
      {11, -1, 4, "Hill1m", 0.3f, -0.7f},
      {15, -3, 0, "Hill1m", 0.3f, -0.7f}},
     {},
     1},
    {14,
     38,
     30,
     31,
     {28, 29, 30},
     {5, 20, 0, 5, 0, 1},
     {-1.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     13,
     4,
     5,
     {{17, -1, 2, "StraightFlat", 0.3f, -1.7f}},
     {{7, "Hill4m", {-1, 0.3f, 0}, 180}},
     1},
    {15,
     38,
     30,
     34,
     {32, 33},
     {10, 13, 5, 2, 3, 1},
     {-0.7f, 0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     10,
     4,
     2,
     {{4, 1, 4, "Hill2m", 0.3f, -0.7f},
      {6, -1, 4, "StraightFlat", 3.3f, 2.3f},
      {18, 3, -2, "Hill1m", 1.3f, 0.3f}},
     {{12, "Hill2m", {-5, 0.3f, -2}, 180}, {14, "Hill1m", {-3, 1.3f, -4}, 270}},
     1},
    {16,
     55,
     43,
     33,
     {32},
     {7, 17, 4, 2, 0, 3},
     {-2.7f, -0.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     8,
     4,
     9,
     {{6, -1, 0, "Hill1m", 0.3f, -2.7f}, {17, -1, 2, "StraightFlat", 0.3f, -0.7f}},
     {},
     1},
    {17,
     40,
     32,
     32,
     {28, 29, 30, 31},
     {9, 16, 5, 0, 2, 0},
     {-0.7f, 0.3f, 1.3f, 4.3f},
     10,
     4,
     4,
     {{14, -1, 0, "StraightFlat", 1.3f, 0.3f}, {16, -1, 2, "Hill1m", 0.3f, -0.7f}},
     {{22, "StraightFlat", {-3, 0.3f, 2}, 90}},
     1},
    {18,
     48,
     38,
     33,
     {32},
     {7, 17, 4, 4, 0, 1},
     {-2.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     10,
     4,
     4,
     {{6, 1, 0, "StraightFlat", 0.3f, -2.7f},
      {8, -1, 0, "StraightFlat", 0.3f, -2.7f},
      {11, -3, 2, "Hill2m", 1.3f, 0.3f}},
     {{28, "Hill1m", {-5, 0.3f, -2}, 180}},
     2},
    {19,
     42,
     34,
     35,
     {32, 33, 34},
     {8, 15, 10, 1, 0, 1},
     {-1.7f, -0.7f, 0.3f, 1.3f, 2.3f, 4.3f},
     12,
     5,
     4,
     {{8, -1, 4, "Hill1m", 0.3f, -1.7f},
      {12, 1, 4, "Hill1m", 0.3f, -1.7f},
      {17, 3, -2, "Hill1m", 1.3f, 0.3f},
      {21, 1, -2, "Hill1m", 0.3f, -0.7f}},
     {{28, "Hill1m", {-3, 0.3f, -2}, 90}},
     1},
    {20,
     23,
     19,
     31,
     {30},
     {2, 14, 10, 3, 1, 1},
     {0.3f, 1.3f, 2.3f, 4.3f},
     11,
     4,
     3,
     {},
     {{2, "Hill2m", {-1, 2.3f, -4}, 270},
      {5, "Hill1m", {-5, 1.3f, -2}, 180},
      {6, "Hill1m", {-5, 1.3f, 0}, 0},
      {8, "TurnFlat", {-5, 1.3f, 4}, 180},
      {14, "Hill1m", {3, 1.3f, 4}, 270},
      {17, "Hill1m", {3, 0.3f, 2}, 90}},
     1},
    {21,
     45,
     34,
     34,
     {32, 33},
     {10, 15, 2, 6, 0, 1},
     {-1.7f, -0.7f, 0.3f, 1.3f, 2.3f},
     14,
     4,
     3,
     {{5, -1, -2, "Hill2m", 0.3f, -1.7f},
      {21, -1, 2, "Hill2m", 0.3f, -0.7f},
      {27, -1, 0, "StraightFlat", 0.3f, -1.7f}},
     {},
     2},
    {22,
     100,
     23,
     32,
     {30, 31},
     {6, 15, 4, 4, 2, 1},
     {-1.7f, 0.3f, 1.3f, 2.3f, 3.3f, 4.3f},
     12,
     4,
     6,
     {{10, 3, 0, "Hill1m", 2.3f, 1.3f}, {19, -3, 2, "Hill1m", 0.3f, -1.7f}},
     {{14, "Hill2m", {1, 0.3f, 4}, 0}},
     1},
    {23,
     42,
     35,
     34,
     {28, 29, 30, 31, 32, 33},
     {8, 17, 5, 3, 0, 1},
     {-2.7f, -1.7f, -0.7f, 0.3f, 1.3f, 2.3f},
     10,
     4,
     7,
     {{3, 1, 2, "Hill1m", 0.3f, -2.7f},
      {6, -1, 0, "Hill1m", 0.3f, -1.7f},
      {10, -3, 0, "StraightFlat", 1.3f, -0.7f}},
     {},
     1},
    {24,
     48,
     40,
     34,
     {30, 31, 32, 33},
     {6, 18, 6, 4, 0, 0},
     {0.3f, 1.3f, 2.3f},
     13,
     4,
     3,
     {{12, 1, 4, "Hill1m", 2.3f, 1.3f}, {16, -1, 4, "Hill1m", 2.3f, 1.3f}},
     {{3, "Hill2m", {-5, 2.3f, -2}, 0}, {8, "TurnFlat", {5, 0.3f, 4}, 270}},
     1},
};

// Starts from the depot that CycleDepot gives for the number and changes a local copy for level
// 11. The exception belongs here and not in CycleDepot, because the medium tests call that
// function directly and their own level 11 would change with it. Both tests that check the depot
// must go through this function, or level 11 would be held to the wrong yaw.
DepotSetUp DepotOf(int level) {
    DepotSetUp depot = CycleDepot(level);
    if (level == 11)
        depot.stationYaw = 0;  // the one hard level whose station faces the other way
    return depot;
}

// Each entry is kind, x, height, z, yaw and flag, in the record's order, since the row's indexes
// count from this list. Neighbouring squares are 2 apart, and x and z trace a closed loop, with
// one twist: a piece lying under another is listed right after it. Piece 10 lies under piece 9 at
// x -1, z 0, but the loop reaches it after piece 17 at z -2 and goes on to piece 18 at z 2. Piece
// 29 leads back to piece 0, and piece 30 is the spare.
const WholePiece HARD_1_PIECES[] = {
    {"StraightFlat", 5, 0.3f, 0, 0, false},  {"Hill4m", 5, 0.3f, -2, 180, false},
    {"TurnFlat", 5, 4.3f, -4, 0, false},     {"Hill2m", 3, 2.3f, -4, 90, false},
    {"TurnFlat", 1, 1.3f, -4, 0, false},     {"TurnFlat", 1, 1.3f, -2, 180, false},
    {"TurnFlat", 3, 1.3f, -2, 0, false},     {"TurnFlat", 3, 1.3f, 0, 0, false},
    {"Hill1m", 1, 1.3f, 0, 270, false},      {"Hill1m", -1, 1.3f, 0, 90, false},
    {"StraightFlat", -1, 0.3f, 0, 0, false}, {"Hill1m", -3, 1.3f, 0, 270, false},
    {"TurnFlat", -5, 2.3f, 0, 90, false},    {"Hill1m", -5, 0.3f, -2, 0, false},
    {"TurnFlat", -5, 0.3f, -4, 90, true},    {"Hill1m", -3, 0.3f, -4, 0, false},
    {"TurnFlat", -1, 1.3f, -4, 90, false},   {"StraightFlat", -1, 0.3f, -2, 0, false},
    {"TurnFlat", -1, 0.3f, 2, 0, false},     {"Hill2m", -3, 0.3f, 2, 270, false},
    {"TurnFlat", -5, 2.3f, 2, 180, false},   {"TurnFlat", -5, 2.3f, 4, 180, false},
    {"Hill2m", -3, 0.3f, 4, 270, false},     {"StraightFlat", -1, 0.3f, 4, 0, false},
    {"TurnFlat", 1, 1.3f, 4, 180, false},    {"TurnFlat", 1, 1.3f, 2, 90, false},
    {"TurnFlat", 3, 1.3f, 2, 0, false},      {"TurnFlat", 3, 1.3f, 4, 270, false},
    {"TurnFlat", 5, 1.3f, 4, 270, false},    {"Hill1m", 5, 0.3f, 2, 0, false},
    {"Hill1m", -3, 0.3f, -2, 180, false},
};
// Entries are kind, x, z and yaw, with no height. The 15 items are the 10 trees, 4 rocks and 1
// tunnel of row 1, so adding or removing one here also means changing a count there. TurnTunnel03
// shares the square of piece 14, at x -5, z -4, and has to move if that corner moves.
const WholeItem HARD_1_ITEMS[] = {
    {"Rock01", -2.51f, 0.81f, 0},        {"Rock02", 0.03f, -2.84f, 0},
    {"Tree01", -5.66f, 0.75f, 0},        {"Tree02", -3.68f, -1.68f, 0},
    {"Tree03", 0.09f, 2.54f, 0},         {"TurnTunnel03", -5, -4, 0},
    {"Tree01", 1.67f, 4.46f, 324.66f},   {"Tree02", 0.93f, -1.14f, 71.74f},
    {"Tree03", -2.6f, 2.87f, 84.37f},    {"Tree01", 3.67f, -2.54f, 324.66f},
    {"Tree02", -1.2f, 5.24f, 71.74f},    {"Tree03", 3.15f, 1.04f, 84.37f},
    {"Tree01", -2.26f, -2.36f, 324.66f}, {"Rock01", 4.1f, 2.4f, 0},
    {"Rock02", -0.54f, -4.55f, 0},
};
// Four squares are crossed twice: pieces 3 and 4, 5 and 6, 8 and 9, and 10 and 11 share a square,
// the higher one first. These are the four stacked entries of row 2, which name indexes 3, 5, 8
// and 10. Inserting a piece earlier in the list shifts all of those, as well as the flagged piece
// 25 and the spare 32. The loop has 32 pieces, an even number, as any closed path on a square grid
// must.
const WholePiece HARD_2_PIECES[] = {
    {"StraightFlat", 1, 0.3f, -4, 270, false},  {"TurnFlat", 3, 0.3f, -4, 0, false},
    {"Hill4m", 3, 0.3f, -2, 0, false},          {"Hill2m", 3, 2.3f, 0, 180, false},
    {"StraightFlat", 3, 1.3f, 0, 90, false},    {"Hill1m", 3, 2.3f, 2, 0, false},
    {"StraightFlat", 3, 1.3f, 2, 90, false},    {"TurnFlat", 3, 3.3f, 4, 270, false},
    {"StraightFlat", 1, 0.3f, 4, 0, false},     {"StraightFlat", 1, -1.7f, 4, 270, false},
    {"Hill1m", -1, 1.3f, 4, 0, false},          {"StraightFlat", -1, 0.3f, 4, 270, false},
    {"Hill1m", -3, 1.3f, 4, 180, false},        {"TurnFlat", -5, 2.3f, 4, 180, false},
    {"TurnFlat", -5, 0.3f, 2, 180, false},      {"Hill2m", -3, 0.3f, 2, 0, false},
    {"TurnFlat", -1, 1.3f, 2, 0, false},        {"TurnFlat", -1, 0.3f, 6, 180, false},
    {"TurnFlat", 1, 0.3f, 6, 270, false},       {"TurnFlat", 1, 1.3f, 2, 90, false},
    {"TurnFlat", 5, 1.3f, 2, 270, false},       {"TurnFlat", 5, 1.3f, 0, 0, false},
    {"TurnFlat", 1, 1.3f, 0, 180, false},       {"TurnFlat", 1, 1.3f, -2, 0, false},
    {"TurnFlat", -1, 1.3f, -2, 90, false},      {"TurnFlat", -1, 1.3f, 0, 270, true},
    {"Hill1m", -3, 0.3f, 0, 180, false},        {"TurnFlat", -5, 0.3f, 0, 90, false},
    {"StraightFlat", -5, 0.3f, -2, 270, false}, {"TurnFlat", -5, 0.3f, -4, 90, false},
    {"StraightFlat", -3, 0.3f, -4, 0, false},   {"StraightFlat", -1, 0.3f, -4, 90, false},
    {"Hill1m", -3, 0.3f, -2, 0, false},
};
// Here the counts are 10 trees, 4 rocks and 2 tunnels, 16 items in all, as in row 2. A tunnel may
// stand on a square or between two: the one at x -2 lies midway between pieces 30 and 31, at x -3
// and -1, while the one at x -5, z -2 is on piece 28.
const WholeItem HARD_2_ITEMS[] = {
    {"Tree01", 4.67f, 3.65f, 329.47f},
    {"Tree02", 4.49f, -1.41f, 0},
    {"Tree03", 0.03f, 2.9f, 0},
    {"TunnelStraightHorizontal", -2, -4, 0},
    {"TunnelVerticalContainer", -5, -2, 0},
    {"Tree01", -0.3f, 0, 329.47f},
    {"Tree02", -5.48f, 0.89f, 0},
    {"Tree03", -2.81f, 3.02f, 79.86f},
    {"Tree01", -3.08f, -1.47f, 329.47f},
    {"Tree02", 5.18f, -3.66f, 0},
    {"Tree03", -2.45f, 1.01f, 79.86f},
    {"Tree02", 1.56f, 0.89f, 57.65f},
    {"Rock01", -2.1f, 4.91f, 0},
    {"Rock02", -3.59f, -3.17f, 0},
    {"Rock01", -1.41f, -2.51f, 0},
    {"Rock02", 2.04f, -1.91f, 0},
};

// Some pieces appear twice in one row. In level 8, pieces 11 and 17 are both the upper part of a
// stack and flagged, so moving either one means correcting two entries. The spare indexes of a
// hard row run up to the last piece, as in level 3, where 26 to 31 close a list of 32 and leave a
// circuit of 26.
TEST(PiratesHardLevelsTest, EveryRowHoldsForItsRecord) {
    for (const PiratesRow& row : HARD_ROWS) {
        // The trace adds the level number to failures raised inside the helper, which would
        // otherwise point at shared helper code. A fatal failure in a helper returns from the
        // helper alone, so the loop still reaches the later levels.
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        piratesboard::ExpectRow(GameLevelsPirates::GetLevelDataPiratesHard(row.level), row,
                                DepotOf(row.level));
    }
}

// The lowestStart passed in HARD_RULES, -2.71, lies a hundredth under -2.7, the lowest height in
// the table, which rows 5, 11, 16, 18 and 23 list.
TEST(PiratesHardLevelsTest, EveryRecordKeepsTheBoardRules) {
    for (const PiratesRow& row : HARD_ROWS) {
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        piratesboard::ExpectBoardRules(GameLevelsPirates::GetLevelDataPiratesHard(row.level), row,
                                       DepotOf(row.level), HARD_RULES);
    }
}

// The row and HARD_RULES go in without a depot, so the special case for level 11 in DepotOf has no
// part in this check.
TEST(PiratesHardLevelsTest, EveryLevelIsProvedByTheExactSearch) {
    for (const PiratesRow& row : HARD_ROWS) {
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        piratesboard::ExpectProved(GameLevelsPirates::GetLevelDataPiratesHard(row.level), row,
                                   HARD_RULES);
    }
}

// The arrays carry neither the move count nor the depot, so those are compared one by one before
// ExpectWhole takes the pieces and items. The move counts 45 and 37 repeat the second value of
// rows 1 and 2.
TEST(PiratesHardLevelsTest, LevelsGivenWholeAreWhole) {
    const GameLevelData first = GameLevelsPirates::GetLevelDataPiratesHard(1);
    EXPECT_EQ(first.movesForThreeStars, 45);
    // The depot shares x and z with piece 0 and sits half a unit below it, -0.2 against 0.3. Level
    // 2 keeps the same relation at x 1, z -4, so the depot and the first piece have to move
    // together.
    EXPECT_EQ(first.depotCoordinates, engine::Vector3(5, -0.2f, 0));
    EXPECT_EQ(first.depotRotation, 0.0f);
    ExpectWhole(first, HARD_1_PIECES, HARD_1_ITEMS);
    const GameLevelData second = GameLevelsPirates::GetLevelDataPiratesHard(2);
    EXPECT_EQ(second.movesForThreeStars, 37);
    EXPECT_EQ(second.depotCoordinates, engine::Vector3(1, -0.2f, -4));
    EXPECT_EQ(second.depotRotation, 90.0f);
    ExpectWhole(second, HARD_2_PIECES, HARD_2_ITEMS);
}

// Levels 14 and 15 list one scenery row twice.
TEST(PiratesHardLevelsTest, TwoLevelsListOneItemTwice) {
    // Holds what TimesListed needs to find one scenery entry: kind, place and yaw must describe
    // the same item, as each level has several of a kind.
    struct Twice {
        int level;
        const char* kind;
        engine::Vector3 at;
        float yaw;
    };
    const Twice cases[] = {{14, "Tree03", {0.92f, 0, 3.16f}, 308.89f},
                           {15, "Rock02", {1.36f, 0, 0.49f}, 0}};
    for (const Twice& c : cases) {
        SCOPED_TRACE(testing::Message() << "hard " << c.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesHard(c.level);
        // Exactly 2 is expected, so dropping the repeat fails just as a third copy would. For
        // level 15 the two entries are all the Rock02 it has, since the rock test below expects
        // two there.
        EXPECT_EQ(piratesboard::TimesListed(r, c.kind, c.at, c.yaw), 2);
    }
}

// Walks the numbers 1 to 24 directly instead of HARD_ROWS, and splits by kind what the rows hold
// as one total: 2+1 is the 3 in row 5, 2+3 the 5 in row 19, and 2+2 the 4 in the other rows.
TEST(PiratesHardLevelsTest, RocksAreTwoOfEachKindButInTwoLevels) {
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE(testing::Message() << "hard " << level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesHard(level);
        const auto items = [&](const char* kind) {
            return std::count(r.natureType.begin(), r.natureType.end(), kind);
        };
        const std::pair<long, long> rocks{items("Rock01"), items("Rock02")};
        // The L suffixes make each branch a pair of long, the type being compared. Both parts of
        // the conditional must agree on a type, so a new exception needs the same suffixes.
        const std::pair<long, long> expected = level == 5    ? std::pair{2L, 1L}
                                               : level == 19 ? std::pair{2L, 3L}
                                                             : std::pair{2L, 2L};
        EXPECT_EQ(rocks, expected);
    }
}

TEST(PiratesHardLevelsTest, NumbersWithoutALevelGiveOnlyTheWorld) {
    // 0 and 25 sit just outside the valid range of 1 to 24. INT_MIN and INT_MAX catch a lookup
    // that does arithmetic on the number before checking it, since INT_MIN - 1 already overflows.
    for (int level : {0, -1, 25, 99, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevelsPirates::GetLevelDataPiratesHard(level),
                                     "PiratesBay");
    }
}

TEST(PiratesHardLevelsTest, EachCallGivesARecordOfItsOwn) {
    // The function itself is passed, not a record, so that the helper can make its own calls for
    // level 2.
    piratesboard::ExpectRecordOfItsOwn(GameLevelsPirates::GetLevelDataPiratesHard, 2);
}

}  // namespace
}  // namespace loopvard
