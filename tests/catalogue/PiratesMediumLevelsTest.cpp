#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "LevelRules.h"
#include "PiratesBoard.h"
#include "WholeRecord.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {
namespace {

using piratesboard::CellOf;
using piratesboard::CrossingCell;
using piratesboard::KINDS;
using piratesboard::Near;
using piratesboard::OnGrid;
using piratesboard::Rise;
using piratesboard::TunnelFor;

using levelrules::ExpectWhole;
using levelrules::WholeItem;
using levelrules::WholePiece;

struct Crossing {
    int upper;  // its lower piece follows it
    float x, z;
    const char* upperKind;
    float upperY, lowerY;
};

struct Lock {
    int index;
    const char* kind;
    engine::Vector3 at;
    float yaw;
};

// One row of the second world's medium level table, with its crossings and locks.
struct MediumRow {
    int level, budget, fewest, pieces;
    std::vector<int> spares;
    std::array<int, 6> kinds;    // StraightFlat, TurnFlat, Hill1m to Hill4m
    std::vector<float> heights;  // every start height that occurs
    int trees, rocks, tunnels;
    std::vector<Crossing> crossings;
    std::vector<Lock> locks;
    int circuits;
};

// Rows the design tool has not yet found a circuit for; until it does, these
// levels hold no record and the session treats them as past the last level.
const std::set<int> NOT_YET_DESIGNED = {7, 8, 14, 17, 19};

const MediumRow MEDIUM_ROWS[] = {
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

// The depot cycle: depot cell, rotation and station yaw.
struct DepotSetUp {
    float x, z, rotation, stationYaw;
};
const DepotSetUp DEPOT_CYCLE[] = {
    {5, 0, 0, 0},  {1, -4, 90, 270},  {5, 2, 0, 180}, {3, -4, 90, 90},
    {5, -2, 0, 0}, {-3, -4, 90, 270}, {5, 0, 0, 180}, {-1, -4, 90, 90},
};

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
const WholeItem MEDIUM_1_ITEMS[] = {
    {"TunnelVerticalContainer", -5, 1, 0}, {"TurnTunnel04", 3, 4, 0},
    {"Tree01", 0.12f, 4.31f, 0},           {"Tree02", 3.78f, 1.68f, 0},
    {"Tree03", -1.42f, 0.92f, 285.94f},    {"Tree01", 2.31f, -2.28f, 0},
    {"Tree02", -1.27f, -3.31f, 0},         {"Tree03", -3.04f, 2.78f, 37.26f},
    {"Tree02", 2.84f, -0.24f, 280.5f},     {"Rock01", -3.87f, -2.66f, 0},
    {"Rock02", 5.26f, -4.55f, 0},          {"Rock01", 0.15f, -4.02f, 0},
    {"Rock02", -2.42f, -1.3f, 0},
};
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

bool IsSpare(const MediumRow& row, int i) {
    return std::find(row.spares.begin(), row.spares.end(), i) != row.spares.end();
}

TEST(PiratesMediumLevelsTest, EveryRowHoldsForItsRecord) {
    for (const MediumRow& row : MEDIUM_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(row.level);
        const DepotSetUp& depot = DEPOT_CYCLE[(row.level - 1) % 8];
        EXPECT_EQ(r.worldType, "PiratesBay");
        EXPECT_EQ(r.levelType, "");
        EXPECT_TRUE(r.spawnTracks.empty());
        EXPECT_EQ(r.movesForThreeStars, row.budget);
        EXPECT_EQ(r.depotCoordinates, engine::Vector3(depot.x, -0.2f, depot.z));
        EXPECT_EQ(r.depotRotation, depot.rotation);
        if (static_cast<int>(r.trackType.size()) != row.pieces ||
            r.trackCoordinates.size() != r.trackType.size() ||
            r.trackRotations.size() != r.trackType.size()) {
            ADD_FAILURE() << r.trackType.size() << " pieces";
            continue;
        }
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(levelrules::CountKind(r, KINDS[k]), row.kinds[k]) << KINDS[k];
        }
        std::set<float> heights;
        for (const engine::Vector3& p : r.trackCoordinates)
            heights.insert(std::round(p.y * 10) / 10);
        std::set<float> stated;
        for (float h : row.heights)
            stated.insert(std::round(h * 10) / 10);
        EXPECT_EQ(heights, stated);

        // Locks: index, kind and pose.
        std::vector<int> lockIndices;
        for (const Lock& lock : row.locks) {
            lockIndices.push_back(lock.index);
            ASSERT_LT(lock.index, row.pieces);
            EXPECT_EQ(r.trackType[lock.index], lock.kind) << "lock " << lock.index;
            EXPECT_EQ(r.trackCoordinates[lock.index], lock.at) << "lock " << lock.index;
            EXPECT_EQ(r.trackRotations[lock.index], lock.yaw) << "lock " << lock.index;
        }
        EXPECT_EQ(r.lockedTracks, lockIndices);

        // Crossings: the pair, its cell, kinds and start heights.
        EXPECT_EQ(levelrules::CrossingCells(r), static_cast<int>(row.crossings.size()));
        for (const Crossing& c : row.crossings) {
            SCOPED_TRACE(testing::Message() << "crossing at piece " << c.upper);
            ASSERT_LT(c.upper + 1, row.pieces);
            EXPECT_EQ(r.trackType[c.upper], c.upperKind);
            EXPECT_EQ(r.trackType[c.upper + 1], "StraightFlat");
            EXPECT_EQ(r.trackCoordinates[c.upper], engine::Vector3(c.x, c.upperY, c.z));
            EXPECT_EQ(r.trackCoordinates[c.upper + 1], engine::Vector3(c.x, c.lowerY, c.z));
        }

        // Scenery counts.
        int trees = 0, rocks = 0;
        std::set<std::string> treeKinds;
        for (const std::string& kind : r.natureType) {
            if (kind.rfind("Tree", 0) == 0) {
                ++trees;
                treeKinds.insert(kind);
            }
            rocks += kind.rfind("Rock", 0) == 0;
        }
        EXPECT_EQ(trees, row.trees);
        EXPECT_EQ(rocks, row.rocks);
        EXPECT_EQ(levelrules::CountTunnels(r), row.tunnels);
        EXPECT_EQ(treeKinds.size(), 3u);
        EXPECT_EQ(r.natureCoordinates.size(), r.natureType.size());
        EXPECT_EQ(r.natureRotations.size(), r.natureType.size());
    }
}

TEST(PiratesMediumLevelsTest, EveryRecordKeepsTheBoardRules) {
    for (const MediumRow& row : MEDIUM_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(row.level);
        const DepotSetUp& depot = DEPOT_CYCLE[(row.level - 1) % 8];
        if (static_cast<int>(r.trackType.size()) != row.pieces) {
            ADD_FAILURE() << r.trackType.size() << " pieces";
            continue;
        }
        // The station piece on the depot, piece 1 on its exit cell, and the
        // station's other neighbour along the edge taken too.
        EXPECT_EQ(r.trackType[0], "StraightFlat");
        EXPECT_EQ(r.trackCoordinates[0], r.depotCoordinates + engine::Vector3(0, 0.5f, 0));
        EXPECT_EQ(r.trackRotations[0], depot.stationYaw);
        const int q = static_cast<int>(std::lround(r.trackRotations[0] / 90)) % 4;
        const float dx[] = {0, -2, 0, 2}, dz[] = {-2, 0, 2, 0};
        EXPECT_TRUE(Near(r.trackCoordinates[1].x, r.trackCoordinates[0].x + dx[q]) &&
                    Near(r.trackCoordinates[1].z, r.trackCoordinates[0].z + dz[q]));
        std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
        for (std::size_t i = 0; i < r.trackType.size(); ++i) {
            const engine::Vector3& p = r.trackCoordinates[i];
            ASSERT_TRUE(OnGrid(CellOf(p))) << "piece " << i;
            EXPECT_GE(p.y, 0.29f) << "piece " << i;
            EXPECT_LE(p.y + Rise(r.trackType[i]), 4.31f) << "piece " << i;
            EXPECT_TRUE(Near(p.y - std::floor(p.y), 0.3f)) << "piece " << i;
            cells[CellOf(p)].push_back(i);
        }
        const auto station = CellOf(r.trackCoordinates[0]);
        const std::pair<int, int> behind{station.first - static_cast<int>(dx[q]),
                                         station.second - static_cast<int>(dz[q])};
        EXPECT_TRUE(cells.count(behind)) << "the station's other neighbour";
        EXPECT_EQ(cells[station].size(), 1u);
        for (const auto& [cell, list] : cells) {
            ASSERT_LE(list.size(), 2u);
            if (list.size() < 2)
                continue;
            EXPECT_TRUE(CrossingCell(cell)) << "crossing at piece " << list[0];
            const std::size_t upper = list[0], lower = list[1];
            EXPECT_EQ(lower, upper + 1) << "a crossing lists its upper piece first";
            const float gap = r.trackCoordinates[upper].y - r.trackCoordinates[lower].y;
            EXPECT_TRUE(gap > 0.9f && gap < 3.1f) << "crossing at piece " << upper;
            EXPECT_EQ(r.trackType[lower], "StraightFlat");
            EXPECT_TRUE(r.trackType[upper] == "StraightFlat" || r.trackType[upper] == "Hill1m" ||
                        r.trackType[upper] == "Hill2m");
            EXPECT_FLOAT_EQ(
                std::fmod(std::fabs(r.trackRotations[upper] - r.trackRotations[lower]), 180.0f),
                90.0f);
            EXPECT_TRUE(std::find(r.lockedTracks.begin(), r.lockedTracks.end(),
                                  static_cast<int>(lower)) == r.lockedTracks.end());
        }
        for (int i : r.lockedTracks) {
            EXPECT_NE(i, 0);
            EXPECT_FALSE(IsSpare(row, i)) << "locked piece " << i;
        }
        for (std::size_t i = 0; i < r.natureType.size(); ++i) {
            const engine::Vector3& s = r.natureCoordinates[i];
            EXPECT_EQ(s.y, 0.0f);
            EXPECT_TRUE(s.x >= -6.35f && s.x <= 5.62f && s.z >= -4.63f && s.z <= 6.12f)
                << "item " << i;
            EXPECT_TRUE(r.natureRotations[i] >= 0 && r.natureRotations[i] < 360) << "item " << i;
            if (levelrules::IsTunnel(r.natureType[i]) || r.natureType[i].rfind("Rock", 0) == 0) {
                EXPECT_EQ(r.natureRotations[i], 0.0f) << "item " << i;
            }
        }
    }
}

TEST(PiratesMediumLevelsTest, EveryLevelIsProvedByTheExactSearch) {
    for (const MediumRow& row : MEDIUM_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "medium " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(row.level);
        const leveldesign::SearchResult proof = levelrules::Prove(r, true);
        EXPECT_EQ(proof.circuits, row.circuits);
        EXPECT_EQ(proof.fewestMoves, row.fewest);
        EXPECT_EQ(proof.lengths,
                  std::vector<int>{row.pieces - static_cast<int>(row.spares.size())});
        const int spareRoom = row.budget - row.fewest;
        EXPECT_TRUE(row.budget == 100 || (spareRoom >= 8 && spareRoom <= 16)) << spareRoom;
        if (static_cast<int>(proof.onCircuit.size()) != row.pieces) {
            ADD_FAILURE() << proof.onCircuit.size() << " pieces";
            continue;
        }
        for (int i = 0; i < row.pieces; ++i) {
            EXPECT_EQ(proof.onCircuit[i], !IsSpare(row, i)) << "piece " << i;
        }
        for (int i : r.lockedTracks) {
            EXPECT_EQ(proof.best[i], leveldesign::PieceMoves{}) << "locked piece " << i;
        }
        const std::vector<leveldesign::TextPiece> solved = levelrules::SolvedPieces(r, proof);
        // Not solved at the start, yet part of the circuit already in place.
        int inPlace = 0;
        for (int i = 0; i < row.pieces; ++i) {
            if (!proof.onCircuit[i])
                continue;
            inPlace += proof.best[i] == leveldesign::PieceMoves{};
        }
        EXPECT_GT(proof.fewestMoves, 0);
        EXPECT_GE(inPlace, 11);
        EXPECT_LE(inPlace, 25);
        // Spare pieces stand on cells of their own, away from the solved circuit.
        std::set<std::pair<int, int>> circuitCells;
        for (int i = 0; i < row.pieces; ++i) {
            if (proof.onCircuit[i])
                circuitCells.insert(CellOf(r.trackCoordinates[i]));
        }
        for (int i : row.spares) {
            EXPECT_FALSE(circuitCells.count(CellOf(r.trackCoordinates[i]))) << "spare " << i;
        }
        // The park follows the solved circuit.
        for (std::size_t i = 0; i < r.natureType.size(); ++i) {
            const engine::Vector3& s = r.natureCoordinates[i];
            if (!levelrules::IsTunnel(r.natureType[i])) {
                EXPECT_GE(levelrules::DistanceToCircuit(r, proof, i), 0.68) << "item " << i;
                continue;
            }
            bool over = false;
            for (std::size_t p = 0; p < solved.size(); ++p) {
                if (!proof.onCircuit[p] || !Near(static_cast<float>(solved[p].y), 0.3f))
                    continue;
                const float along = r.natureType[i] == "TunnelVerticalContainer"
                                        ? std::fabs(s.z - static_cast<float>(solved[p].z))
                                        : std::fabs(s.x - static_cast<float>(solved[p].x));
                const float beside = r.natureType[i] == "TunnelVerticalContainer"
                                         ? std::fabs(s.x - static_cast<float>(solved[p].x))
                                         : std::fabs(s.z - static_cast<float>(solved[p].z));
                const bool turnTunnel = r.natureType[i].rfind("TurnTunnel", 0) == 0;
                if (turnTunnel ? (along < 0.01f && beside < 0.01f)
                               : (along <= 1.01f && beside <= 0.29f)) {
                    over = over || TunnelFor(solved[p]) == r.natureType[i];
                }
            }
            EXPECT_TRUE(over) << "tunnel " << i << " " << r.natureType[i];
        }
    }
}

TEST(PiratesMediumLevelsTest, LevelsGivenWholeAreWhole) {
    const GameLevelData first = GameLevelsPirates::GetLevelDataPiratesMedium(1);
    EXPECT_EQ(first.movesForThreeStars, 34);
    EXPECT_EQ(first.depotCoordinates, engine::Vector3(5, -0.2f, 0));
    EXPECT_EQ(first.depotRotation, 0.0f);
    ExpectWhole(first, MEDIUM_1_PIECES, MEDIUM_1_ITEMS);
    const GameLevelData third = GameLevelsPirates::GetLevelDataPiratesMedium(3);
    EXPECT_EQ(third.movesForThreeStars, 25);
    EXPECT_EQ(third.depotCoordinates, engine::Vector3(5, -0.2f, 2));
    EXPECT_EQ(third.depotRotation, 0.0f);
    ExpectWhole(third, MEDIUM_3_PIECES, MEDIUM_3_ITEMS);
}

TEST(PiratesMediumLevelsTest, LevelSevenListsASpareAmongTheCircuit) {
    if (NOT_YET_DESIGNED.count(7))
        GTEST_SKIP() << "level 7 is not designed yet";
    const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(7);
    ASSERT_GT(r.trackType.size(), 26u);
    EXPECT_EQ(r.trackType[26], "StraightFlat");
    EXPECT_EQ(r.trackCoordinates[26], engine::Vector3(-5, 1.3f, 2));
}

TEST(PiratesMediumLevelsTest, LevelTenListsOneTreeTwice) {
    const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesMedium(10);
    int found = 0;
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        found += r.natureType[i] == "Tree03" &&
                 r.natureCoordinates[i] == engine::Vector3(-3.85f, 0, 2.44f) &&
                 r.natureRotations[i] == 0.0f;
    }
    EXPECT_EQ(found, 2);
}

TEST(PiratesMediumLevelsTest, NumbersWithoutALevelGiveOnlyTheWorld) {
    for (int level : {0, -1, 25, 99, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevelsPirates::GetLevelDataPiratesMedium(level),
                                     "PiratesBay");
    }
}

TEST(PiratesMediumLevelsTest, LevelsNotYetDesignedHoldNoRecord) {
    for (int level : NOT_YET_DESIGNED) {
        SCOPED_TRACE(testing::Message() << "medium " << level);
        EXPECT_TRUE(GameLevelsPirates::GetLevelDataPiratesMedium(level).trackType.empty());
    }
}

TEST(PiratesMediumLevelsTest, EachCallGivesARecordOfItsOwn) {
    GameLevelData first = GameLevelsPirates::GetLevelDataPiratesMedium(5);
    const GameLevelData second = GameLevelsPirates::GetLevelDataPiratesMedium(5);
    EXPECT_EQ(first.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(first.natureType, second.natureType);
    EXPECT_EQ(first.lockedTracks, second.lockedTracks);
    first.trackCoordinates.clear();
    first.lockedTracks.push_back(1);
    first.natureType[0] = "Rock01";
    const GameLevelData third = GameLevelsPirates::GetLevelDataPiratesMedium(5);
    EXPECT_EQ(third.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(third.lockedTracks, second.lockedTracks);
    EXPECT_EQ(third.natureType, second.natureType);
}

}  // namespace
}  // namespace loopvard
