/*
 * Checks the second world's 48 easy levels against a table of expected figures, the rules of the
 * board and an exact search. The table-driven tests fetch each row's record; those about solving
 * also prove it with height moves off, then use one piece index for record, proof and solved list
 * alike. Other tests compare three levels in full, and try numbers without a level, the dispatch
 * by difficulty and the independence of returned records. The tests share only constant tables, so
 * their order is free. A failed ASSERT leaves its test at once, and the rows after it go
 * unchecked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "LevelRules.h"
#include "PiratesBoard.h"
#include "PiratesRowChecks.h"
#include "WholeRecord.h"
#include "catalogue/GameLevels.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {
namespace {

using piratesboard::CellOf;
using piratesboard::Near;
using piratesboard::OnGrid;
using piratesboard::Rise;
using piratesboard::TunnelFor;

using levelrules::ExpectWhole;
using levelrules::WholeItem;
using levelrules::WholePiece;

// One row of the second world's easy level table.
struct PiratesEasyRow {
    // The level number is passed to the catalogue and named in the failure trace, so it must match
    // the row's data; the position in the table is not used.
    int level;
    // The depot's height is the same in each row, -0.2, so only x and z are listed. stationTurn is
    // the stored rotation of piece 0, apart from the depot's own rotation.
    float depotX, depotZ, depotTurn, stationTurn;
    // pieces must equal onCircuit plus extras, as in level 2 with 34 = 30 + 4. A crossing holds
    // two pieces on one cell, so the same level's 34 pieces with 2 crossings fill 32 cells. budget
    // is the stored three-star figure, while fewest is what the search must find.
    int budget, fewest, pieces, onCircuit, crossings, extras;
    // Zero-based indices into the record's piece list, compared in order as well as by value.
    std::vector<int> locked;
};

// Levels whose circuit does not yet reach the top before it first descends
// (level 14 should climb to 2.3 first).
const std::set<int> TOP_FIRST_NOT_YET = {14, 34};

// Levels whose list does not yet follow the circuit from piece 1: their
// repeats' stated lock and crossing indices fall out of travel order.
const std::set<int> TRAVEL_ORDER_NOT_YET = {2, 3, 12, 14, 18, 31};

// Changing a level's pieces can move several columns at once. An added piece off the circuit
// raises both pieces and extras, and on an occupied cell it raises crossings too; fewest and
// onCircuit have to come from a new search.
const PiratesEasyRow EASY_ROWS[] = {
    {1, 5, 0, 0, 0, 100, 14, 28, 28, 0, 0, {}},
    {2, -1, -4, 90, 90, 35, 17, 34, 30, 2, 4, {12, 14, 15, 16}},
    {3, 5, 0, 0, 180, 30, 16, 37, 30, 6, 7, {4, 6}},
    {4, 5, 0, 0, 180, 30, 19, 34, 28, 3, 6, {3, 6, 10}},
    {5, -3, -4, 90, 270, 100, 20, 33, 32, 2, 1, {}},
    {6, -3, -4, 90, 270, 32, 20, 33, 30, 2, 3, {}},
    {7, 5, -2, 0, 0, 31, 21, 33, 32, 1, 1, {}},
    {8, 5, -2, 0, 0, 33, 22, 34, 32, 3, 2, {}},
    {9, 3, -4, 90, 90, 33, 21, 31, 30, 0, 1, {}},
    {10, 3, -4, 90, 90, 30, 19, 31, 30, 0, 1, {}},
    {11, 5, 2, 0, 180, 30, 20, 35, 34, 3, 1, {}},
    {12, 5, 2, 0, 180, 30, 20, 35, 32, 4, 3, {}},
    {13, 1, -4, 90, 270, 30, 20, 33, 30, 1, 3, {7}},
    {14, 1, -4, 90, 270, 28, 19, 33, 32, 3, 1, {}},
    {15, 5, 0, 0, 0, 28, 19, 35, 32, 3, 3, {}},
    {16, 5, 0, 0, 0, 31, 21, 33, 28, 2, 5, {}},
    {17, -1, -4, 90, 90, 34, 24, 32, 32, 0, 0, {}},
    {18, -1, -4, 90, 90, 32, 22, 33, 32, 2, 1, {}},
    {19, 5, 0, 0, 180, 29, 19, 34, 30, 3, 4, {5}},
    {20, 5, 0, 0, 180, 36, 26, 34, 32, 3, 2, {}},
    {21, -3, -4, 90, 270, 33, 23, 35, 34, 3, 1, {}},
    {22, -3, -4, 90, 270, 30, 19, 31, 28, 1, 3, {}},
    {23, 5, -2, 0, 0, 32, 22, 33, 30, 1, 3, {}},
    {24, 5, -2, 0, 0, 32, 22, 34, 28, 3, 6, {}},
    {25, 3, -4, 90, 90, 40, 28, 32, 32, 0, 0, {}},
    {26, 3, -4, 90, 90, 32, 22, 33, 28, 1, 5, {}},
    {27, 5, 2, 0, 180, 25, 17, 35, 30, 4, 5, {}},
    {28, 5, 2, 0, 0, 31, 21, 34, 32, 3, 2, {}},
    {29, 1, -4, 90, 270, 32, 22, 34, 30, 3, 4, {}},
    {30, 1, -4, 90, 270, 32, 22, 33, 28, 3, 5, {}},
    {31, 5, 0, 0, 0, 27, 18, 32, 28, 2, 4, {}},
    {32, 5, 0, 0, 0, 36, 26, 34, 30, 3, 4, {}},
    {33, -1, -4, 90, 90, 35, 24, 33, 32, 1, 1, {}},
    {34, -1, -4, 90, 90, 32, 22, 34, 32, 3, 2, {}},
    {35, 5, 0, 0, 180, 44, 34, 34, 32, 2, 2, {}},
    {36, 5, 0, 0, 180, 34, 24, 35, 32, 4, 3, {}},
    {37, -3, -4, 90, 270, 31, 21, 32, 30, 1, 2, {}},
    {38, -3, -4, 90, 270, 34, 24, 33, 28, 2, 5, {}},
    {39, 5, -2, 0, 0, 30, 20, 33, 30, 2, 3, {26}},
    {40, 5, -2, 0, 0, 35, 24, 36, 32, 4, 4, {}},
    {41, 3, -4, 90, 90, 31, 21, 33, 22, 1, 11, {}},
    {42, 3, -4, 90, 90, 42, 31, 35, 30, 3, 5, {}},
    {43, 5, 2, 0, 180, 34, 23, 34, 28, 2, 6, {}},
    {44, 5, 2, 0, 180, 36, 25, 34, 26, 2, 8, {}},
    {45, 1, -4, 90, 270, 31, 21, 32, 28, 0, 4, {}},
    {46, 1, -4, 90, 270, 36, 25, 35, 32, 4, 3, {25}},
    {47, 5, 0, 0, 0, 36, 28, 33, 30, 1, 3, {}},
    {48, 5, 0, 0, 0, 33, 23, 33, 30, 1, 3, {}},
};
// Piece order is part of the data, since locks and proofs refer to pieces by index. These 28
// pieces stand on 28 cells, none of them at z 6, so the board test leaves level 1 out of its
// checks on filled cells and on the z 6 pair.
const WholePiece EASY_1_PIECES[] = {
    {"StraightFlat", 5, 0.3, 0, 0, false},    {"Hill2m", 5, 0.3, -2, 180, false},
    {"TurnFlat", 5, 2.3, -4, 0, false},       {"Hill2m", 3, 2.3, -4, 0, false},
    {"TurnFlat", 1, 4.3, -4, 90, false},      {"TurnFlat", 1, 4.3, -2, 180, false},
    {"TurnFlat", 3, 4.3, -2, 270, false},     {"Hill3m", 3, 1.3, 0, 180, false},
    {"TurnFlat", 3, 1.3, 2, 270, false},      {"Hill2m", 1, 1.3, 2, 270, false},
    {"Hill3m", -1, 0.3, 2, 180, false},       {"TurnFlat", -3, 0.3, 2, 90, false},
    {"StraightFlat", -3, 0.3, 0, 270, false}, {"TurnFlat", -3, 0.3, -2, 180, false},
    {"TurnFlat", -1, 0.3, -2, 270, false},    {"TurnFlat", -1, 0.3, -4, 0, false},
    {"Hill1m", -3, 0.3, -4, 270, false},      {"TurnFlat", -5, 1.3, -4, 90, false},
    {"Hill1m", -5, 1.3, -2, 270, false},      {"StraightFlat", -5, 2.3, 0, 0, false},
    {"Hill1m", -5, 2.3, 2, 0, false},         {"TurnFlat", -5, 3.3, 4, 180, false},
    {"Hill3m", -3, 0.3, 4, 270, false},       {"StraightFlat", -1, 0.3, 4, 0, false},
    {"Hill2m", 1, 0.3, 4, 90, false},         {"Hill1m", 3, 1.3, 4, 270, false},
    {"TurnFlat", 5, 1.3, 4, 270, false},      {"Hill1m", 5, 0.3, 2, 0, false},
};
// Tunnel kinds follow the solved pose, not the stored one. The straight at (-1, 4) is stored at
// turn 0, which would call for TunnelVerticalContainer, yet the item there is
// TunnelStraightHorizontal because the piece is turned when solved.
const WholeItem EASY_1_ITEMS[] = {
    {"Tree01", 3.89, 2.44, 0},
    {"Tree02", -3.51, 2.44, 7.01},
    {"Tree03", -1.45, -0.04, 0},
    {"TunnelStraightHorizontal", -1, 4, 0},
    {"TunnelVerticalContainer", -3, 0, 0},
    {"TurnTunnel01", -1, -4, 0},
    {"Tree01", 0.44, 5.53, 289.03},
    {"Tree02", 1.44, 0.76, 287.69},
    {"Tree03", 3.42, -3.09, 83.12},
    {"Tree01", -3.28, -2.71, 289.03},
    {"Tree02", 0.55, -3.72, 146.25},
    {"Tree03", 1.55, 3.19, 76.78},
    {"Rock01", 4.01, -1.98, 0},
    {"Rock02", 5.28, -4.63, 0},
    {"Rock01", -1.57, 5.66, 0},
    {"Rock02", -6.14, 0.03, 0},
    {"Tree01", -0.17, 0.62, 311.91},
    {"Tree03", 0, -1.24, 260.56},
};
// Entries 4 and 5 are the level's one crossing, at (1, 0), with the upper piece at 2.3 listed
// before the lower at 0.3. Entry 7 carries the lock that the row for level 13 names, and the last
// three entries are its extras.
const WholePiece EASY_13_PIECES[] = {
    {"StraightFlat", 1, 0.3, -4, 270, false}, {"TurnFlat", 3, 0.3, -4, 0, false},
    {"Hill2m", 3, 0.3, -2, 0, false},         {"TurnFlat", 3, 2.3, 0, 180, false},
    {"Hill2m", 1, 2.3, 0, 270, false},        {"StraightFlat", 1, 0.3, 0, 0, false},
    {"Hill2m", -1, 2.3, 0, 90, false},        {"TurnFlat", -3, 2.3, 0, 180, true},
    {"Hill2m", -3, 0.3, -2, 0, false},        {"TurnFlat", -3, 0.3, -4, 0, false},
    {"TurnFlat", -5, 0.3, -4, 90, false},     {"Hill3m", -5, 0.3, -2, 0, false},
    {"Hill1m", -5, 2.3, 0, 180, false},       {"StraightFlat", -5, 2.3, 2, 270, false},
    {"TurnFlat", -5, 2.3, 4, 180, false},     {"TurnFlat", -3, 2.3, 4, 180, false},
    {"TurnFlat", -3, 2.3, 2, 0, false},       {"TurnFlat", -1, 2.3, 2, 270, false},
    {"Hill1m", -1, 1.3, 4, 270, false},       {"TurnFlat", -1, 1.3, 6, 180, false},
    {"TurnFlat", 1, 1.3, 6, 270, false},      {"TurnFlat", 1, 1.3, 4, 0, false},
    {"Hill1m", 3, 1.3, 4, 90, false},         {"TurnFlat", 5, 2.3, 4, 270, false},
    {"TurnFlat", 5, 2.3, 2, 270, false},      {"Hill2m", 3, 0.3, 2, 90, false},
    {"TurnFlat", 1, 0.3, 2, 180, false},      {"TurnFlat", 1, 0.3, -2, 0, false},
    {"TurnFlat", -1, 0.3, -2, 180, false},    {"TurnFlat", -1, 0.3, -4, 90, false},
    {"Hill2m", 5, 0.3, -2, 0, false},         {"TurnFlat", 5, 0.3, -4, 0, false},
    {"StraightFlat", 5, 2.3, 0, 270, false},
};
// Both tunnels here stand on cell centres, (1, 2) and (-3, -4), so both are compared with the
// solved piece on their cell.
const WholeItem EASY_13_ITEMS[] = {
    {"Tree01", 5.31, -3.99, 47.67},   {"Tree02", 4.6, -1.81, 0},
    {"Tree03", 4.44, 0.55, 92.82},    {"TurnTunnel04", 1, 2, 0},
    {"TurnTunnel01", -3, -4, 0},      {"Tree01", -1.52, -1.56, 47.67},
    {"Tree02", -4.02, -1.91, 345.66}, {"Tree03", 3.86, 2.85, 92.82},
    {"Tree01", -3.88, 2.39, 358.69},  {"Tree02", 0.09, 4.47, 345.66},
    {"Tree03", -0.58, 0.97, 92.82},   {"Rock01", -3.5, 0.06, 0},
    {"Rock02", -1.98, 3.01, 0},       {"Rock01", 2.04, -1.85, 0},
    {"Rock02", 5.34, -0.62, 0},       {"Tree01", -6.15, 0.61, 347.86},
    {"Tree02", -1.95, 4.6, 345.66},
};
// With no crossings and no extras, these 32 pieces fill the 30 cells of the block and the two at z
// 6 exactly once.
const WholePiece EASY_17_PIECES[] = {
    {"StraightFlat", -1, 0.3, -4, 90, false}, {"Hill4m", -3, 0.3, -4, 270, false},
    {"TurnFlat", -5, 4.3, -4, 90, false},     {"Hill3m", -5, 1.3, -2, 270, false},
    {"TurnFlat", -5, 1.3, 0, 0, false},       {"TurnFlat", -3, 1.3, 0, 180, false},
    {"TurnFlat", -3, 1.3, -2, 90, false},     {"TurnFlat", -1, 1.3, -2, 90, false},
    {"Hill1m", -1, 1.3, 0, 90, false},        {"TurnFlat", -1, 2.3, 2, 90, false},
    {"Hill2m", -3, 0.3, 2, 90, false},        {"TurnFlat", -5, 0.3, 2, 90, false},
    {"TurnFlat", -5, 0.3, 4, 180, false},     {"StraightFlat", -3, 0.3, 4, 90, false},
    {"TurnFlat", -1, 0.3, 4, 0, false},       {"TurnFlat", -1, 0.3, 6, 180, false},
    {"TurnFlat", 1, 0.3, 6, 270, false},      {"TurnFlat", 1, 0.3, 4, 90, false},
    {"Hill2m", 3, 0.3, 4, 180, false},        {"TurnFlat", 5, 2.3, 4, 270, false},
    {"TurnFlat", 5, 2.3, 2, 0, false},        {"Hill1m", 3, 1.3, 2, 0, false},
    {"TurnFlat", 1, 1.3, 2, 0, false},        {"StraightFlat", 1, 1.3, 0, 90, false},
    {"TurnFlat", 1, 1.3, -2, 0, false},       {"TurnFlat", 3, 1.3, -2, 0, false},
    {"TurnFlat", 3, 1.3, 0, 90, false},       {"TurnFlat", 5, 1.3, 0, 0, false},
    {"Hill1m", 5, 0.3, -2, 0, false},         {"TurnFlat", 5, 0.3, -4, 0, false},
    {"StraightFlat", 3, 0.3, -4, 90, false},  {"StraightFlat", 1, 0.3, -4, 90, false},
};
// Two tunnels stand between cell centres, at x -2.45 and at z 5. They match no piece position, so
// the check of tunnel against piece does not reach them; the full comparison of this level covers
// them.
const WholeItem EASY_17_ITEMS[] = {
    {"TunnelStraightHorizontal", 3, -4, 0},
    {"TunnelStraightHorizontal", -2.45, 4, 0},
    {"TurnTunnel01", -1, 4, 0},
    {"TurnTunnel02", 1, 6, 0},
    {"TunnelVerticalContainer", 1, 5, 0},
    {"TurnTunnel03", 1, 4, 0},
    {"Tree01", 2.11, -0.13, 0},
    {"Tree02", -1.94, 0, 346.54},
    {"Tree03", 4.5, 1.03, 289.42},
    {"Tree01", -3.85, -1.75, 0},
    {"Tree02", -5.37, 1.17, 263.17},
    {"Tree03", -0.75, 2.29, 289.42},
    {"Tree01", 4.02, -1.81, 0},
    {"Tree02", 3.08, 3.05, 244.65},
    {"Tree03", -0.04, -2.21, 289.42},
    {"Rock01", -3.72, 2.72, 0},
    {"Rock02", 3.01, 0.65, 0},
    {"Rock01", 0.07, -0.42, 0},
    {"Rock02", -3.24, 0.68, 0},
    {"Rock02", -6.06, -0.42, 0},
};

// Compares stored figures only, without a search. The sizes are asserted before piece 0 is read
// and before crossings are counted, because the later lines index the lists on the strength of
// them.
TEST(PiratesEasyLevelsTest, EveryRowHoldsForItsRecord) {
    for (const PiratesEasyRow& row : EASY_ROWS) {
        SCOPED_TRACE(testing::Message() << "easy " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(row.level);
        EXPECT_EQ(r.worldType, "PiratesBay");
        EXPECT_EQ(r.depotCoordinates, engine::Vector3(row.depotX, -0.2f, row.depotZ));
        EXPECT_EQ(r.depotRotation, row.depotTurn);
        // Ties the depot's turn to its row as a rule of its own: 90 on the edge row z -4,
        // otherwise 0. A wrong figure entered in both the table and the record would pass the line
        // above but fail here.
        EXPECT_EQ(r.depotRotation, row.depotZ == -4 ? 90.0f : 0.0f);
        EXPECT_EQ(r.movesForThreeStars, row.budget);
        EXPECT_EQ(r.lockedTracks, row.locked);
        EXPECT_EQ(r.levelType, "");
        EXPECT_TRUE(r.spawnTracks.empty());
        ASSERT_EQ(static_cast<int>(r.trackType.size()), row.pieces);
        ASSERT_EQ(r.trackCoordinates.size(), r.trackType.size());
        ASSERT_EQ(r.trackRotations.size(), r.trackType.size());
        EXPECT_EQ(r.trackRotations[0], row.stationTurn);
        EXPECT_EQ(levelrules::CrossingCells(r), row.crossings);
        ASSERT_EQ(r.natureCoordinates.size(), r.natureType.size());
        EXPECT_EQ(r.natureRotations.size(), r.natureType.size());
        EXPECT_GE(r.natureType.size(), 13u);
        EXPECT_LE(r.natureType.size(), 22u);
    }
}

TEST(PiratesEasyLevelsTest, EveryRecordKeepsTheBoardRules) {
    for (const PiratesEasyRow& row : EASY_ROWS) {
        SCOPED_TRACE(testing::Message() << "easy " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(row.level);
        ASSERT_GE(r.trackType.size(), 2u);
        // The station piece, and piece 1 on its local -z side.
        piratesboard::ExpectStationExit(r);
        // Groups piece indices by cell, in list order, so that a crossing shows up as a list of
        // two.
        std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
        for (std::size_t i = 0; i < r.trackType.size(); ++i) {
            const engine::Vector3& p = r.trackCoordinates[i];
            ASSERT_TRUE(OnGrid(CellOf(p))) << "piece " << i;
            // The range is 0.3 to 4.3 with 0.01 of slack for float rounding. The upper limit
            // applies to the top of a hill, so a Hill3m may stand no higher than 1.3.
            EXPECT_GE(p.y, 0.29f);
            EXPECT_LE(p.y + Rise(r.trackType[i]), 4.31f) << "piece " << i;
            cells[CellOf(p)].push_back(i);
        }
        if (row.level != 1) {
            // Must come before the lookups below, because operator[] adds an empty entry for a
            // cell that is absent and would raise the count. The lowest case is a level such as
            // 31, whose 32 pieces with 2 crossings fill exactly 30 cells.
            EXPECT_GE(cells.size(), 30u);
            // The two cells at z 6: turns at one height.
            const auto& left = cells[{-1, 6}];
            // Adding a map entry leaves references to other entries valid, so the first list can
            // still be used after this lookup.
            const auto& right = cells[{1, 6}];
            ASSERT_EQ(left.size(), 1u);
            ASSERT_EQ(right.size(), 1u);
            EXPECT_EQ(r.trackType[left[0]], "TurnFlat");
            EXPECT_EQ(r.trackType[right[0]], "TurnFlat");
            EXPECT_EQ(r.trackCoordinates[left[0]].y, r.trackCoordinates[right[0]].y);
        }
        for (const auto& [cell, list] : cells) {
            // Three pieces on one cell are ruled out here, since the pair check that follows is
            // made for two.
            ASSERT_LE(list.size(), 2u);
            if (list.size() < 2)
                continue;
            piratesboard::ExpectCrossingPair(r, list, true);
        }
        piratesboard::ExpectSceneryOnBoard(r);
    }
}

// Solves each level as stored and holds the proof against the row. One circuit means the solution
// is unique, so statements about pieces on the circuit and their turns have a single answer to be
// checked against.
TEST(PiratesEasyLevelsTest, EveryLevelIsProvedByTheExactSearch) {
    for (const PiratesEasyRow& row : EASY_ROWS) {
        SCOPED_TRACE(testing::Message() << "easy " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(row.level);
        const leveldesign::SearchResult proof = levelrules::Prove(r, false);
        EXPECT_EQ(proof.circuits, 1);
        EXPECT_EQ(proof.fewestMoves, row.fewest);
        const int on =
            static_cast<int>(std::count(proof.onCircuit.begin(), proof.onCircuit.end(), true));
        EXPECT_EQ(on, row.onCircuit);
        EXPECT_EQ(row.pieces - on, row.extras);
        // Extras come last; level 35 lists one in mid-list.
        const int midListExtra = row.level == 35 ? 26 : -1;
        for (int i = 0; i < static_cast<int>(proof.onCircuit.size()); ++i) {
            // Without a mid-list extra the first onCircuit places belong to the circuit. Level 35
            // has 32 circuit pieces and its extra at 26, so the limit moves to 33 beyond that
            // place: 0 to 25 and 27 to 32 are on the circuit, 26 and 33 are not.
            const bool circuitPlace = i < row.onCircuit + (i > midListExtra && midListExtra >= 0);
            EXPECT_EQ(proof.onCircuit[i], circuitPlace && i != midListExtra)
                << "extras come last; piece " << i;
        }
        // A locked piece has to be part of the solution and already stand in its solved turn, as
        // the player cannot turn it.
        for (int i : r.lockedTracks) {
            EXPECT_TRUE(proof.onCircuit[i]) << "locked piece " << i;
            EXPECT_EQ(proof.best[i].quarterTurns, 0) << "locked piece " << i;
        }
        // Heights are solved as stored, and the circuit climbs to 4.3.
        float top = 0;
        // Only circuit pieces count towards the top, and a hill counts with its rise: a Hill2m
        // stored at 2.3 reaches 4.3. An extra at that height would not satisfy the check.
        for (std::size_t i = 0; i < r.trackType.size(); ++i) {
            EXPECT_EQ(proof.best[i].heightSteps, 0);
            if (proof.onCircuit[i])
                top = std::max(top, r.trackCoordinates[i].y + Rise(r.trackType[i]));
        }
        EXPECT_FLOAT_EQ(top, 4.3f);
        const std::vector<leveldesign::TextPiece> solved = levelrules::SolvedPieces(r, proof);
        // The turns at z 6 follow each other on the circuit; in levels 16, 30 and
        // 48 both are extras.
        if (row.level != 1) {
            const bool extrasAtSix = row.level == 16 || row.level == 30 || row.level == 48;
            for (std::size_t i = 0; i < r.trackType.size(); ++i) {
                if (CellOf(r.trackCoordinates[i]).second == 6) {
                    EXPECT_EQ(proof.onCircuit[i], !extrasAtSix) << "piece " << i;
                }
            }
        }
        // From the station the first hill climbs, and the circuit reaches the top
        // before it first descends; level 14 climbs to 2.3 first.
        const piratesboard::FirstClimb climb =
            piratesboard::FirstClimbOf(piratesboard::TravelHeights(solved, proof.onCircuit));
        // Also fails when the walk round the circuit does not close, because an empty list of
        // heights leaves climbs false.
        EXPECT_TRUE(climb.climbs);
        if (!TOP_FIRST_NOT_YET.count(row.level)) {
            // Peaks are measured at piece ends in hundredths, so the expected 450 lies 20 above
            // the 4.3 found from the stored heights.
            EXPECT_EQ(climb.peak, row.level == 14 ? 250 : 450);
        }
        // The park follows the solved circuit.
        for (std::size_t i = 0; i < r.natureType.size(); ++i) {
            const engine::Vector3& s = r.natureCoordinates[i];
            if (!levelrules::IsTunnel(r.natureType[i])) {
                if (row.level != 1 && row.level != 13 && row.level != 17) {
                    // The distance is taken to the solved circuit alone, so scenery may stand
                    // nearer to an extra.
                    EXPECT_GE(levelrules::DistanceToCircuit(r, proof, i), 0.5) << "item " << i;
                }
                continue;
            }
            for (std::size_t p = 0; p < solved.size(); ++p) {
                // Position alone picks the piece, and the loop runs on after a match. On a
                // crossing both pieces are therefore tested, and an upper piece above 0.3 fails
                // the height check. A hill fails too, since TunnelFor gives an empty kind for it.
                if (Near(solved[p].x, s.x) && Near(solved[p].z, s.z)) {
                    EXPECT_TRUE(proof.onCircuit[p]) << "tunnel " << i;
                    EXPECT_FLOAT_EQ(static_cast<float>(solved[p].y), 0.3f) << "tunnel " << i;
                    EXPECT_EQ(TunnelFor(solved[p]), r.natureType[i]) << "tunnel " << i;
                }
            }
        }
    }
}

// The lower piece of each crossing, by its upper piece.
std::map<int, int> LowerPieces(const GameLevelData& r) {
    // Each list keeps piece order, and cells without exactly two pieces are left out of the
    // result. For level 13 the result is the single entry 4 to 5. At equal heights the piece
    // listed second would count as the upper one.
    std::map<std::pair<int, int>, std::vector<int>> cells;
    for (std::size_t i = 0; i < r.trackType.size(); ++i)
        cells[CellOf(r.trackCoordinates[i])].push_back(static_cast<int>(i));
    std::map<int, int> lower;
    for (const auto& [cell, list] : cells) {
        if (list.size() != 2)
            continue;
        const bool firstHigher = r.trackCoordinates[list[0]].y > r.trackCoordinates[list[1]].y;
        lower[firstHigher ? list[0] : list[1]] = firstHigher ? list[1] : list[0];
    }
    return lower;
}

// Bounds how many circuit pieces the player must turn. The count leaves out the station, locked
// pieces and the lower piece of each crossing, so it can be smaller than the number of pieces the
// proof turns.
TEST(PiratesEasyLevelsTest, EightToFifteenPiecesStartInATurnThatDoesNotFit) {
    for (const PiratesEasyRow& row : EASY_ROWS) {
        SCOPED_TRACE(testing::Message() << "easy " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(row.level);
        const leveldesign::SearchResult proof = levelrules::Prove(r, false);
        std::set<int> lowers;
        for (const auto& [upper, lower] : LowerPieces(r))
            lowers.insert(lower);
        int misfits = 0;
        // Starts at 1 because piece 0 is the station.
        for (int i = 1; i < static_cast<int>(proof.onCircuit.size()); ++i) {
            const bool locked = std::count(r.lockedTracks.begin(), r.lockedTracks.end(), i) > 0;
            misfits += proof.onCircuit[i] && !locked && !lowers.count(i) &&
                       proof.best[i].quarterTurns != 0;
        }
        EXPECT_GE(misfits, 8);
        EXPECT_LE(misfits, 15);
    }
}

// Rebuilds the piece order that the listing rules call for from the solved circuit, then requires
// it to be 0, 1, 2 and so on. A piece out of place shows as the first index where the two lists
// differ.
TEST(PiratesEasyLevelsTest, TheListFollowsTheCircuitFromPieceOne) {
    // Circuit pieces listed after the circuit's last piece, before the extras.
    const std::map<int, std::vector<int>> listedLate = {
        {2, {29}}, {3, {28, 29}}, {31, {25, 26, 27}}};
    for (const PiratesEasyRow& row : EASY_ROWS) {
        if (TRAVEL_ORDER_NOT_YET.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "easy " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(row.level);
        const leveldesign::SearchResult proof = levelrules::Prove(r, false);
        const std::vector<int> travel =
            piratesboard::TravelOrder(levelrules::SolvedPieces(r, proof), proof.onCircuit);
        // An empty walk means the pieces do not run round from the station, and there would be no
        // order to compare.
        ASSERT_FALSE(travel.empty());
        const std::map<int, int> lowerOf = LowerPieces(r);
        std::map<int, int> upperOf;
        for (const auto& [upper, lower] : lowerOf)
            upperOf[lower] = upper;
        // Levels 5 and 35 list each crossing pair where the circuit passes under.
        const bool pairsAtLower = row.level == 5 || row.level == 35;
        // The walk leaves the station out, so it is entered by hand as the first piece.
        std::vector<int> expected = {0};
        std::set<int> listed = {0};
        // The set's insert reports whether the piece is new, which keeps a piece from being listed
        // twice.
        const auto list = [&](int piece) {
            if (listed.insert(piece).second)
                expected.push_back(piece);
        };
        const auto late = listedLate.find(row.level);
        for (int piece : travel) {
            if (late != listedLate.end() &&
                std::count(late->second.begin(), late->second.end(), piece))
                continue;
            // A pair is listed upper piece first, where the circuit passes over
            // (in levels 5 and 35 where it passes under).
            const bool upper = lowerOf.count(piece) > 0;
            const bool lower = upperOf.count(piece) > 0;
            // The circuit visits a crossing cell twice, and this passes over one of the visits. In
            // level 13 the walk reaches upper piece 4 first and lists 4 and 5 together; when it
            // comes to piece 5 much later, it skips it.
            if ((lower && !pairsAtLower) || (upper && pairsAtLower))
                continue;
            // The upper piece goes first whichever of the two the walk is on; the next step adds
            // the lower one.
            list(lower ? upperOf.at(piece) : piece);
            if (upper || lower)
                list(upper ? lowerOf.at(piece) : piece);
        }
        if (late != listedLate.end())
            expected.insert(expected.end(), late->second.begin(), late->second.end());
        for (int i = 0; i < static_cast<int>(proof.onCircuit.size()); ++i) {
            // Extras go in after the circuit is complete, since level 35 needs at least 26 entries
            // before one can be placed at index 26. That insertion moves the later circuit pieces
            // up by one, and the other extra, 33, is then appended.
            if (!proof.onCircuit[i])
                expected.insert(row.level == 35 && i == 26 ? expected.begin() + 26 : expected.end(),
                                i);
        }
        std::vector<int> actual(r.trackType.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            actual[i] = static_cast<int>(i);
        EXPECT_EQ(expected, actual);
    }
}

// Proves each level twice, with and without its lock. Without it there are two circuits, and the
// last length listed equals that of the locked level, so the lock is what leaves a single
// solution. Each of these four levels has exactly one locked piece.
TEST(PiratesEasyLevelsTest, LocksRuleOutAShorterCircuit) {
    for (int level : {13, 19, 39, 46}) {
        SCOPED_TRACE(testing::Message() << "easy " << level);
        GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(level);
        const leveldesign::SearchResult locked = levelrules::Prove(r, false);
        // Works on the test's own copy of the record, so clearing the locks does not touch the
        // catalogue.
        r.lockedTracks.clear();
        const leveldesign::SearchResult unlocked = levelrules::Prove(r, false);
        EXPECT_EQ(unlocked.circuits, 2);
        ASSERT_EQ(unlocked.lengths.size(), 2u);
        EXPECT_EQ(unlocked.lengths.back(), locked.lengths.back());
    }
}

// The budget is checked beside each comparison because the piece and item lists do not contain it.
// A change to one of these levels has to be made in its lists here as well as in its table row.
TEST(PiratesEasyLevelsTest, LevelsGivenWholeAreWhole) {
    const GameLevelData first = GameLevelsPirates::GetLevelDataPiratesEasy(1);
    EXPECT_EQ(first.movesForThreeStars, 100);
    ExpectWhole(first, EASY_1_PIECES, EASY_1_ITEMS);
    const GameLevelData thirteen = GameLevelsPirates::GetLevelDataPiratesEasy(13);
    EXPECT_EQ(thirteen.movesForThreeStars, 30);
    ExpectWhole(thirteen, EASY_13_PIECES, EASY_13_ITEMS);
    const GameLevelData seventeen = GameLevelsPirates::GetLevelDataPiratesEasy(17);
    EXPECT_EQ(seventeen.movesForThreeStars, 34);
    ExpectWhole(seventeen, EASY_17_PIECES, EASY_17_ITEMS);
}

TEST(PiratesEasyLevelsTest, LevelTwoCrossesAtItsLockedHill) {
    const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesEasy(2);
    ASSERT_GT(r.trackType.size(), 13u);
    EXPECT_EQ(r.trackType[12], "Hill1m");
    EXPECT_EQ(r.trackType[13], "StraightFlat");
    // SameCell ignores height, so the 0 given for y plays no part; the height gap of the two
    // pieces is checked separately below.
    EXPECT_TRUE(levelrules::SameCell(r.trackCoordinates[12], engine::Vector3(1, 0, 4)));
    EXPECT_TRUE(levelrules::SameCell(r.trackCoordinates[13], engine::Vector3(1, 0, 4)));
    EXPECT_FLOAT_EQ(r.trackCoordinates[12].y - r.trackCoordinates[13].y, 1.0f);
}

// 0 and 49 lie just outside the levels 1 to 48. The extreme integers cover arithmetic on the
// number, where a step such as level - 1 would overflow at INT_MIN.
TEST(PiratesEasyLevelsTest, NumbersWithoutALevelGiveOnlyTheWorld) {
    for (int level : {0, -1, 49, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevelsPirates::GetLevelDataPiratesEasy(level),
                                     "PiratesBay");
    }
}

// Compares what the dispatcher returns with a direct call to each difficulty's own function, at
// both ends and in the middle of the range and at 49, which has no easy level.
TEST(PiratesEasyLevelsTest, DispatchHandsEachDifficultyItsTable) {
    for (int level : {1, 24, 25, 48, 49}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GameLevelsPirates::GetLevelDataPirates(1, level).trackCoordinates,
                  GameLevelsPirates::GetLevelDataPiratesEasy(level).trackCoordinates);
        EXPECT_EQ(GameLevelsPirates::GetLevelDataPirates(2, level).trackCoordinates,
                  GameLevelsPirates::GetLevelDataPiratesMedium(level).trackCoordinates);
        EXPECT_EQ(GameLevelsPirates::GetLevelDataPirates(3, level).trackCoordinates,
                  GameLevelsPirates::GetLevelDataPiratesHard(level).trackCoordinates);
        EXPECT_EQ(GameLevels::GetLevelData(2, 1, level).natureCoordinates,
                  GameLevelsPirates::GetLevelDataPiratesEasy(level).natureCoordinates);
    }
    // Two empty records would also compare equal above, so one known size, 28, shows that real
    // data comes through.
    EXPECT_EQ(GameLevelsPirates::GetLevelDataPirates(1, 1).trackType.size(), 28u);
    for (int difficulty : {0, 4, -1, INT_MIN, INT_MAX}) {
        const GameLevelData r = GameLevelsPirates::GetLevelDataPirates(difficulty, 1);
        // An unknown difficulty gives no world at all, unlike an unknown level number, which still
        // gives "PiratesBay".
        EXPECT_EQ(r.worldType, "");
        EXPECT_EQ(r.levelType, "");
        EXPECT_TRUE(r.trackCoordinates.empty() && r.natureType.empty() && r.lockedTracks.empty());
    }
}

// Changes one record after a second was fetched, then fetches a third. The added coordinate and
// the cleared scenery must not show in it, so callers may edit their record freely, as the lock
// test does.
TEST(PiratesEasyLevelsTest, EachCallGivesARecordOfItsOwn) {
    GameLevelData first = GameLevelsPirates::GetLevelDataPiratesEasy(7);
    const GameLevelData second = GameLevelsPirates::GetLevelDataPiratesEasy(7);
    EXPECT_EQ(first.trackCoordinates, second.trackCoordinates);
    first.trackCoordinates.push_back({0, 0, 0});
    first.natureType.clear();
    const GameLevelData third = GameLevelsPirates::GetLevelDataPiratesEasy(7);
    EXPECT_EQ(third.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(third.natureType, second.natureType);
}

}  // namespace
}  // namespace loopvard
