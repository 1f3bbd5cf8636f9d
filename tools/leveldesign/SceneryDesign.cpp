/*
 * Matches tunnels to the pose of a track piece, works out where such a tunnel stands, and scatters
 * other scenery by random trial. Cells count in hundredths and scenery in whole units, hence the
 * divisions by 100. PlaceScenery first lists candidate spots from the grid, then draws, shifts and
 * tests spots for each requested kind, so its result depends on the state of the caller's
 * generator.
 */
#include "SceneryDesign.h"

#include <cmath>
#include <stdexcept>

namespace leveldesign {

namespace {

struct Bounds {
    double minX, maxX, minZ, maxZ;
};

Bounds BoundsOf(int world) {
    return world == 2 ? Bounds{-6.35, 5.62, -4.63, 6.12} : Bounds{-5.66, 4.79, -4.56, 5.21};
}

double Distance(double x, double z, const Cell& c) {
    return std::hypot(x - c.x / 100.0, z - c.z / 100.0);
}

}  // namespace

bool IsTunnel(const std::string& kind) {
    return kind.rfind("TurnTunnel", 0) == 0 || kind.rfind("Tunnel", 0) == 0;
}

bool TunnelFits(const std::string& kind, Shape shape, int quarters) {
    if (kind == "TunnelStraightHorizontal")
        return !shape.turn && shape.rise == 0 && quarters % 2 == 1;
    if (kind == "TunnelVerticalContainer")
        return !shape.turn && shape.rise == 0 && quarters % 2 == 0;
    if (!shape.turn)
        return false;
    if (kind == "TurnTunnel01")
        return quarters == 0;
    if (kind == "TurnTunnel03")
        return quarters == 1;
    if (kind == "TurnTunnel04")
        return quarters == 2;
    if (kind == "TurnTunnel02")
        return quarters == 3;
    return false;
}

TextScenery TunnelOver(const std::string& kind, Cell cell, int quarters) {
    // A turn tunnel sits a little towards the inside of its bend.
    double ox = 0, oz = 0;
    if (kind.rfind("TurnTunnel", 0) == 0) {
        ox = -0.14;
        oz = 0.14;
        // The offset above belongs to quarter 3, and each pass rotates it from (x, z) to (z, -x):
        // quarter 0 gets (0.14, 0.14), 1 gets (0.14, -0.14) and 2 gets (-0.14, -0.14). quarters
        // must be 0 to 3, the values q runs through, or the loop never ends.
        for (int q = 3; q != quarters; q = (q + 1) % 4) {
            const double x = ox;
            ox = oz;
            oz = -x;
        }
    }
    return {kind, RoundToHundredths(cell.x / 100.0 + ox), 0, RoundToHundredths(cell.z / 100.0 + oz),
            0};
}

std::vector<TextScenery> PlaceScenery(const SceneryRequest& req, Rng& rng) {
    const Bounds b = BoundsOf(req.world);
    const Grid grid = Grid::ForWorld(req.world);
    std::vector<std::pair<double, double>> spots;
    // Cell corners lie clear of any piece in any pose.
    for (const Cell& c : grid.cells) {
        for (int dx : {-1, 1}) {
            for (int dz : {-1, 1}) {
                spots.push_back({c.x / 100.0 + dx, c.z / 100.0 + dz});
            }
        }
    }
    for (const Cell& c : grid.cells) {
        spots.push_back({c.x / 100.0 - 1.45, c.z / 100.0});  // beyond the west edge
        // With anyTrack every cell counts as holding track, so the spots inside cells are left
        // out.
        if (req.anyTrack)
            continue;
        bool taken = false;
        for (const Cell& o : req.occupied)
            taken = taken || o == c;
        if (!taken) {
            for (int dx : {-1, 1}) {
                for (int dz : {-1, 1}) {
                    spots.push_back({c.x / 100.0 + 0.5 * dx, c.z / 100.0 + 0.5 * dz});
                }
            }
        }
    }
    std::vector<TextScenery> placed;
    for (const std::string& kind : req.kinds) {
        bool done = false;
        // An item placed earlier is not moved again, so 400 misses for one item fail the whole
        // request.
        for (int tries = 0; tries < 400 && !done; ++tries) {
            const auto& [sx, sz] = spots[rng.Below(static_cast<int>(spots.size()))];
            // The shift is at most 0.15 either way, and rounding comes before the tests so that
            // the position checked is the one stored.
            const double x = RoundToHundredths(sx + (rng.Unit() - 0.5) * 0.3);
            const double z = RoundToHundredths(sz + (rng.Unit() - 0.5) * 0.3);
            if (x < b.minX || x > b.maxX || z < b.minZ || z > b.maxZ)
                continue;
            bool clear = Distance(x, z, req.station) >= 1.8;
            for (const Cell& c : req.anyTrack ? grid.cells : req.occupied) {
                clear = clear && Distance(x, z, c) >= SCENERY_CLEARANCE;
            }
            for (const TextScenery& s : placed) {
                clear = clear && std::hypot(x - s.x, z - s.z) >= 0.9;
            }
            if (clear) {
                placed.push_back({kind, x, 0, z, 0});
                done = true;
            }
        }
        if (!done)
            throw std::runtime_error("scenery does not fit");
    }
    return placed;
}

}  // namespace leveldesign
