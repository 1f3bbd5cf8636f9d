#pragma once

#include <vector>

#include "Geometry.h"
#include "LevelText.h"
#include "Rng.h"
#include "RowFacts.h"

namespace leveldesign {

// The finished park of a designed level: tunnels over ground-level circuit
// pieces of the kinds that fit their solved poses, trees and rocks beside the
// solved circuit (and the other poses `otherPoses` of shorter circuits) and
// off the station's cell, and clear of the items `standing` already.
std::vector<TextScenery> DesignRowScenery(const RowFacts& facts, int world, const TextLevel& level,
                                          const std::vector<int>& solvedQuarters,
                                          const std::vector<int>& solvedY,
                                          const std::vector<std::pair<Cell, int>>& otherPoses,
                                          Rng& rng, const std::vector<TextScenery>& standing = {});

// The tunnel kind that fits a piece in its solved pose, or empty.
std::string RowTunnelKind(int world, const std::string& pieceKind, int quarters);

// Ground-plane distance from (x, z) to the centre line of a piece in a pose.
double DistanceToTrack(const std::string& kind, double cellX, double cellZ, int quarters, double x,
                       double z);

// Closest a tree or rock stands to the centre line of a circuit piece.
constexpr double TRACK_CLEARANCE = 0.68;

}  // namespace leveldesign
