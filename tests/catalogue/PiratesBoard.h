#pragma once

#include <string>
#include <utility>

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

}  // namespace loopvard::piratesboard
