/*
 * Checks the hard Seaside track records that GameLevels returns against tables of stated values,
 * so that a change to a piece, lock, depot or budget shows up as a failure. HARD_ROWS gives one
 * summary row per record, and the levelrules helpers compare it with the fetched record and run a
 * search for its circuits. Levels 1, 3 and 99 are also listed piece by piece, SUNK lists the
 * pieces that start below the ground, and the later tests pin how some records relate to each
 * other or to medium ones. Tests fetch their own records by number and share only constant tables,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <utility>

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

// Rows cover levels 1 to 24 and the test record 99. Row 1 can be read against HARD_1_PIECES:
// budget 50, depot at x 2 and z -4 turned 90, and 25 pieces, which is 3 StraightFlat + 18 TurnFlat
// + 1 Hill1m + 2 Hill2m + 1 Hill3m + 0. Piece 6 is locked, starts run from 0.3 to 2.3 high, and
// there are 19 scenery items. An edit to a record has to keep such sums in step.
const SeasideRow HARD_ROWS[] = {
    {1, 50, 2, -4, 90, 270, 25, {3, 18, 1, 2, 1, 0}, {12, 22}, {6}, 0, 0.3, 2.3, 19, 0, true, ""},
    {2, 44, 0, -4, 90, 270, 26, {7, 11, 3, 3, 1, 1}, {22}, {}, 1, 0.3, 3.3, 20, 2, false, ""},
    {3, 45, 2, -4, 90, 90, 24, {5, 8, 5, 4, 2, 0}, {22}, {17}, 1, -3.7, 3.3, 15, 1, false, ""},
    {4, 58, 4, 2, 0, 0, 26, {5, 12, 3, 4, 1, 1}, {10, 24}, {4, 13}, 1, 0.3, 4.3, 18, 0, false, ""},
    {5, 60, 4, 2, 0, 180, 26, {7, 9, 7, 2, 1, 0}, {24}, {11}, 1, -0.7, 3.3, 17, 0, false, ""},
    {6,
     37,
     -2,
     -4,
     90,
     270,
     27,
     {5, 15, 2, 4, 0, 1},
     {16, 18, 26},
     {9},
     2,
     -1.7,
     2.3,
     16,
     2,
     false,
     ""},
    {7, 52, 2, -4, 90, 90, 25, {4, 9, 6, 4, 1, 1}, {22}, {14}, 1, 0.3, 3.3, 18, 1, false, ""},
    {8, 34, 4, -2, 0, 0, 26, {6, 10, 5, 2, 2, 1}, {22}, {}, 2, -0.7, 2.3, 19, 3, false, ""},
    {9, 45, 4, 0, 0, 180, 28, {8, 13, 3, 2, 1, 1}, {26}, {}, 3, -2.7, 2.3, 17, 3, false, ""},
    {10,
     52,
     2,
     -4,
     90,
     270,
     27,
     {5, 12, 2, 6, 2, 0},
     {12, 22},
     {10, 16},
     2,
     0.3,
     3.3,
     18,
     2,
     false,
     ""},
    {11, 30, 4, 2, 0, 180, 26, {7, 8, 1, 6, 2, 2}, {22}, {13}, 1, 0.3, 3.3, 19, 3, false, ""},
    {12, 45, 4, 0, 0, 0, 27, {8, 11, 5, 1, 1, 1}, {20}, {}, 2, -2.7, 2.3, 20, 1, false, ""},
    {13, 38, -2, -4, 90, 270, 25, {5, 12, 0, 4, 2, 2}, {22}, {}, 2, 0.3, 4.3, 15, 1, false, ""},
    {14,
     40,
     -2,
     -4,
     90,
     270,
     25,
     {1, 12, 6, 2, 3, 1},
     {24},
     {10, 16},
     0,
     0.3,
     4.3,
     14,
     0,
     false,
     ""},
    {15, 36, 2, -4, 90, 90, 26, {8, 9, 6, 1, 2, 0}, {22}, {10}, 2, -0.7, 2.3, 16, 2, false, ""},
    {16,
     45,
     4,
     0,
     0,
     0,
     26,
     {4, 12, 5, 3, 1, 1},
     {14, 22},
     {16, 18},
     1,
     -1.7,
     4.3,
     15,
     2,
     false,
     ""},
    {17, 24, 0, -4, 90, 90, 27, {8, 12, 4, 2, 0, 1}, {20}, {}, 2, -0.7, 2.3, 20, 4, false, ""},
    {18, 40, 4, -2, 0, 0, 26, {6, 10, 5, 2, 2, 1}, {22}, {}, 2, -0.7, 2.3, 19, 3, false, ""},
    {19, 48, 4, 2, 0, 180, 28, {4, 12, 6, 4, 1, 1}, {24}, {8}, 3, -1.7, 2.3, 17, 1, false, ""},
    {20, 46, 4, 0, 0, 180, 25, {6, 10, 4, 2, 3, 0}, {24}, {12}, 1, -0.7, 3.3, 14, 3, false, ""},
    {21,
     32,
     -2,
     -4,
     90,
     270,
     25,
     {3, 13, 5, 3, 0, 1},
     {22},
     {6, 13},
     0,
     0.3,
     3.3,
     16,
     2,
     false,
     ""},
    {22, 46, 4, 2, 0, 180, 26, {7, 8, 8, 2, 1, 0}, {24}, {17}, 1, -0.7, 3.3, 17, 0, false, ""},
    {23, 51, 4, 0, 0, 0, 27, {6, 9, 7, 5, 0, 0}, {22}, {12, 16}, 3, -2.7, 2.3, 17, 1, false, ""},
    {24, 40, 4, 0, 0, 180, 27, {7, 12, 3, 1, 2, 2}, {22}, {}, 2, -1.7, 4.3, 16, 2, false, ""},
    {99, 1, 4, 2, 0, 180, 2, {1, 1, 0, 0, 0, 0}, {}, {}, 0, 0.3, 0.3, 0, 0, false, ""},
};

// The pieces that start below the ground: the lower piece of a crossing,
// listed right after its upper piece.
struct Sunk {
    int level;
    // Zero-based index into the record's parallel track lists. The upper piece isn't stored,
    // because the test takes it to be at piece - 1, so a reordered record breaks the entry even if
    // no piece moves.
    std::size_t piece;
    // x and z hold for both pieces of the crossing, while y is the start height of the lower one
    // alone.
    float y, x, z;
    const char* upperKind;
    // Usually the ground height 0.3, but not by rule: the upper piece before piece 11 of level 23
    // starts at 1.3.
    float upperY;
};

// The list has to be complete as well as correct, since the test also looks for sunken pieces that
// are absent here. It agrees with HARD_ROWS: a level appears here exactly when its row's lowest
// start is under 0.3, as with level 3 and its -3.7.
const Sunk SUNK[] = {
    {3, 5, -3.7f, -2, 0, "StraightFlat", 0.3f},   {5, 10, -0.7f, -2, -2, "Hill1m", 0.3f},
    {6, 4, -1.7f, 0, 0, "Hill2m", 0.3f},          {6, 6, -0.7f, 0, 2, "Hill1m", 0.3f},
    {8, 6, -0.7f, 2, 2, "Hill1m", 0.3f},          {8, 10, -0.7f, 0, 2, "Hill1m", 0.3f},
    {9, 6, -1.7f, 0, 2, "Hill2m", 0.3f},          {9, 8, -1.7f, 0, 0, "Hill1m", 0.3f},
    {9, 13, -2.7f, 0, -2, "StraightFlat", 0.3f},  {12, 4, -2.7f, 0, -2, "Hill1m", 0.3f},
    {12, 6, -2.7f, -2, -2, "StraightFlat", 0.3f}, {15, 4, -0.7f, -2, -2, "Hill3m", 0.3f},
    {15, 7, -0.7f, -2, 2, "Hill3m", 0.3f},        {16, 6, -1.7f, 0, -2, "Hill2m", 0.3f},
    {17, 4, -0.7f, -2, 0, "Hill2m", 0.3f},        {17, 6, -0.7f, -2, 2, "StraightFlat", 0.3f},
    {18, 6, -0.7f, 2, 2, "Hill1m", 0.3f},         {18, 10, -0.7f, 0, 2, "Hill1m", 0.3f},
    {19, 5, -1.7f, 2, 0, "Hill2m", 0.3f},         {19, 11, -1.7f, 0, 0, "Hill1m", 0.3f},
    {19, 17, -0.7f, -2, 0, "Hill1m", 0.3f},       {20, 9, -0.7f, 2, -2, "Hill1m", 0.3f},
    {22, 10, -0.7f, -2, -2, "Hill1m", 0.3f},      {23, 7, -2.7f, 2, 2, "StraightFlat", 0.3f},
    {23, 11, -0.7f, 0, 2, "Hill1m", 1.3f},        {24, 4, -1.7f, 0, 2, "Hill2m", 0.3f},
    {24, 6, -1.7f, -2, 2, "Hill1m", 0.3f},
};

// Kind, x, y, z, yaw and whether the piece is locked, in record order. Order matters because locks
// and crossings are named by index: the one locked entry, the Hill2m at (2, 2.3, 0), is index 6,
// the number used in row 1 and in the level's own test.
const WholePiece HARD_1_PIECES[] = {
    {"StraightFlat", 2, 0.3, -4, 270, false}, {"TurnFlat", 4, 0.3, -4, 0, false},
    {"TurnFlat", 4, 0.3, -2, 180, false},     {"Hill2m", 2, 1.3, -2, 180, false},
    {"TurnFlat", 0, 1.3, -2, 0, false},       {"TurnFlat", 0, 1.3, 0, 270, false},
    {"Hill2m", 2, 2.3, 0, 90, true},          {"TurnFlat", 4, 0.3, 0, 0, false},
    {"TurnFlat", 4, 0.3, 2, 90, false},       {"Hill3m", 2, 0.3, 2, 180, false},
    {"TurnFlat", 0, 1.3, 2, 0, false},        {"TurnFlat", 0, 1.3, 4, 270, false},
    {"TurnFlat", -2, 1.3, 4, 180, false},     {"TurnFlat", -2, 1.3, 2, 90, false},
    {"TurnFlat", -4, 1.3, 2, 90, false},      {"TurnFlat", -4, 0.3, 0, 90, false},
    {"TurnFlat", -2, 1.3, 0, 180, false},     {"TurnFlat", -2, 1.3, -2, 90, false},
    {"TurnFlat", -4, 1.3, -2, 180, false},    {"TurnFlat", -4, 1.3, -4, 90, false},
    {"Hill1m", -2, 0.3, -4, 270, false},      {"StraightFlat", 0, 0.3, -4, 90, false},
    {"StraightFlat", -4, 1.3, 4, 0, false},   {"TurnFlat", 4, 0.3, 4, 270, false},
    {"TurnFlat", 2, 0.3, 4, 180, false},
};
// 19 items, the same number as in row 1 and as the zero rotations that the level's test expects.
const WholeItem HARD_1_ITEMS[] = {
    {"Tree01", 1.34, -1.12, 0},  {"Tree02", -3.08, 1.04, 0}, {"Tree03", -0.97, 2.73, 0},
    {"Tree01", -2.53, -2.99, 0}, {"Tree02", 4.24, 2.55, 0},  {"Tree03", 2.8, 1.08, 0},
    {"Tree01", -3.6, -1.06, 0},  {"Tree03", -0.64, 0.36, 0}, {"Tree02", -0.92, -2.47, 0},
    {"Tree01", -3.21, 3.68, 0},  {"Tree03", 1.51, 3.34, 0},  {"Tree02", 3.89, -0.86, 0},
    {"Tree01", 3.32, 3.46, 0},   {"Tree03", -5.2, -1.75, 0}, {"Tree02", -4.9, 2.19, 0},
    {"Rock01", 0.32, 4.77, 0},   {"Rock02", 4.52, -4.48, 0}, {"Rock01", -0.97, -1.04, 0},
    {"Rock02", -4.52, -4.05, 0},
};
// Indices 4 and 5 are the crossing on cell (-2, 0), a straight at 0.3 with another at -3.7 listed
// right after it, as SUNK states. Index 17, the TurnFlat at (4, 2.3, 4), is the lock.
const WholePiece HARD_3_PIECES[] = {
    {"StraightFlat", 2, 0.3, -4, 90, false},  {"Hill2m", 0, 0.3, -4, 270, false},
    {"TurnFlat", -2, 2.3, -4, 90, false},     {"Hill2m", -2, 0.3, -2, 180, false},
    {"StraightFlat", -2, 0.3, 0, 180, false}, {"StraightFlat", -2, -3.7, 0, 90, false},
    {"TurnFlat", -2, 0.3, 2, 180, false},     {"Hill1m", 0, 0.3, 2, 90, false},
    {"TurnFlat", 2, 3.3, 2, 180, false},      {"TurnFlat", 2, 3.3, 0, 0, false},
    {"Hill3m", 0, 0.3, 0, 90, false},         {"TurnFlat", -4, 0.3, 0, 90, false},
    {"Hill3m", -4, 0.3, 2, 0, false},         {"TurnFlat", -4, 3.3, 4, 180, false},
    {"Hill1m", -2, 2.3, 4, 270, false},       {"Hill2m", 0, 0.3, 4, 270, false},
    {"StraightFlat", 2, 0.3, 4, 270, false},  {"TurnFlat", 4, 2.3, 4, 270, true},
    {"Hill2m", 4, 1.3, 2, 270, false},        {"Hill1m", 4, 0.3, 0, 0, false},
    {"Hill1m", 4, 0.3, -2, 90, false},        {"TurnFlat", 4, 0.3, -4, 0, false},
    {"Hill1m", 0, 0.3, -2, 270, false},       {"StraightFlat", 2, 0.3, -2, 270, false},
};
const WholeItem HARD_3_ITEMS[] = {
    {"Rock02", -2.73, -4.38, 0}, {"Tree01", -0.52, -2.98, 0},     {"Tree02", 2.09, 2.61, 0},
    {"Tree03", -2.64, 2.83, 0},  {"Tree01", 0.67, 0.88, 0},       {"Tree02", -4.77, 4.28, 0},
    {"Tree03", 2.71, -2.12, 0},  {"Tree01", -3.11, -1.24, 0},     {"Tree02", -4.66, -3.9, 0},
    {"Tree03", 0.78, -1.2, 0},   {"TurnTunnel02", 3.86, 4.11, 0}, {"Rock01", -5.12, -1.53, 0},
    {"Rock02", 0.48, 2.99, 0},   {"Rock01", 2.8, 0.06, 0},        {"Tree01", 4.56, -4.43, 0},
};
// Neither piece is locked. Levels 5 and 22 begin with these same two pieces, so a change here has
// to be made there too.
const WholePiece HARD_99_PIECES[] = {
    {"StraightFlat", 4, 0.3, 2, 180, false},
    {"TurnFlat", 4, 0.3, 4, 270, false},
};

// Absorbs float rounding while staying far below the smallest height step in the tables, which is
// a whole unit. A NaN on either side compares as not near.
bool Near(float a, float b) {
    return std::fabs(a - b) < 0.001f;
}

// Height is left out on purpose, so both pieces of a crossing count as being on the same cell.
bool OnCell(const engine::Vector3& p, float x, float z) {
    return Near(p.x, x) && Near(p.z, z);
}

// The test record has two pieces and no circuit: fewer pieces and more empty
// cells; level 11 has the one hill that climbs to 5.3.
levelrules::Exemptions ExemptionsOf(int level) {
    // Level 99 gets the first two exemptions and level 11 the last; other levels keep the
    // defaults, so they are held to the full rules.
    levelrules::Exemptions e;
    e.pieceCount = level == 99;
    e.emptyCells = level == 99;
    if (level == 11)
        e.tallHill = 13;  // the locked Hill2m at 3.3
    return e;
}

// These two levels share one layout apart from piece 25, so they need the same setting in the
// search below. Changing one of them alone would call for a new look at this condition.
bool ExtrasMidList(int level) {
    return level == 5 || level == 22;
}

TEST(SeasideHardLevelsTest, EveryRowHoldsForItsRecord) {
    for (const SeasideRow& row : HARD_ROWS) {
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(row.level);
        // A missing record is reported and skipped rather than asserted, so the remaining rows are
        // still checked in the same run.
        if (r.trackType.empty()) {
            ADD_FAILURE() << "no record";
            continue;
        }
        levelrules::ExpectRow(r, row);
        // The row alone isn't enough here: the exemptions are looked up by level, so a rule that a
        // record may break has to be granted in ExemptionsOf and not in the table.
        levelrules::ExpectSeasideRules(r, row, 24, ExemptionsOf(row.level));
        EXPECT_TRUE(r.spawnTracks.empty());
    }
}

TEST(SeasideHardLevelsTest, EveryDesignedLevelIsProvedByTheExactSearch) {
    // Level 99 stays in this loop although it has no circuit; the fourth argument of ExpectProved
    // is false for it alone.
    for (const SeasideRow& row : HARD_ROWS) {
        // Levels 1 and 3 are given whole; their own tests prove them.
        if (row.level == 1 || row.level == 3)
            continue;
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(row.level);
        if (r.trackType.empty()) {
            ADD_FAILURE() << "no record";
            continue;
        }
        // Level 6's shorter circuits close only heights aside.
        levelrules::ExpectProved(r, row, !ExtrasMidList(row.level), row.level != 99,
                                 row.level != 6);
    }
}

// A given level's circuit, fewest moves within its budget, and its lock left where it is.
void ExpectGivenProved(const GameLevelData& r, std::vector<int> lengths, std::size_t locked) {
    // The search runs once, and every check below reads its result. For level 1 that means exactly
    // one circuit length, 22, and a fewest-moves count between 5 and the record's budget of 50.
    const leveldesign::SearchResult proof = levelrules::Prove(r, true);
    // Compares whole lists, so an extra circuit length fails just as a missing one does.
    EXPECT_EQ(proof.lengths, lengths);
    EXPECT_GE(proof.fewestMoves, 5);
    EXPECT_LE(proof.fewestMoves, r.movesForThreeStars);
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    ASSERT_LT(locked, proof.best.size());
    EXPECT_TRUE(proof.onCircuit[locked]);
    // A default PieceMoves stands for a piece left untouched. Together with the line above it
    // shows that the locked piece is part of the circuit as it starts, so the level can be solved
    // without moving it.
    EXPECT_EQ(proof.best[locked], leveldesign::PieceMoves{});
}

TEST(SeasideHardLevelsTest, PiecesBelowTheGroundAreTheStatedLowerPieces) {
    // Filled from SUNK on the first pass and read on the second, which is why the two loops can't
    // be swapped.
    std::set<std::pair<int, std::size_t>> stated;
    for (const Sunk& s : SUNK) {
        SCOPED_TRACE(testing::Message() << "hard " << s.level << " piece " << s.piece);
        stated.insert({s.level, s.piece});
        const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(s.level);
        ASSERT_LT(s.piece, r.trackType.size());
        EXPECT_EQ(r.trackType[s.piece], "StraightFlat");
        EXPECT_EQ(r.trackCoordinates[s.piece], engine::Vector3(s.x, s.y, s.z));
        // The upper piece comes directly before the lower one. Entry {3, 5} makes this 4, the
        // straight at 0.3 above the one at -3.7.
        const std::size_t upper = s.piece - 1;
        EXPECT_EQ(r.trackType[upper], s.upperKind);
        EXPECT_EQ(r.trackCoordinates[upper], engine::Vector3(s.x, s.upperY, s.z));
        // Neither piece of a sunken crossing may be locked. In level 3 the lock is 17 and the pair
        // is 4 and 5.
        for (int locked : r.lockedTracks) {
            EXPECT_NE(static_cast<std::size_t>(locked), upper);
            EXPECT_NE(static_cast<std::size_t>(locked), s.piece);
        }
    }
    // No other piece of the table starts below the ground.
    for (const SeasideRow& row : HARD_ROWS) {
        const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(row.level);
        for (std::size_t i = 0; i < r.trackCoordinates.size(); ++i) {
            // The limit lies just under the ground height of 0.3, so pieces on the ground pass
            // despite float rounding and a start of -0.7 is caught. This pass finds sunken pieces
            // that SUNK omits, where the first finds entries that the records don't bear out.
            if (r.trackCoordinates[i].y < 0.25f) {
                EXPECT_TRUE(stated.count({row.level, i})) << "hard " << row.level << " piece " << i;
            }
        }
    }
}

TEST(SeasideHardLevelsTest, LevelOneIsWhole) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(1);
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(2, -0.2f, -4));
    EXPECT_EQ(r.depotRotation, 90.0f);
    EXPECT_EQ(r.movesForThreeStars, 50);
    // One zero per scenery item, 19 in all. Level 3 differs in that its list of rotations is
    // empty, and both forms are pinned.
    EXPECT_EQ(r.natureRotations, std::vector<float>(19, 0.0f));
    ExpectWhole(r, HARD_1_PIECES, HARD_1_ITEMS);
    // Its shorter way of 12 pieces closes only heights aside.
    ExpectGivenProved(r, {22}, 6);
}

TEST(SeasideHardLevelsTest, LevelThreeIsWhole) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(3);
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(2, -0.2f, -4));
    EXPECT_EQ(r.depotRotation, 90.0f);
    EXPECT_EQ(r.movesForThreeStars, 45);
    EXPECT_TRUE(r.natureRotations.empty());
    ExpectWhole(r, HARD_3_PIECES, HARD_3_ITEMS);
    // Piece 17 is the locked TurnFlat at (4, 2.3, 4); the budget that caps the fewest moves is 45.
    ExpectGivenProved(r, {22}, 17);
}

TEST(SeasideHardLevelsTest, TestRecord99IsWhole) {
    const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(99);
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(4, -0.2f, 2));
    EXPECT_EQ(r.depotRotation, 0.0f);
    EXPECT_EQ(r.movesForThreeStars, 1);
    // The empty braces state that this record has no scenery. No circuit proof follows, since two
    // pieces can't close one.
    ExpectWhole(r, HARD_99_PIECES, {});
    // They are the first two pieces of levels 5 and 22.
    for (int level : {5, 22}) {
        const GameLevelData other = GameLevels::GetLevelDataWorld1Hard(level);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(other.trackType[i], r.trackType[i]) << level;
            EXPECT_EQ(other.trackCoordinates[i], r.trackCoordinates[i]) << level;
        }
    }
}

TEST(SeasideHardLevelsTest, CrossingsListedOutOfTheUsualOrder) {
    struct Pair {
        int level;
        // Both indices are given because piece - 1 doesn't work for these crossings. In level 10,
        // lower piece 25 comes before its upper piece 26, and lower piece 24 comes two after its
        // upper piece 22.
        std::size_t lower, upper;
        float x, z;
    };
    // None of these are in SUNK: the rows of levels 10 and 11 give 0.3 as the lowest start, so the
    // lower pieces lie at ground height or above.
    const Pair pairs[] = {{10, 25, 26, 2, 2}, {10, 24, 22, 0, 2}, {11, 24, 25, -2, 2}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << "hard " << p.level << " piece " << p.lower);
        const GameLevelData r = GameLevels::GetLevelDataWorld1Hard(p.level);
        ASSERT_GT(r.trackType.size(), std::max(p.lower, p.upper));
        EXPECT_TRUE(OnCell(r.trackCoordinates[p.lower], p.x, p.z));
        EXPECT_TRUE(OnCell(r.trackCoordinates[p.upper], p.x, p.z));
        EXPECT_EQ(r.trackType[p.lower], "StraightFlat");
        // Strictly lower, so two pieces starting at one height on the cell would fail.
        EXPECT_LT(r.trackCoordinates[p.lower].y, r.trackCoordinates[p.upper].y);
    }
}

// The same kind on the same cell at each index.
// `b` lays `a`'s pieces (but `except`) on the same cells, and `added` more after them.
void ExpectSameLayout(const GameLevelData& a, const GameLevelData& b, std::size_t except,
                      std::size_t added = 0) {
    // Must hold before the loop, which uses indices of `a` to read `b`. With `added` 0 the two
    // records need equally many pieces.
    ASSERT_EQ(a.trackType.size() + added, b.trackType.size());
    for (std::size_t i = 0; i < a.trackType.size(); ++i) {
        // Callers with nothing to leave out pass SIZE_MAX, which no index in the loop can equal.
        if (i == except)
            continue;
        EXPECT_EQ(a.trackType[i], b.trackType[i]) << i;
        // Start heights and yaws may differ between the two records, so only the cell is compared.
        // Callers that care about those differences count them with StartDifferences.
        EXPECT_TRUE(OnCell(a.trackCoordinates[i], b.trackCoordinates[i].x, b.trackCoordinates[i].z))
            << i;
    }
    EXPECT_EQ(a.depotCoordinates, b.depotCoordinates);
    EXPECT_EQ(a.natureType, b.natureType);
    EXPECT_EQ(a.natureCoordinates, b.natureCoordinates);
}

// How many of `a`'s pieces start at another height, and at another yaw, in `b`.
std::pair<int, int> StartDifferences(const GameLevelData& a, const GameLevelData& b) {
    // `b` needs at least as many pieces as `a`, in the same order, because pieces are paired by
    // index. Extra pieces at the end of `b` aren't counted.
    int heights = 0, yaws = 0;
    for (std::size_t i = 0; i < a.trackType.size(); ++i) {
        heights += !Near(a.trackCoordinates[i].y, b.trackCoordinates[i].y);
        // Yaws are compared as plain numbers, so 0 and 360 would count as different although they
        // point the same way.
        yaws += !Near(a.trackRotations[i], b.trackRotations[i]);
    }
    return {heights, yaws};
}

TEST(SeasideHardLevelsTest, LevelEighteenLaysLevelEightOtherwiseTurned) {
    const GameLevelData eight = GameLevels::GetLevelDataWorld1Hard(8);
    const GameLevelData eighteen = GameLevels::GetLevelDataWorld1Hard(18);
    ExpectSameLayout(eight, eighteen, SIZE_MAX);
    // 8 pieces start at another height and 9 at another yaw; a piece that differs in both adds to
    // both counts. Turning a single piece of either level can change this pair.
    EXPECT_EQ(StartDifferences(eight, eighteen), std::make_pair(8, 9));
    EXPECT_TRUE(eight.lockedTracks.empty() && eighteen.lockedTracks.empty());
}

TEST(SeasideHardLevelsTest, LevelSixteenLaysMediumTwelveOtherwiseStartedAndLocked) {
    const GameLevelData medium = GameLevels::GetLevelDataWorld1Medium(12);
    const GameLevelData sixteen = GameLevels::GetLevelDataWorld1Hard(16);
    ExpectSameLayout(medium, sixteen, SIZE_MAX);
    EXPECT_EQ(StartDifferences(medium, sixteen), std::make_pair(12, 10));
    // Piece 18 is locked in both records, while the other lock moves from piece 8 to piece 16. The
    // budget stays at 45.
    EXPECT_EQ(medium.lockedTracks, (std::vector<std::int32_t>{8, 18}));
    EXPECT_EQ(sixteen.lockedTracks, (std::vector<std::int32_t>{16, 18}));
    EXPECT_EQ(medium.movesForThreeStars, 45);
    EXPECT_EQ(sixteen.movesForThreeStars, 45);
}

TEST(SeasideHardLevelsTest, LevelNineteenLaysMediumFourteenAndFillsItsEmptyCell) {
    const GameLevelData medium = GameLevels::GetLevelDataWorld1Medium(14);
    const GameLevelData nineteen = GameLevels::GetLevelDataWorld1Hard(19);
    // Medium 14 has to match the first 27 pieces of level 19, which leaves index 27 as the one
    // added piece.
    ExpectSameLayout(medium, nineteen, SIZE_MAX, 1);
    ASSERT_EQ(nineteen.trackType.size(), 28u);
    EXPECT_EQ(nineteen.trackType[27], "Hill1m");
    EXPECT_EQ(nineteen.trackCoordinates[27], engine::Vector3(4, 0.3f, -2));
    EXPECT_TRUE(Near(nineteen.trackRotations[27], 180));
    // Proves that the added hill's cell was empty in the medium level at any height.
    for (const engine::Vector3& p : medium.trackCoordinates)
        EXPECT_FALSE(OnCell(p, 4, -2));
    EXPECT_EQ(medium.lockedTracks, (std::vector<std::int32_t>{4, 7, 14}));
    EXPECT_EQ(nineteen.lockedTracks, std::vector<std::int32_t>{8});
}

TEST(SeasideHardLevelsTest, LevelTwentyTwoLaysLevelFiveButItsLastPiece) {
    const GameLevelData five = GameLevels::GetLevelDataWorld1Hard(5);
    const GameLevelData twentyTwo = GameLevels::GetLevelDataWorld1Hard(22);
    // Index 25 is skipped here and pinned on both sides below. The swap shows in the rows too:
    // level 5 has 9 TurnFlat and 7 Hill1m, level 22 has 8 of each.
    ExpectSameLayout(five, twentyTwo, 25);
    ASSERT_EQ(five.trackType.size(), 26u);
    EXPECT_EQ(five.trackType[25], "TurnFlat");
    EXPECT_EQ(five.trackCoordinates[25], engine::Vector3(-4, 1.3f, -4));
    EXPECT_EQ(twentyTwo.trackType[25], "Hill1m");
    EXPECT_EQ(twentyTwo.trackCoordinates[25], engine::Vector3(-4, 0.3f, -4));
}

TEST(SeasideHardLevelsTest, RecordsWithSomethingBeyondTheirRow) {
    const GameLevelData nine = GameLevels::GetLevelDataWorld1Hard(9);
    // These are the cells of level 9's three sunken crossings in SUNK, all at x 0. Exactly two
    // pieces on each rules out a third one on top.
    for (float z : {2.0f, 0.0f, -2.0f}) {
        int onCell = 0;
        for (const engine::Vector3& p : nine.trackCoordinates)
            onCell += OnCell(p, 0, z);
        EXPECT_EQ(onCell, 2) << z;
    }
    const GameLevelData eleven = GameLevels::GetLevelDataWorld1Hard(11);
    EXPECT_EQ(eleven.trackType[13], "Hill2m");
    // A Hill2m that starts at 3.3 climbs to 5.3, which is why ExemptionsOf names piece 13 for
    // level 11. If the piece moves in the list, both places need the new index.
    EXPECT_TRUE(Near(eleven.trackCoordinates[13].y, 3.3f));
    for (int level : {14, 21}) {
        std::set<std::pair<long, long>> cells;
        for (const engine::Vector3& p :
             GameLevels::GetLevelDataWorld1Hard(level).trackCoordinates) {
            // Rounding to whole numbers makes tiny float differences land on one key. Cells lie at
            // -4, -2, 0, 2 and 4 on each axis, so 25 different keys mean that the whole 5 by 5
            // board is covered.
            cells.insert({std::lround(p.x), std::lround(p.z)});
        }
        EXPECT_EQ(cells.size(), 25u) << level;
    }
    const GameLevelData twenty = GameLevels::GetLevelDataWorld1Hard(20);
    // One scenery item sits exactly at the origin, and the loop below shows that no track piece
    // shares the middle cell with it.
    EXPECT_NE(std::find(twenty.natureCoordinates.begin(), twenty.natureCoordinates.end(),
                        engine::Vector3::zero()),
              twenty.natureCoordinates.end());
    for (const engine::Vector3& p : twenty.trackCoordinates) {
        EXPECT_FALSE(OnCell(p, 0, 0));
    }
}

TEST(SeasideHardLevelsTest, LockedKindsAcrossMediumAndHardAreAsCounted) {
    std::map<std::string, int> kinds;
    int locks = 0;
    const auto count = [&](const GameLevelData& r) {
        for (int i : r.lockedTracks) {
            const std::size_t at = static_cast<std::size_t>(i);
            // A kind is entered at its first lock, so a kind that is never locked has no entry and
            // must not be listed in STATED with a 0.
            ++kinds[r.trackType[at]];
            ++locks;
            // Allows starts from 0.3 to 4.3 with a margin of 0.05 for float rounding. A lock on a
            // sunken piece would fail here.
            EXPECT_TRUE(r.trackCoordinates[at].y > 0.25f && r.trackCoordinates[at].y < 4.35f)
                << "locked piece " << i;
        }
    };
    for (int level : {97, 98, 99}) {
        count(GameLevels::GetLevelDataWorld1Medium(level));
    }
    for (int level = 1; level <= 48; ++level)
        count(GameLevels::GetLevelDataWorld1Medium(level));
    for (int level = 1; level <= 24; ++level)
        count(GameLevels::GetLevelDataWorld1Hard(level));
    count(GameLevels::GetLevelDataWorld1Hard(99));
    // The sum of STATED: 61 + 39 + 20 + 7 + 1 + 1. The hard rows hold 22 of these locks, so the
    // medium records hold the other 107. Adding or removing a lock in either set changes this
    // number and one of the kinds.
    EXPECT_EQ(locks, 129);
    const std::map<std::string, int> STATED = {{"TurnFlat", 61},    {"Hill1m", 39}, {"Hill2m", 20},
                                               {"StraightFlat", 7}, {"Hill3m", 1},  {"Hill4m", 1}};
    EXPECT_EQ(kinds, STATED);
}

TEST(SeasideHardLevelsTest, NineStraightTunnelsAcrossMediumAndHardMostlyOffTheirCellsCentre) {
    int straight = 0, offset = 0;
    const auto count = [&](const GameLevelData& r) {
        for (std::size_t t = 0; t < r.natureType.size(); ++t) {
            // The type decides the axis to measure: x for this kind, z for the other. Scenery of
            // other types is skipped, including turn tunnels such as TurnTunnel02.
            const bool alongX = r.natureType[t] == "TunnelStraightHorizontal";
            if (!alongX && r.natureType[t] != "TunnelVerticalContainer")
                continue;
            ++straight;
            // How far it sits along its axis from its cell's centre, and
            // whether the cell it leans toward holds a flat straight.
            const engine::Vector3& at = r.natureCoordinates[t];
            const float along = alongX ? at.x : at.z;
            // Cell centres are 2 apart, so halving, rounding and doubling finds the nearest one.
            // An item at 2.5 gives 1.25, then 1, then centre 2, a shift of 0.5 and a lean toward
            // the cell at 4.
            const float centre = std::round(along / 2) * 2;
            const float shift = std::fabs(along - centre);
            // An item exactly on its centre falls to the lower side, which doesn't matter because
            // a shift of 0 fails the range test below.
            const float toward = centre + (along > centre ? 2.0f : -2.0f);
            bool straightBeside = false;
            for (std::size_t i = 0; i < r.trackType.size(); ++i) {
                const engine::Vector3& p = r.trackCoordinates[i];
                // One match is enough and later pieces can't undo it. The cell across the axis is
                // found by the same rounding, and the straight's own height and yaw play no part.
                straightBeside =
                    straightBeside || (r.trackType[i] == "StraightFlat" &&
                                       OnCell(p, alongX ? toward : std::round(at.x / 2) * 2,
                                              alongX ? std::round(at.z / 2) * 2 : toward));
            }
            // Both conditions must hold: a shift within the range and a flat straight on the cell
            // leaned toward. Two of the nine tunnels fail at least one of them.
            offset += shift >= 0.255f && shift <= 0.965f && straightBeside;
        }
    };
    for (int level = 1; level <= 48; ++level)
        count(GameLevels::GetLevelDataWorld1Medium(level));
    for (int level = 1; level <= 24; ++level)
        count(GameLevels::GetLevelDataWorld1Hard(level));
    EXPECT_EQ(straight, 9);
    EXPECT_EQ(offset, 7);
}

TEST(SeasideHardLevelsTest, NumbersWithoutALevelGiveTheBareRecord) {
    // Covers both sides of the valid range 1 to 24, the neighbour of 99, and the extremes of int.
    // 97 and 98 are asked of the medium set in the lock count, but the hard set has nothing under
    // them.
    for (int level : {0, -1, 25, 97, 98, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevels::GetLevelDataWorld1Hard(level), "Seaside");
    }
}

TEST(SeasideHardLevelsTest, EachCallGivesARecordOfItsOwn) {
    GameLevelData first = GameLevels::GetLevelDataWorld1Hard(12);
    // Fetched before `first` is changed, so it serves as the untouched copy to which the later
    // fetch is compared.
    const GameLevelData second = GameLevels::GetLevelDataWorld1Hard(12);
    EXPECT_EQ(first.trackCoordinates, second.trackCoordinates);
    first.trackType.push_back("TurnFlat");
    first.natureType.clear();
    // If records shared their lists, this one would show the extra piece and the emptied scenery
    // of `first`.
    const GameLevelData third = GameLevels::GetLevelDataWorld1Hard(12);
    EXPECT_EQ(third.trackType, second.trackType);
    EXPECT_EQ(third.natureType, second.natureType);
}

}  // namespace
}  // namespace loopvard
