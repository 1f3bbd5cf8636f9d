#pragma once

#include <array>
#include <vector>

#include "level/GameLevelData.h"

namespace loopvard::levelrules {

// One summary row of a first-world medium or hard table.
struct SeasideRow {
    int level;
    int budget;
    float depotX, depotZ, depotTurn;
    float stationYaw;
    int pieces;
    std::array<int, 6> kinds;   // StraightFlat, TurnFlat, Hill1m to Hill4m
    std::vector<int> circuits;  // circuit lengths; empty when none closes
    std::vector<int> locked;
    int crossings;
    float lowest, highest;
    int scenery;
    int tunnels;
    bool turnList;
    const char* levelType;
};

// What a test record may break of the table rules, as the tables state it.
struct Exemptions {
    bool pieceCount = false;  // fewer pieces than the table's range
    bool emptyCells = false;  // more than three empty cells
    bool exitCell = false;    // piece 1 stands off the station's exit cell
    int tallHill = -1;        // the one hill whose top reaches beyond 4.3
};

// The row's stated values against the record (adds test failures).
void ExpectRow(const GameLevelData& record, const SeasideRow& row);

// The rules every record of the first world's medium and hard tables keeps.
void ExpectSeasideRules(const GameLevelData& record, const SeasideRow& row, int minPieces,
                        const Exemptions& exempt);

// The exact search: the stated circuit lengths (heights aside, and with
// heights unless `lengthsWithHeights` is false), the fewest moves within the
// budget, the locked pieces on the circuit, the trees and rocks off it.
void ExpectProved(const GameLevelData& record, const SeasideRow& row, bool extrasLast,
                  bool checkScenery, bool lengthsWithHeights = true);

}  // namespace loopvard::levelrules
