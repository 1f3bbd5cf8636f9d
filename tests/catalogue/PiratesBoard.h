#pragma once

#include <string>
#include <utility>
#include <vector>

#include "LevelText.h"
#include "engine/math/Vector3.h"

// The second world's board, as its level tests read it.
namespace loopvard::piratesboard {

inline const char* const KINDS[] = {"StraightFlat", "TurnFlat", "Hill1m",
                                    "Hill2m",       "Hill3m",   "Hill4m"};

bool Near(float a, float b);
// The cell of a position, in whole units.
std::pair<int, int> CellOf(const engine::Vector3& p);
// The 6 x 5 block of cells and the two cells beside the station row.
bool OnGrid(std::pair<int, int> c);
// The cells where a crossing may stand.
bool CrossingCell(std::pair<int, int> c);
// How many levels a hill climbs; 0 for flat pieces.
int Rise(const std::string& kind);
// The tunnel kind that fits a piece in its solved pose on a cell centre.
std::string TunnelFor(const leveldesign::TextPiece& p);

// The heights (hundredths) at which a solved circuit enters and leaves each
// piece, in travel order from piece 1 back to the station; empty when the
// pieces on the circuit do not run round from the station.
std::vector<std::pair<int, int>> TravelHeights(const std::vector<leveldesign::TextPiece>& solved,
                                               const std::vector<bool>& onCircuit);

// The circuit's pieces in travel order from piece 1 back to the station;
// empty when they do not run round from the station.
std::vector<int> TravelOrder(const std::vector<leveldesign::TextPiece>& solved,
                             const std::vector<bool>& onCircuit);

// Whether the first hill from the station climbs, and the highest end
// (hundredths) the circuit reaches before it first descends.
struct FirstClimb {
    bool climbs = false;
    int peak = 0;
};
FirstClimb FirstClimbOf(const std::vector<std::pair<int, int>>& heights);

}  // namespace loopvard::piratesboard
