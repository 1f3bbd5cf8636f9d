#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "level/GameLevelData.h"

// The checks the second world's level tables share, with the rules that part
// the medium table from the hard one as data.
namespace loopvard::piratesboard {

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

// One row of the second world's medium or hard level table, with its crossings and locks.
struct PiratesRow {
    int level, budget, fewest, pieces;
    std::vector<int> spares;
    std::array<int, 6> kinds;    // StraightFlat, TurnFlat, Hill1m to Hill4m
    std::vector<float> heights;  // every start height that occurs
    int trees, rocks, tunnels;
    std::vector<Crossing> crossings;
    std::vector<Lock> locks;
    int circuits;
};

// Where a level's depot stands and which way its station faces.
struct DepotSetUp {
    float x, z, rotation, stationYaw;
};

// The depot of a level in the cycle of eight the tables take in turn.
DepotSetUp CycleDepot(int level);

// What the medium and hard tables allow apart.
struct TableRules {
    float lowestStart;            // no piece starts lower (sunk pieces are crossings' lower pieces)
    bool upperListedFirst;        // a crossing lists its upper piece first, not just next to it
    int roomLow, roomHigh;        // moves the budget leaves over the fewest (a budget of 100 aside)
    int inPlaceLow, inPlaceHigh;  // circuit pieces already in place at the start
};

// The row's stated values against the record.
void ExpectRow(const GameLevelData& record, const PiratesRow& row, const DepotSetUp& depot);

// The board rules every record of the two tables keeps.
void ExpectBoardRules(const GameLevelData& record, const PiratesRow& row, const DepotSetUp& depot,
                      const TableRules& rules);

// The exact search: the stated circuit, fewest moves and spares, the pieces
// in place, and the park following the solved circuit.
void ExpectProved(const GameLevelData& record, const PiratesRow& row, const TableRules& rules);

// The station piece on the depot and piece 1 on its exit cell; gives the step
// from the station to that cell. The record holds two pieces at least.
std::pair<int, int> ExpectStationExit(const GameLevelData& record);

// The two pieces of one cell: listed next to each other (the upper one first
// when asked), a straight under a straight or a low hill, turned across it.
// Gives the upper and the lower piece.
std::pair<std::size_t, std::size_t> ExpectCrossingPair(const GameLevelData& record,
                                                       const std::vector<std::size_t>& pair,
                                                       bool upperListedFirst);

// Scenery on the ground within the board's bounds; tunnels and rocks unturned.
void ExpectSceneryOnBoard(const GameLevelData& record);

// How many times the record lists one scenery item.
int TimesListed(const GameLevelData& record, const std::string& kind, const engine::Vector3& at,
                float yaw);

// Each call gives a record of its own: changing one leaves the next call's untouched.
void ExpectRecordOfItsOwn(GameLevelData (*get)(int), int level);

}  // namespace loopvard::piratesboard
