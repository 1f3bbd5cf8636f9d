#pragma once

#include <string>
#include <vector>

#include "LevelText.h"
#include "Search.h"
#include "level/GameLevelData.h"

namespace loopvard::levelrules {

// The tool's form of a catalogue record, for its exact search.
leveldesign::TextLevel ToText(const GameLevelData& record);

// Every circuit the pieces can close and the fewest moves, as the level
// session's rules allow (height moves from the second difficulty on).
leveldesign::SearchResult Prove(const GameLevelData& record, bool heightMoves);

int CountKind(const GameLevelData& record, const std::string& kind);
int CountTunnels(const GameLevelData& record);
bool IsTunnel(const std::string& kind);

// Cells holding two pieces.
int CrossingCells(const GameLevelData& record);

// Where each piece of the record stands when solved by `proof`.
std::vector<leveldesign::TextPiece> SolvedPieces(const GameLevelData& record,
                                                 const leveldesign::SearchResult& proof);

// Ground-plane distance from a scenery item to the nearest solved circuit piece.
double DistanceToCircuit(const GameLevelData& record, const leveldesign::SearchResult& proof,
                         std::size_t item);

// The bare record a number without a level gives: only its world is set.
void ExpectBareRecord(const GameLevelData& record, const std::string& worldType);

// Whether two positions stand on one cell of the grid.
bool SameCell(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace loopvard::levelrules
