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
    int first;  // the upper piece, with its lower piece next (unless lowerFirst)
    float x, z;
    const char* upperKind;
    float upperY, lowerY;
    bool lowerFirst = false;
};

struct Lock {
    int index;
    const char* kind;
    engine::Vector3 at;
    float yaw;
};

// One row of the second world's hard level table, with its crossings and locks.
struct HardRow {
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
const std::set<int> NOT_YET_DESIGNED = {3, 4, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23};

const HardRow HARD_ROWS[] = {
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

// The depot cycle: depot cell, rotation and station yaw.
struct DepotSetUp {
    float x, z, rotation, stationYaw;
};
const DepotSetUp DEPOT_CYCLE[] = {
    {5, 0, 0, 0},  {1, -4, 90, 270},  {5, 2, 0, 180}, {3, -4, 90, 90},
    {5, -2, 0, 0}, {-3, -4, 90, 270}, {5, 0, 0, 180}, {-1, -4, 90, 90},
};

DepotSetUp DepotOf(int level) {
    DepotSetUp depot = DEPOT_CYCLE[(level - 1) % 8];
    if (level == 11)
        depot.stationYaw = 0;  // the one hard level whose station faces the other way
    return depot;
}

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

bool IsSpare(const HardRow& row, int i) {
    return std::find(row.spares.begin(), row.spares.end(), i) != row.spares.end();
}

// The lower and upper piece of a stated crossing.
std::pair<int, int> LowerUpper(const Crossing& c) {
    return c.lowerFirst ? std::make_pair(c.first, c.first + 1)
                        : std::make_pair(c.first + 1, c.first);
}

TEST(PiratesHardLevelsTest, EveryRowHoldsForItsRecord) {
    for (const HardRow& row : HARD_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesHard(row.level);
        const DepotSetUp depot = DepotOf(row.level);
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
            SCOPED_TRACE(testing::Message() << "crossing at piece " << c.first);
            ASSERT_LT(c.first + 1, row.pieces);
            const auto [lower, upper] = LowerUpper(c);
            EXPECT_EQ(r.trackType[upper], c.upperKind);
            EXPECT_EQ(r.trackType[lower], "StraightFlat");
            EXPECT_EQ(r.trackCoordinates[upper], engine::Vector3(c.x, c.upperY, c.z));
            EXPECT_EQ(r.trackCoordinates[lower], engine::Vector3(c.x, c.lowerY, c.z));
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

TEST(PiratesHardLevelsTest, EveryRecordKeepsTheBoardRules) {
    for (const HardRow& row : HARD_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesHard(row.level);
        const DepotSetUp depot = DepotOf(row.level);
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
            EXPECT_GE(p.y, -2.71f) << "piece " << i;
            EXPECT_LE(p.y + Rise(r.trackType[i]), 4.31f) << "piece " << i;
            EXPECT_TRUE(Near(p.y - std::floor(p.y), 0.3f)) << "piece " << i;
            cells[CellOf(p)].push_back(i);
        }
        const auto station = CellOf(r.trackCoordinates[0]);
        const std::pair<int, int> behind{station.first - static_cast<int>(dx[q]),
                                         station.second - static_cast<int>(dz[q])};
        EXPECT_TRUE(cells.count(behind)) << "the station's other neighbour";
        EXPECT_EQ(cells[station].size(), 1u);
        std::set<std::size_t> lowerPieces;
        for (const auto& [cell, list] : cells) {
            ASSERT_LE(list.size(), 2u);
            if (list.size() < 2)
                continue;
            EXPECT_TRUE(CrossingCell(cell)) << "crossing at piece " << list[0];
            EXPECT_EQ(list[1], list[0] + 1) << "a crossing's pieces are listed together";
            const bool firstHigher = r.trackCoordinates[list[0]].y > r.trackCoordinates[list[1]].y;
            const std::size_t upper = firstHigher ? list[0] : list[1];
            const std::size_t lower = firstHigher ? list[1] : list[0];
            lowerPieces.insert(lower);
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
        // Only a crossing's lower piece starts below the ground, right after its upper piece.
        for (std::size_t i = 0; i < r.trackType.size(); ++i) {
            if (r.trackCoordinates[i].y > 0.29f)
                continue;
            EXPECT_TRUE(lowerPieces.count(i)) << "sunk piece " << i;
            ASSERT_GT(i, 0u);
            EXPECT_TRUE(levelrules::SameCell(r.trackCoordinates[i - 1], r.trackCoordinates[i]))
                << "sunk piece " << i;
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

TEST(PiratesHardLevelsTest, EveryLevelIsProvedByTheExactSearch) {
    for (const HardRow& row : HARD_ROWS) {
        if (NOT_YET_DESIGNED.count(row.level))
            continue;
        SCOPED_TRACE(testing::Message() << "hard " << row.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesHard(row.level);
        const leveldesign::SearchResult proof = levelrules::Prove(r, true);
        EXPECT_EQ(proof.circuits, row.circuits);
        EXPECT_EQ(proof.fewestMoves, row.fewest);
        EXPECT_EQ(proof.lengths,
                  std::vector<int>{row.pieces - static_cast<int>(row.spares.size())});
        const int spareRoom = row.budget - row.fewest;
        EXPECT_TRUE(row.budget == 100 || (spareRoom >= 4 && spareRoom <= 13)) << spareRoom;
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
        int inPlace = 0;
        for (int i = 0; i < row.pieces; ++i) {
            if (!proof.onCircuit[i])
                continue;
            inPlace += proof.best[i] == leveldesign::PieceMoves{};
            // Sunk pieces are lifted back to the ground or above.
            EXPECT_GE(solved[i].y, 0.29) << "piece " << i;
        }
        EXPECT_GT(proof.fewestMoves, 0);
        EXPECT_GE(inPlace, 8);
        EXPECT_LE(inPlace, 22);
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

TEST(PiratesHardLevelsTest, LevelsGivenWholeAreWhole) {
    const GameLevelData first = GameLevelsPirates::GetLevelDataPiratesHard(1);
    EXPECT_EQ(first.movesForThreeStars, 45);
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
    struct Twice {
        int level;
        const char* kind;
        engine::Vector3 at;
        float yaw;
    };
    const Twice cases[] = {{14, "Tree03", {0.92f, 0, 3.16f}, 308.89f},
                           {15, "Rock02", {1.36f, 0, 0.49f}, 0}};
    for (const Twice& c : cases) {
        if (NOT_YET_DESIGNED.count(c.level))
            continue;
        SCOPED_TRACE(testing::Message() << "hard " << c.level);
        const GameLevelData r = GameLevelsPirates::GetLevelDataPiratesHard(c.level);
        int found = 0;
        for (std::size_t i = 0; i < r.natureType.size(); ++i) {
            found += r.natureType[i] == c.kind && r.natureCoordinates[i] == c.at &&
                     r.natureRotations[i] == c.yaw;
        }
        EXPECT_EQ(found, 2);
    }
}

TEST(PiratesHardLevelsTest, NumbersWithoutALevelGiveOnlyTheWorld) {
    for (int level : {0, -1, 25, 99, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        levelrules::ExpectBareRecord(GameLevelsPirates::GetLevelDataPiratesHard(level),
                                     "PiratesBay");
    }
}

TEST(PiratesHardLevelsTest, LevelsNotYetDesignedHoldNoRecord) {
    for (int level : NOT_YET_DESIGNED) {
        SCOPED_TRACE(testing::Message() << "hard " << level);
        EXPECT_TRUE(GameLevelsPirates::GetLevelDataPiratesHard(level).trackType.empty());
    }
}

TEST(PiratesHardLevelsTest, EachCallGivesARecordOfItsOwn) {
    GameLevelData first = GameLevelsPirates::GetLevelDataPiratesHard(2);
    const GameLevelData second = GameLevelsPirates::GetLevelDataPiratesHard(2);
    EXPECT_EQ(first.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(first.natureType, second.natureType);
    EXPECT_EQ(first.lockedTracks, second.lockedTracks);
    first.trackCoordinates.clear();
    first.lockedTracks.push_back(1);
    first.natureType[0] = "Rock01";
    const GameLevelData third = GameLevelsPirates::GetLevelDataPiratesHard(2);
    EXPECT_EQ(third.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(third.lockedTracks, second.lockedTracks);
    EXPECT_EQ(third.natureType, second.natureType);
}

}  // namespace
}  // namespace loopvard
