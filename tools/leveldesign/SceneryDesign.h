#pragma once

#include <map>
#include <string>
#include <vector>

#include "Geometry.h"
#include "LevelText.h"
#include "Rng.h"

namespace leveldesign {

// Scenery kinds that cover a piece, and the piece pose each one fits.
bool IsTunnel(const std::string& kind);
// The turn tunnels fit a turn piece in one solved quarter; straight tunnels a
// flat straight along x ("Horizontal") or z ("Vertical").
bool TunnelFits(const std::string& kind, Shape shape, int quarters);
// Where a tunnel over the piece at `cell` stands.
TextScenery TunnelOver(const std::string& kind, Cell cell, int quarters);

struct SceneryRequest {
    int world = 1;
    std::vector<Cell> occupied;  // cells holding any piece
    Cell station;
    std::vector<std::string> kinds;  // trees and rocks to place, one per item
    bool anyTrack = false;           // keep clear of every cell (shared scenery)
};

// Free spots for trees and rocks: clear of every occupied cell, inside the
// world's scenery bounds, apart from each other. Throws when they do not fit.
std::vector<TextScenery> PlaceScenery(const SceneryRequest& request, Rng& rng);

// Closest distance a tree or rock keeps from the centre of an occupied cell.
constexpr double SCENERY_CLEARANCE = 1.25;

}  // namespace leveldesign
