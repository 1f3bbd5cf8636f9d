/*
 * Tests the medium Seaside level records that GameLevels::GetLevelDataWorld1Medium returns. One
 * table holds a row of expected figures per level, and two tests walk it: the first compares each
 * record with its row and with the general layout rules, the second runs the circuit search over
 * it. The remaining tests fetch single levels and pin what a row can't hold, such as complete
 * piece lists, locked crossings, tunnel places and repeated trees. Each test fetches its own
 * records, so tests share only constant tables and need no order. Changing a level's data means
 * changing its row and the tests that name it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "LevelRules.h"
#include "SeasideRowChecks.h"
#include "WholeRecord.h"
#include "catalogue/GameLevels.h"

namespace loopvard {
namespace {

using levelrules::ExpectWhole;
using levelrules::SeasideRow;
using levelrules::WholeItem;
using levelrules::WholePiece;

// A row reads: level, move budget, depot x and z, depot turn, station yaw, piece count, counts per
// kind in the order of KINDS, circuit lengths, locked piece indices, crossings, lowest and highest
// piece, scenery count, tunnel count, whether scenery turns are listed, level type. Level 1 has 20
// pieces, and its kind counts 3 + 10 + 4 + 2 + 0 + 1 add up to that. Keep circuit lengths
// ascending, because ExpectProved may take the last one as the longest.
const SeasideRow MEDIUM_ROWS[] = {
    {1,
     100,
     4,
     0,
     0,
     180,
     20,
     {3, 10, 4, 2, 0, 1},
     {20},
     {1, 2, 3, 5, 7, 9, 11, 13, 14, 15, 17, 19},
     0,
     0.3,
     4.3,
     17,
     1,
     true,
     ""},
    {2,
     40,
     -2,
     -4,
     90,
     270,
     22,
     {5, 10, 6, 1, 0, 0},
     {14},
     {1, 4, 5, 11},
     0,
     0.3,
     2.3,
     14,
     1,
     false,
     ""},
    {3,
     36,
     -2,
     -4,
     90,
     90,
     23,
     {6, 10, 2, 4, 0, 1},
     {18},
     {5, 9, 13, 15},
     0,
     0.3,
     3.3,
     20,
     1,
     false,
     ""},
    {4,
     24,
     4,
     2,
     0,
     180,
     23,
     {2, 11, 5, 4, 1, 0},
     {16},
     {9},
     0,
     0.3,
     1.3,
     20,
     1,
     true,
     "LooseCoaster"},
    {5,
     26,
     4,
     -2,
     0,
     0,
     25,
     {5, 10, 4, 4, 1, 1},
     {22},
     {7, 10, 14, 16},
     1,
     0.3,
     2.3,
     17,
     1,
     false,
     ""},
    {6, 42, 4, 0, 0, 0, 24, {7, 12, 4, 0, 0, 1}, {22}, {2, 7, 14}, 0, 0.3, 4.3, 16, 3, false, ""},
    {7, 45, 2, -4, 90, 90, 24, {4, 8, 5, 6, 1, 0}, {22}, {13, 17}, 0, 0.3, 3.3, 18, 2, false, ""},
    {8,
     27,
     4,
     2,
     0,
     0,
     23,
     {3, 11, 4, 4, 1, 0},
     {18},
     {2, 4, 8, 22},
     1,
     0.3,
     4.3,
     19,
     1,
     false,
     ""},
    {9,
     40,
     4,
     -2,
     0,
     0,
     24,
     {7, 11, 2, 2, 1, 1},
     {20},
     {10, 11, 13},
     1,
     0.3,
     2.3,
     18,
     3,
     true,
     "LooseCoaster"},
    {10,
     35,
     0,
     -4,
     90,
     90,
     25,
     {6, 9, 5, 3, 2, 0},
     {22},
     {6, 15, 21},
     0,
     0.3,
     3.3,
     15,
     1,
     false,
     ""},
    {11,
     45,
     -2,
     -4,
     90,
     90,
     25,
     {4, 11, 6, 1, 2, 1},
     {24},
     {3, 8, 17},
     0,
     0.3,
     4.3,
     17,
     0,
     false,
     ""},
    {12, 45, 4, 0, 0, 0, 26, {4, 12, 5, 3, 1, 1}, {14, 22}, {8, 18}, 1, 0.3, 2.3, 15, 2, false, ""},
    {13, 40, 4, 2, 0, 180, 24, {3, 12, 4, 4, 0, 1}, {22}, {9, 14}, 0, 0.3, 2.3, 20, 1, false, ""},
    {14,
     45,
     4,
     2,
     0,
     180,
     27,
     {4, 12, 5, 4, 1, 1},
     {24},
     {4, 7, 14},
     3,
     0.3,
     2.3,
     17,
     1,
     false,
     ""},
    {15, 32, 4, 0, 0, 0, 24, {7, 9, 6, 1, 0, 1}, {20}, {15}, 2, 0.3, 2.3, 19, 0, false, ""},
    {16, 30, 2, -4, 90, 90, 24, {6, 10, 5, 2, 1, 0}, {20}, {6, 22}, 0, 0.3, 2.3, 16, 1, false, ""},
    {17, 35, 2, -4, 90, 90, 25, {3, 9, 7, 4, 1, 1}, {22}, {15, 17}, 0, 0.3, 2.3, 20, 0, false, ""},
    {18,
     45,
     4,
     0,
     0,
     180,
     26,
     {5, 13, 5, 1, 1, 1},
     {22},
     {},
     2,
     0.3,
     3.3,
     16,
     2,
     true,
     "LooseCoaster"},
    {19, 35, 0, -4, 90, 90, 27, {7, 11, 6, 2, 0, 1}, {20}, {25}, 2, 0.3, 4.3, 20, 3, false, ""},
    {20, 42, 4, 2, 0, 180, 25, {3, 14, 2, 5, 0, 1}, {22}, {5}, 0, 0.3, 4.3, 18, 1, false, ""},
    {21,
     45,
     0,
     -4,
     90,
     90,
     25,
     {6, 9, 5, 3, 2, 0},
     {22},
     {5, 10, 15},
     0,
     0.3,
     4.3,
     15,
     0,
     false,
     ""},
    {22, 42, 4, 2, 0, 0, 25, {3, 10, 4, 5, 1, 2}, {22}, {16, 18}, 0, 0.3, 2.3, 16, 0, false, ""},
    {23, 36, 4, 2, 0, 0, 26, {10, 11, 1, 1, 2, 1}, {20}, {}, 2, 0.3, 4.3, 19, 0, false, ""},
    {24, 42, 4, -2, 0, 0, 26, {5, 14, 0, 6, 0, 1}, {24}, {23}, 1, 0.3, 4.3, 16, 0, false, ""},
    {25, 32, 4, 0, 0, 0, 22, {3, 12, 3, 2, 1, 1}, {18}, {}, 0, 0.3, 2.3, 18, 1, false, ""},
    {26,
     42,
     2,
     -4,
     90,
     90,
     25,
     {3, 9, 9, 3, 1, 0},
     {22},
     {6, 11, 16},
     0,
     0.3,
     3.3,
     16,
     1,
     false,
     ""},
    {27, 32, 4, -2, 0, 180, 25, {7, 11, 4, 2, 0, 1}, {24}, {}, 1, 0.3, 2.3, 16, 2, false, ""},
    {28, 45, 0, -4, 90, 270, 25, {5, 12, 5, 2, 0, 1}, {24}, {8, 10}, 1, 0.3, 3.3, 16, 2, true, ""},
    {29, 30, 4, 2, 0, 0, 24, {6, 11, 0, 5, 2, 0}, {22}, {10}, 0, 0.3, 3.3, 17, 3, false, ""},
    {30, 35, -2, -4, 90, 90, 24, {5, 13, 4, 1, 0, 1}, {22}, {11}, 0, 0.3, 3.3, 16, 1, false, ""},
    {31, 45, 4, 0, 0, 180, 25, {3, 10, 5, 4, 2, 1}, {24}, {3, 15}, 1, 0.3, 2.3, 16, 3, false, ""},
    {32, 44, 2, -4, 90, 270, 27, {9, 12, 3, 1, 1, 1}, {26}, {}, 3, 0.3, 2.3, 14, 3, false, ""},
    {33, 100, 4, -2, 0, 0, 25, {5, 11, 5, 3, 1, 0}, {22}, {16}, 0, 0.3, 3.3, 18, 2, false, ""},
    {34, 40, 0, -4, 90, 90, 25, {5, 11, 7, 1, 1, 0}, {22}, {}, 2, 0.3, 4.3, 20, 1, false, ""},
    {35, 45, 4, 2, 0, 180, 26, {6, 12, 4, 3, 0, 1}, {26}, {22}, 1, 0.3, 4.3, 15, 2, false, ""},
    {36, 40, -2, -4, 90, 270, 28, {7, 13, 7, 0, 1, 0}, {26}, {15}, 3, 0.3, 3.3, 14, 2, false, ""},
    {37,
     33,
     4,
     0,
     0,
     0,
     25,
     {3, 9, 6, 6, 0, 1},
     {22},
     {5, 8, 11, 15},
     0,
     0.3,
     3.3,
     19,
     1,
     false,
     ""},
    {38, 36, 2, -4, 90, 90, 25, {8, 11, 1, 2, 1, 2}, {22}, {}, 0, 0.3, 4.3, 16, 5, false, ""},
    {39, 42, 4, -2, 0, 180, 25, {4, 12, 2, 3, 3, 1}, {24}, {7, 16}, 0, 0.3, 3.3, 15, 2, false, ""},
    {40,
     40,
     2,
     -4,
     90,
     270,
     25,
     {5, 10, 5, 4, 1, 0},
     {24},
     {14, 15},
     1,
     0.3,
     2.3,
     17,
     1,
     false,
     ""},
    {41, 36, 4, -2, 0, 0, 25, {5, 11, 4, 4, 0, 1}, {24}, {13, 15}, 1, 0.3, 3.3, 15, 2, false, ""},
    {42,
     26,
     0,
     -4,
     90,
     90,
     25,
     {4, 10, 7, 4, 0, 0},
     {22},
     {4, 8, 9, 13, 17},
     0,
     0.3,
     3.3,
     17,
     1,
     false,
     ""},
    {43,
     32,
     4,
     2,
     0,
     180,
     26,
     {5, 11, 6, 3, 0, 1},
     {24},
     {14, 15, 16},
     2,
     0.3,
     3.3,
     16,
     0,
     false,
     ""},
    {44,
     35,
     -2,
     -4,
     90,
     270,
     27,
     {5, 13, 6, 2, 0, 1},
     {18, 26},
     {16, 20, 21},
     2,
     0.3,
     3.3,
     16,
     0,
     false,
     ""},
    {45, 38, 4, 0, 0, 0, 25, {4, 14, 6, 0, 1, 0}, {16, 24}, {8}, 0, 0.3, 4.3, 17, 1, false, ""},
    {46, 100, 2, -4, 90, 90, 27, {7, 12, 5, 2, 1, 0}, {24}, {5}, 2, 0.3, 3.3, 15, 2, false, ""},
    {47, 30, 4, 0, 0, 180, 25, {1, 15, 6, 0, 2, 1}, {24}, {17}, 0, 0.3, 3.3, 17, 1, false, ""},
    {48,
     30,
     -2,
     -4,
     90,
     270,
     25,
     {6, 10, 4, 4, 0, 1},
     {22},
     {13, 15},
     1,
     0.3,
     2.3,
     18,
     0,
     false,
     ""},
    {97, 0, 0, 0, 0, 270, 5, {2, 1, 0, 0, 0, 2}, {}, {0}, 0, 0.3, 4.3, 0, 0, false, "CrashCourse"},
    {98, 1, 4, -2, 0, 0, 26, {5, 14, 0, 6, 0, 1}, {24}, {6, 23}, 1, 0.3, 4.3, 16, 0, false, ""},
    {99,
     30,
     2,
     -4,
     90,
     90,
     22,
     {8, 8, 1, 1, 3, 1},
     {22},
     {11, 15, 21},
     2,
     0.3,
     4.3,
     18,
     0,
     true,
     "LooseCoaster"},
};

// An entry gives kind, x, y, z, yaw and whether the piece is locked. Position in the list matters,
// since lockedTracks refers to pieces by index: the entries marked true sit at 1, 2, 3, 5, 7, 9,
// 11, 13, 14, 15, 17 and 19, which is the locked list of row 1, so the two have to change
// together.
const WholePiece MEDIUM_1_PIECES[] = {
    {"StraightFlat", 4, 0.3, 0, 180, false},  {"Hill4m", 4, 0.3, 2, 0, true},
    {"TurnFlat", 4, 4.3, 4, 270, true},       {"Hill2m", 2, 2.3, 4, 90, true},
    {"StraightFlat", 0, 3.3, 4, 90, false},   {"TurnFlat", -2, 2.3, 4, 180, true},
    {"TurnFlat", -2, 1.3, 2, 0, false},       {"TurnFlat", -4, 2.3, 2, 180, true},
    {"TurnFlat", -4, 2.3, 0, 90, false},      {"Hill2m", -2, 0.3, 0, 270, true},
    {"TurnFlat", 0, 0.3, 0, 180, false},      {"TurnFlat", 0, 0.3, -2, 0, true},
    {"Hill1m", -2, 0.3, -2, 270, false},      {"TurnFlat", -4, 1.3, -2, 180, true},
    {"TurnFlat", -4, 1.3, -4, 90, true},      {"Hill1m", -2, 0.3, -4, 270, true},
    {"StraightFlat", 0, 1.3, -4, 270, false}, {"Hill1m", 2, 0.3, -4, 90, true},
    {"TurnFlat", 4, 1.3, -4, 0, false},       {"Hill1m", 4, 0.3, -2, 180, true},
};
// An entry starts with kind, x and z. The tunnel at x -0.1, z -1.98 rounds to the cell at 0, -2,
// where piece 11 is a TurnFlat, as ExpectSeasideRules demands under a turn tunnel. The 17 entries
// match the scenery count in row 1.
const WholeItem MEDIUM_1_ITEMS[] = {
    {"TurnTunnel01", -0.1, -1.98, 0}, {"Tree01", 2.73, 2.56, 0},  {"Tree02", -4.96, 1.8, 0},
    {"Tree03", 2.33, -2.74, 0},       {"Tree01", -0.82, 2.45, 0}, {"Tree02", -4.91, -2.23, 0},
    {"Tree03", 0.01, 0.92, 0},        {"Tree01", -3.81, 3.63, 0}, {"Rock01", -0.45, 5.18, 0},
    {"Tree03", -2.48, 1.08, 0},       {"Tree01", 4.31, 4.65, 0},  {"Tree02", 2.22, 0.79, 0},
    {"Tree03", -2.7, -2.98, 0},       {"Rock01", 1, -1.36, 0},    {"Rock02", 1.12, 2.63, 0},
    {"Rock02", -1.19, -1.12, 0},      {"Tree03", 2.71, -1.13, 0},
};
// These five pieces close no circuit, which is why the row for 97 has an empty list of lengths.
// Piece 0 is the locked one and also the record's single spawn track.
const WholePiece MEDIUM_97_PIECES[] = {
    {"StraightFlat", -4, 4.3, -4, 270, true}, {"Hill4m", 0, 0.3, 0, 0, false},
    {"Hill4m", -2, 0.3, -4, 270, false},      {"TurnFlat", 0, 0.3, -4, 0, false},
    {"StraightFlat", 0, 0.3, -2, 0, false},
};

// Test records that break table rules, which the checks leave to them.
levelrules::Exemptions ExemptionsOf(int level) {
    levelrules::Exemptions e;
    // Record 97 has 5 pieces, below the minimum of 20 that the row test passes.
    e.pieceCount = level == 97;
    // These boards leave more than three of the 25 cells empty. Level 99 puts 22 pieces on 20
    // cells because two of them are crossings, so 5 cells stay empty; level 1 has 20 pieces and no
    // crossing, which also leaves 5.
    e.emptyCells = level == 1 || level == 97 || level == 99;
    // This exemption reverses the expectation instead of dropping it: for levels 22 and 23 piece 1
    // must lie off the station's exit cell, so a record changed to follow the rule fails until its
    // level is taken out here.
    e.exitCell = level == 22 || level == 23 || level == 97;
    // Holds a piece index, and -1 matches no piece. Piece 5 of level 11 is a Hill3m starting at
    // 2.3, which reaches 2.3 + 3 = 5.3 and so exceeds the height limit of 4.31.
    e.tallHill = level == 11 ? 5 : -1;
    return e;
}

// True for levels that list pieces outside the circuit before the circuit's last pieces. Level 8
// has 18 circuit pieces among 23, with the extras at 16 to 20, so expecting pieces 0 to 17 on the
// circuit would fail at piece 16.
bool ExtrasMidList(int level) {
    return level == 8 || level == 16 || level == 18 || level == 19;
}

// A failed ASSERT inside a helper returns from that helper alone, so the other checks and the rows
// after it still run. The trace adds the level number to each failure message.
TEST(SeasideMediumLevelsTest, EveryRowHoldsForItsRecord) {
    for (const SeasideRow& row : MEDIUM_ROWS) {
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(row.level);
        levelrules::ExpectRow(r, row);
        levelrules::ExpectSeasideRules(r, row, 20, ExemptionsOf(row.level));
        // Record 97 does have a spawn track, and CrashCourseRecordIsWhole checks it.
        if (row.level != 97) {
            EXPECT_TRUE(r.spawnTracks.empty());
        }
    }
}

TEST(SeasideMediumLevelsTest, EveryLevelIsProvedByTheExactSearch) {
    for (const SeasideRow& row : MEDIUM_ROWS) {
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(row.level);
        // Level 1 and record 97 skip the check that trees and rocks keep their distance from the
        // circuit. Their scenery is compared as a complete list by ExpectWhole further down.
        const bool designed = row.level != 1 && row.level != 97;
        levelrules::ExpectProved(r, row, !ExtrasMidList(row.level), designed);
    }
}

TEST(SeasideMediumLevelsTest, LevelOneIsWhole) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(1);
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(4, -0.2f, 0));
    EXPECT_EQ(r.depotRotation, 0.0f);
    EXPECT_EQ(r.movesForThreeStars, 100);
    // One turn per scenery item, so this has to equal the length of MEDIUM_1_ITEMS. That the turns
    // are zero is checked by ExpectRow.
    EXPECT_EQ(r.natureRotations.size(), 17u);
    ExpectWhole(r, MEDIUM_1_PIECES, MEDIUM_1_ITEMS);
}

TEST(SeasideMediumLevelsTest, CrashCourseRecordIsWhole) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(97);
    EXPECT_EQ(r.levelType, "CrashCourse");
    // A crash course depot is expected at height 0, while ExpectRow wants -0.2 for the other level
    // types.
    EXPECT_EQ(r.depotCoordinates, engine::Vector3::zero());
    EXPECT_EQ(r.depotRotation, 0.0f);
    EXPECT_EQ(r.movesForThreeStars, 0);
    EXPECT_EQ(r.spawnTracks, std::vector<std::int32_t>{0});
    EXPECT_TRUE(r.natureRotations.empty());
    ExpectWhole(r, MEDIUM_97_PIECES, {});
}

TEST(SeasideMediumLevelsTest, TestRecord98IsLevel24WithFourPiecesSetOtherwise) {
    const GameLevelData base = GameLevels::GetLevelDataWorld1Medium(24);
    const GameLevelData test = GameLevels::GetLevelDataWorld1Medium(98);
    struct Changed {
        std::size_t piece;
        const char* kind;
        engine::Vector3 from, to;
        float yawFrom, yawTo;
    };
    // Each entry gives the piece's index and kind, its place in level 24 and in record 98, then
    // its yaw in both. Piece 5, for instance, goes from height 1.3 down to 0.3 and from yaw 0 to
    // 90. The four indices appear again in the skip condition of the later loop, so both places
    // must change together.
    const Changed changes[] = {
        {2, "TurnFlat", {2, 0.3f, -4}, {2, 0.3f, -4}, 0, 90},
        {5, "Hill2m", {0, 1.3f, 0}, {0, 0.3f, 0}, 0, 90},
        {6, "TurnFlat", {-4, 0.3f, 0}, {-4, 0.3f, 0}, 90, 180},
        {16, "Hill2m", {-2, 0.3f, 4}, {-2, 2.3f, 4}, 270, 90},
    };
    // Fatal, because the loops below use one index for both records.
    ASSERT_EQ(base.trackType.size(), test.trackType.size());
    EXPECT_EQ(base.trackType, test.trackType);
    for (const Changed& c : changes) {
        SCOPED_TRACE(testing::Message() << "piece " << c.piece);
        EXPECT_EQ(base.trackType[c.piece], c.kind);
        EXPECT_EQ(base.trackCoordinates[c.piece], c.from);
        EXPECT_EQ(test.trackCoordinates[c.piece], c.to);
        EXPECT_EQ(base.trackRotations[c.piece], c.yawFrom);
        EXPECT_EQ(test.trackRotations[c.piece], c.yawTo);
    }
    for (std::size_t i = 0; i < base.trackType.size(); ++i) {
        if (i == 2 || i == 5 || i == 6 || i == 16)
            continue;
        EXPECT_EQ(base.trackCoordinates[i], test.trackCoordinates[i]) << i;
        EXPECT_EQ(base.trackRotations[i], test.trackRotations[i]) << i;
    }
    EXPECT_EQ(base.depotCoordinates, test.depotCoordinates);
    EXPECT_EQ(base.natureType, test.natureType);
    EXPECT_EQ(base.natureCoordinates, test.natureCoordinates);
    EXPECT_EQ(base.lockedTracks, std::vector<std::int32_t>{23});
    // Piece 6 is among the four changed ones: level 24 leaves it free at yaw 90, record 98 locks
    // it at 180.
    EXPECT_EQ(test.lockedTracks, (std::vector<std::int32_t>{6, 23}));
    EXPECT_EQ(base.movesForThreeStars, 42);
    // A budget of 1 makes ExpectProved skip its comparison of the fewest moves with the budget; it
    // still asks for at least 5 moves.
    EXPECT_EQ(test.movesForThreeStars, 1);
}

// Indices come back in ascending order, and callers depend on that when they read onCell[0] as the
// piece listed first or compare with an ordered list. The height passed is 0 because x and z alone
// name the cell, so both pieces of a crossing are wanted. A cell without pieces gives an empty
// list.
std::vector<std::size_t> PiecesOnCell(const GameLevelData& r, float x, float z) {
    std::vector<std::size_t> onCell;
    for (std::size_t i = 0; i < r.trackCoordinates.size(); ++i) {
        if (levelrules::SameCell(r.trackCoordinates[i], engine::Vector3(x, 0, z)))
            onCell.push_back(i);
    }
    return onCell;
}

// The list holds signed indices, so the cast keeps the search from comparing signed with unsigned
// values.
bool IsLocked(const GameLevelData& r, std::size_t piece) {
    return std::find(r.lockedTracks.begin(), r.lockedTracks.end(), static_cast<int>(piece)) !=
           r.lockedTracks.end();
}

TEST(SeasideMediumLevelsTest, LevelsNineAndFourteenLockTheUpperPieceOfACrossing) {
    struct LockedCrossing {
        int level;
        float x, z;
        const char* upperKind;
        float upperY;
    };
    // Level 9 has this one crossing. Level 14 has three by its row, and just the one at x 2, z 0
    // is pinned here.
    const LockedCrossing CASES[] = {{9, 2, 2, "Hill1m", 1.3f}, {14, 2, 0, "Hill2m", 2.3f}};
    for (const LockedCrossing& c : CASES) {
        SCOPED_TRACE(testing::Message() << "medium " << c.level);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(c.level);
        const std::vector<std::size_t> onCell = PiecesOnCell(r, c.x, c.z);
        ASSERT_EQ(onCell.size(), 2u);
        // PiecesOnCell returns index order, so this also requires the upper piece to come before
        // the lower one in the record. Swapping the two would fail the kind and height checks
        // below.
        const std::size_t upper = onCell[0], lower = onCell[1];
        EXPECT_EQ(r.trackType[upper], c.upperKind);
        EXPECT_FLOAT_EQ(r.trackCoordinates[upper].y, c.upperY);
        EXPECT_EQ(r.trackType[lower], "StraightFlat");
        EXPECT_FLOAT_EQ(r.trackCoordinates[lower].y, 0.3f);
        EXPECT_TRUE(IsLocked(r, upper));
    }
}

TEST(SeasideMediumLevel99Test, LocksTheUpperPiecesOfBothCrossings) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(99);
    // In this record each lower piece directly follows its upper one, giving the pairs 11, 12 and
    // 15, 16. Row 99 counts two crossings, so these are both of them.
    for (std::size_t upper : {11u, 15u}) {
        SCOPED_TRACE(testing::Message() << "piece " << upper);
        const std::size_t lower = upper + 1;
        const engine::Vector3& at = r.trackCoordinates[upper];
        EXPECT_EQ(PiecesOnCell(r, at.x, at.z), (std::vector<std::size_t>{upper, lower}));
        EXPECT_EQ(r.trackType[lower], "StraightFlat");
        EXPECT_GT(at.y, r.trackCoordinates[lower].y);
        EXPECT_TRUE(IsLocked(r, upper));
    }
}

TEST(SeasideMediumLevelsTest, StatedStraightTunnelsLieBetweenTwoGroundStraights) {
    struct StatedTunnel {
        int level;
        const char* kind;
        float x, z;
        float cellA[2], cellB[2];
    };
    // Each case names a tunnel's exact x and z and the two neighbouring cells it spans. The first,
    // at z -1.1, lies between the cells at z -2 and z 0.
    const StatedTunnel CASES[] = {
        {2, "TunnelVerticalContainer", -4.04f, -1.1f, {-4, -2}, {-4, 0}},
        {29, "TunnelStraightHorizontal", 1.1f, -4, {0, -4}, {2, -4}},
        {29, "TunnelStraightHorizontal", 0.84f, 4.06f, {0, 4}, {2, 4}},
    };
    for (const StatedTunnel& c : CASES) {
        SCOPED_TRACE(testing::Message() << "medium " << c.level << " " << c.kind);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(c.level);
        const auto item = std::find(r.natureCoordinates.begin(), r.natureCoordinates.end(),
                                    engine::Vector3(c.x, 0, c.z));
        // Fatal, because the distance to the end would index past the last scenery kind.
        ASSERT_NE(item, r.natureCoordinates.end());
        EXPECT_EQ(r.natureType[static_cast<std::size_t>(item - r.natureCoordinates.begin())],
                  c.kind);
        const leveldesign::SearchResult proof = levelrules::Prove(r, true);
        // Height and turn are taken from the solved pieces below, since a piece may start at
        // another height or yaw than the one it has in the solution.
        const auto solved = levelrules::SolvedPieces(r, proof);
        const bool alongX = std::string(c.kind) == "TunnelStraightHorizontal";
        // Both arrays decay to pointers here, so one loop serves the two cells; cell[0] is x and
        // cell[1] is z.
        for (const float* cell : {c.cellA, c.cellB}) {
            const std::vector<std::size_t> onCell = PiecesOnCell(r, cell[0], cell[1]);
            ASSERT_EQ(onCell.size(), 1u);
            const std::size_t i = onCell[0];
            EXPECT_EQ(r.trackType[i], "StraightFlat");
            EXPECT_TRUE(proof.onCircuit[i]);
            EXPECT_FLOAT_EQ(solved[i].y, 0.3f);
            // An odd number of quarter turns runs along x and an even one along z, in line with
            // the exit table in ExpectSeasideRules, where yaw 90 leads to x - 2 and yaw 180 to z +
            // 2. The straight must run the same way as the tunnel over it.
            const int quarters = leveldesign::QuartersOf(solved[i].turn);
            EXPECT_EQ(quarters % 2 == 1, alongX) << "piece " << i;
        }
    }
}

TEST(SeasideMediumLevelsTest, Level38HasTwoStraightTunnelsOnBordersAndThreeTurnTunnels02) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(38);
    const leveldesign::SearchResult proof = levelrules::Prove(r, true);
    int straight = 0, turn02 = 0;
    for (std::size_t t = 0; t < r.natureType.size(); ++t) {
        if (r.natureType[t] == "TurnTunnel02")
            ++turn02;
        if (r.natureType[t] != "TunnelVerticalContainer")
            continue;
        ++straight;
        SCOPED_TRACE(testing::Message() << "tunnel " << t);
        // The straight cells on either side of it along z.
        const engine::Vector3& at = r.natureCoordinates[t];
        // Rounding down finds the nearer cell on the low side for negative z too: -1.1 gives 2 *
        // floor(-0.55) = -2, so the pair is -2 and 0. Truncating would give 0 and 2, missing the
        // tunnel.
        const float below = 2 * std::floor(at.z / 2);
        for (float z : {below, below + 2}) {
            const std::vector<std::size_t> onCell = PiecesOnCell(r, std::round(at.x / 2) * 2, z);
            ASSERT_EQ(onCell.size(), 1u);
            EXPECT_EQ(r.trackType[onCell[0]], "StraightFlat");
            EXPECT_TRUE(proof.onCircuit[onCell[0]]);
        }
    }
    // Together these make 5, the tunnel count of row 38, so a tunnel of another kind can't be
    // added without a failure somewhere.
    EXPECT_EQ(straight, 2);
    EXPECT_EQ(turn02, 3);
}

TEST(SeasideMediumLevelsTest, LooseCoasterLevelsHaveTheirTurnTunnels) {
    // Pairs of level and expected count. The counts equal the tunnel column of the rows for these
    // levels, so their tunnels are turn tunnels without exception.
    const std::pair<int, int> CASES[] = {{4, 1}, {9, 3}, {18, 2}, {99, 0}};
    for (const auto& [level, turnTunnels] : CASES) {
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(level);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test that accepts any number after the name.
        EXPECT_EQ(std::count_if(r.natureType.begin(), r.natureType.end(),
                                [](const std::string& k) { return k.rfind("TurnTunnel", 0) == 0; }),
                  turnTunnels)
            << "medium " << level;
    }
}

TEST(SeasideMediumLevelsTest, Level2HoldsTheOnlyVerticalTunnelOfTheFirstTen) {
    for (int level = 1; level <= 10; ++level) {
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(level);
        // Level 2's single vertical tunnel is the one whose place and neighbours are checked by
        // the stated tunnels test.
        EXPECT_EQ(std::count(r.natureType.begin(), r.natureType.end(), "TunnelVerticalContainer"),
                  level == 2 ? 1 : 0)
            << "medium " << level;
    }
}

TEST(SeasideMediumLevelsTest, Level8CrossesTwoExtrasListedBeforeTheCircuitsLastPieces) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(8);
    EXPECT_EQ(PiecesOnCell(r, -2, 2), (std::vector<std::size_t>{19, 20}));
    EXPECT_EQ(r.trackType[19], "Hill1m");
    EXPECT_FLOAT_EQ(r.trackCoordinates[19].y, 2.3f);
    EXPECT_EQ(r.trackType[20], "StraightFlat");
    EXPECT_FLOAT_EQ(r.trackCoordinates[20].y, 1.3f);
    const leveldesign::SearchResult proof = levelrules::Prove(r, true);
    for (std::size_t i = 0; i < r.trackType.size(); ++i) {
        // Pieces 0 to 15 and 21 to 22 make the 18 of the row's circuit length. The extras 16 to 20
        // include both pieces of the crossing above, so this crossing is no part of the solution.
        EXPECT_EQ(proof.onCircuit[i], i < 16 || i > 20) << "piece " << i;
    }
    EXPECT_TRUE(IsLocked(r, 22));
}

TEST(SeasideMediumLevelsTest, Level11FillsEveryCellOnceAndStartsPiece5Tall) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(11);
    // Steps of 2 from -4 to 4 give 5 * 5 = 25 cells for the level's 25 pieces. These values are
    // exact in float, so the loops do reach 4.
    for (float x = -4; x <= 4; x += 2) {
        for (float z = -4; z <= 4; z += 2)
            EXPECT_EQ(PiecesOnCell(r, x, z).size(), 1u) << x << ", " << z;
    }
    // ExemptionsOf names this piece by index as the tall hill; if it moves in the list, the
    // exemption has to move with it.
    EXPECT_EQ(r.trackType[5], "Hill3m");
    EXPECT_FLOAT_EQ(r.trackCoordinates[5].y, 2.3f);
}

TEST(SeasideMediumLevelsTest, Level36CrossesThreeTimesAlongTheMiddleRow) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(36);
    // Row 36 has 28 pieces and three crossings, so these are its only shared cells and the pieces
    // cover 28 - 3 = 25 cells, the full board.
    for (float x : {2.0f, 0.0f, -2.0f})
        EXPECT_EQ(PiecesOnCell(r, x, 0).size(), 2u) << "x " << x;
}

TEST(SeasideMediumLevelsTest, Level21LaysLevel10sPiecesStartingOtherwise) {
    const GameLevelData base = GameLevels::GetLevelDataWorld1Medium(10);
    const GameLevelData level = GameLevels::GetLevelDataWorld1Medium(21);
    EXPECT_EQ(level.depotCoordinates, base.depotCoordinates);
    EXPECT_EQ(level.depotRotation, base.depotRotation);
    ASSERT_EQ(level.trackType, base.trackType);
    // Of the 25 pieces, 18 start at another height and 10 at another yaw, while x and z stay the
    // same for each. A comparison adds 1 when the values differ.
    int heights = 0, yaws = 0;
    for (std::size_t i = 0; i < base.trackType.size(); ++i) {
        const engine::Vector3 &a = base.trackCoordinates[i], &b = level.trackCoordinates[i];
        EXPECT_TRUE(a.x == b.x && a.z == b.z) << "piece " << i;
        heights += a.y != b.y;
        yaws += base.trackRotations[i] != level.trackRotations[i];
    }
    EXPECT_EQ(heights, 18);
    EXPECT_EQ(yaws, 10);
    // Counts scenery items that have the same kind and place in both levels, wherever they stand
    // in the lists: 11 of 15. An item repeated at one place would count once per match.
    int kept = 0;
    for (std::size_t t = 0; t < base.natureType.size(); ++t) {
        for (std::size_t u = 0; u < level.natureType.size(); ++u) {
            if (base.natureType[t] == level.natureType[u] &&
                base.natureCoordinates[t] == level.natureCoordinates[u]) {
                // By the rows, level 10 has one tunnel and level 21 none, so a shared item can't
                // be a tunnel.
                EXPECT_FALSE(levelrules::IsTunnel(base.natureType[t]));
                ++kept;
            }
        }
    }
    EXPECT_EQ(kept, 11);
}

TEST(SeasideMediumLevelsTest, ATreeListedTwiceStandsAtItsStatedPlaces) {
    struct Twice {
        int level;
        std::size_t first, second;
        float x, z;
    };
    // Each case gives the level, the two scenery indices and the x and z they share. In level 17
    // the copies are neighbours at 0 and 1, in level 43 they are 1 and 8.
    const Twice CASES[] = {
        {17, 0, 1, -2.55f, -2.99f},
        {43, 1, 8, -2.74f, 2.85f},
        {44, 0, 3, 1.14f, -1.14f},
        {48, 0, 3, 4.29f, 4.64f},
    };
    for (const Twice& c : CASES) {
        SCOPED_TRACE(testing::Message() << "medium " << c.level);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Medium(c.level);
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < r.natureCoordinates.size(); ++i) {
            if (r.natureCoordinates[i] == engine::Vector3(c.x, 0, c.z)) {
                EXPECT_EQ(r.natureType[i], "Tree01");
                at.push_back(i);
            }
        }
        // Comparing the complete list catches a missing copy, a third one and a changed order.
        EXPECT_EQ(at, (std::vector<std::size_t>{c.first, c.second}));
    }
}

TEST(SeasideMediumLevelsTest, NumbersWithoutALevelGiveTheBareRecord) {
    // Levels exist for 1 to 48 and 97 to 99, so 0, 49, 96 and 100 lie just outside those ranges.
    // The int limits check that extreme numbers end in the same bare record.
    for (int level : {0, -1, 49, 96, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevels::GetLevelDataWorld1Medium(level), "Seaside");
    }
}

TEST(SeasideMediumLevelsTest, EachCallGivesARecordOfItsOwn) {
    GameLevelData first = GameLevels::GetLevelDataWorld1Medium(30);
    const GameLevelData second = GameLevels::GetLevelDataWorld1Medium(30);
    EXPECT_EQ(first.trackCoordinates, second.trackCoordinates);
    // The first record is altered before the third is fetched. If calls handed out shared data,
    // the added piece and the cleared locks would show in the third and differ from the second.
    first.trackType.push_back("TurnFlat");
    first.lockedTracks.clear();
    const GameLevelData third = GameLevels::GetLevelDataWorld1Medium(30);
    EXPECT_EQ(third.trackType, second.trackType);
    EXPECT_EQ(third.lockedTracks, second.lockedTracks);
}

}  // namespace
}  // namespace loopvard
