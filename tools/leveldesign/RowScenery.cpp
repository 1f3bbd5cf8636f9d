/*
 * Builds a level's scenery list in a fixed order: stated tunnels, further tunnels drawn from the
 * track pieces that take one, then trees and rocks thrown at random until they land clear. Later
 * steps lean on earlier ones: plants are spaced from the tunnels already in the list, and an item
 * listed twice is copied after the shuffle. solvedQuarters and solvedY run parallel to
 * level.pieces, and a negative quarter count marks a piece off the solved circuit. Counts that
 * cannot be met throw a runtime_error naming the level instead of returning a partial list.
 */
#include "RowScenery.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Geometry.h"

namespace leveldesign {

namespace {

struct Bounds {
    double minX, maxX, minZ, maxZ;
};

// World 2 has its own rectangle for random plant positions; any other world number gets the second
// one.
Bounds BoundsOf(int world) {
    return world == 2 ? Bounds{-6.35, 5.62, -4.63, 6.12} : Bounds{-5.66, 4.79, -4.56, 5.21};
}

// Projects the point onto the segment and clamps to its ends, so a point past an end is measured
// to that end. A zero-length segment is treated as the single point a.
double SegmentDistance(double px, double pz, double ax, double az, double bx, double bz) {
    const double dx = bx - ax, dz = bz - az;
    const double len = dx * dx + dz * dz;
    double t = len > 0 ? ((px - ax) * dx + (pz - az) * dz) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), pz - (az + t * dz));
}

// Where a turn tunnel of the first world sits off its cell's centre.
void TurnTunnelShift(const std::string& kind, double& x, double& z) {
    if (kind == "TurnTunnel01") {
        x = -0.03, z = 0.02;
    } else if (kind == "TurnTunnel02") {
        x = -0.13, z = 0.07;
    } else if (kind == "TurnTunnel03") {
        x = 0.08, z = 0.09;
    } else {
        // Both outputs are written in each branch, so whatever the caller passed in is replaced
        // even for a kind without a shift.
        x = z = 0;
    }
}

}  // namespace

// A straight looks the same after a half turn, so just the parity of quarters counts; a turn needs
// its exact quarter. Negative quarters would still yield a kind, so callers rule them out first.
std::string RowTunnelKind(int world, const std::string& pieceKind, int quarters) {
    if (pieceKind == "StraightFlat") {
        return quarters % 2 == 0 ? "TunnelVerticalContainer" : "TunnelStraightHorizontal";
    }
    if (pieceKind != "TurnFlat")
        return "";
    switch (quarters) {
        case 0:
            return "TurnTunnel01";
        case 1:
            return "TurnTunnel03";
        case 2:
            return world == 2 ? "TurnTunnel04" : "";
        default:
            return "TurnTunnel02";
    }
}

// Takes the piece's two end points from its pose, then measures to the line between them or, for a
// turn, to the arc. Height plays no part, so raised track keeps plants away as ground track does.
double DistanceToTrack(const std::string& kind, double cellX, double cellZ, int quarters, double x,
                       double z) {
    const Shape shape = ShapeOf(kind);
    const auto ends = EndsOf(shape, {Hundredths(cellX), Hundredths(cellZ)}, 0, quarters);
    const double ax = ends[0].point.x / 100.0, az = ends[0].point.z / 100.0;
    const double bx = ends[1].point.x / 100.0, bz = ends[1].point.z / 100.0;
    if (!shape.turn)
        return SegmentDistance(x, z, ax, az, bx, bz);
    // A quarter circle of radius 1 about the cell corner between its ends.
    const double cx = ax + bx - cellX, cz = az + bz - cellZ;
    // The arc is walked as eight chords of 11.25 degrees each, which stray from the true circle by
    // less than 0.005. For a cell at (0, 0) with ends (1, 0) and (0, 1), the centre comes out at
    // (1, 1).
    double best = 1e9;
    double px = ax, pz = az;
    for (int k = 1; k <= 8; ++k) {
        const double a0 = std::atan2(az - cz, ax - cx);
        double a1 = std::atan2(bz - cz, bx - cx);
        // Keeps the sweep on the short way round: from -90 to 180 degrees the raw difference is
        // 270, so the end becomes -180 and the sweep is a quarter turn.
        if (a1 - a0 > M_PI)
            a1 -= 2 * M_PI;
        if (a0 - a1 > M_PI)
            a1 += 2 * M_PI;
        const double a = a0 + (a1 - a0) * k / 8.0;
        const double qx = cx + std::cos(a), qz = cz + std::sin(a);
        best = std::min(best, SegmentDistance(x, z, px, pz, qx, qz));
        px = qx;
        pz = qz;
    }
    return best;
}

std::vector<TextScenery> DesignRowScenery(const RowFacts& f, int world, const TextLevel& level,
                                          const std::vector<int>& solvedQuarters,
                                          const std::vector<int>& solvedY,
                                          const std::vector<std::pair<Cell, int>>& otherPoses,
                                          Rng& rng, const std::vector<TextScenery>& standing) {
    // Cells are compared in whole hundredths, so rounding noise in the piece's coordinates cannot
    // hide a match. A tunnel shaped for the solved pose would not suit a cell that another circuit
    // passes in a different one.
    auto shared = [&](const TextPiece& p) {
        for (const auto& [cell, q] : otherPoses) {
            if (cell == Cell{Hundredths(p.x), Hundredths(p.z)})
                return true;
        }
        return false;
    };
    std::vector<TextScenery> items;
    // The piece counts itself, so 1 means it is alone on its cell; a crossing's pair gives 2.
    auto sharing = [&](const TextPiece& p) {
        int n = 0;
        for (const TextPiece& o : level.pieces)
            n += o.x == p.x && o.z == p.z;
        return n;
    };
    // A tunnel fits over single ground-level circuit pieces that take its kind.
    auto fits = [&](std::size_t i, const std::string& kind) {
        const TextPiece& p = level.pieces[i];
        return i > 0 && solvedQuarters[i] >= 0 && solvedY[i] == GROUND &&
               RowTunnelKind(world, p.kind, solvedQuarters[i]) == kind && !shared(p) &&
               sharing(p) == 1;
    };
    // Stated straight tunnels first: the two cells either side of the spot.
    std::vector<bool> covered(level.pieces.size(), false);
    for (const TextScenery& at : f.tunnelsAt) {
        // The window reaches 1.5 along the tunnel and 0.5 across. With cells 2 apart, a tunnel at
        // x = 2 takes the pieces at 1 and 3 and leaves out the one at 5.
        const bool alongX = at.kind == "TunnelStraightHorizontal";
        int under = 0;
        for (std::size_t i = 0; i < level.pieces.size(); ++i) {
            const TextPiece& p = level.pieces[i];
            const double along = alongX ? p.x - at.x : p.z - at.z;
            const double across = alongX ? p.z - at.z : p.x - at.x;
            if (std::fabs(along) > 1.5 || std::fabs(across) > 0.5)
                continue;
            // One unfit piece inside the window fails the level, even a spare that merely starts
            // there.
            if (!fits(i, at.kind))
                throw std::runtime_error("level " + std::to_string(f.level) +
                                         ": no track for its stated tunnel");
            covered[i] = true;
            ++under;
        }
        if (under != 2)
            throw std::runtime_error("level " + std::to_string(f.level) +
                                     ": no track for its stated tunnel");
        items.push_back(at);
    }
    // Other tunnels: over single ground-level circuit pieces, one per piece.
    std::vector<int> candidates;
    // Starts at 1 because fits refuses piece 0. The row may ask for one exact kind, for "turn"
    // meaning whichever turn tunnel fits, or for nothing in particular.
    for (std::size_t i = 1; i < level.pieces.size(); ++i) {
        if (covered[i] || solvedQuarters[i] < 0)
            continue;
        const std::string kind = RowTunnelKind(world, level.pieces[i].kind, solvedQuarters[i]);
        const bool kindFits = f.otherTunnels.empty() || kind == f.otherTunnels ||
                              (f.otherTunnels == "turn" && kind.rfind("TurnTunnel", 0) == 0);
        // The empty test is needed: for a piece that takes no tunnel, fits would compare empty
        // with empty and accept it.
        if (!kind.empty() && fits(i, kind) && kindFits)
            candidates.push_back(static_cast<int>(i));
    }
    // After the shuffle the first entries form a random choice without repeats, so no piece gets
    // two tunnels.
    rng.Shuffle(candidates);
    const int others = f.tunnels - static_cast<int>(f.tunnelsAt.size());
    if (static_cast<int>(candidates.size()) < others) {
        throw std::runtime_error("level " + std::to_string(f.level) + ": no room for its tunnels");
    }
    for (int t = 0; t < others; ++t) {
        const TextPiece& p = level.pieces[candidates[t]];
        const std::string kind = RowTunnelKind(world, p.kind, solvedQuarters[candidates[t]]);
        // Turn tunnels move off centre just in world 1. Straight ones slide up to 0.3 either way
        // along their own axis; a draw of 0.75 gives 0.15.
        double dx = 0, dz = 0;
        if (kind.rfind("TurnTunnel", 0) == 0) {
            if (world == 1)
                TurnTunnelShift(kind, dx, dz);
        } else {
            // Straight tunnels may slide a little along their track.
            const double along = RoundToHundredths((rng.Unit() - 0.5) * 0.6);
            (kind == "TunnelStraightHorizontal" ? dx : dz) = along;
        }
        items.push_back({kind, RoundToHundredths(p.x + dx), 0, RoundToHundredths(p.z + dz), 0});
    }

    // Trees and rocks.
    const int duplicate = f.duplicateTree.empty() ? 0 : 1;
    // The stated scenery total includes the tunnels and the second copy. With 20 items, 4 tunnels
    // and a duplicate, 15 plants are drawn here and the copy is added at the end.
    const int plantCount = f.scenery - f.tunnels - duplicate;
    const bool rockTwice = f.duplicateTree.rfind("Rock", 0) == 0;
    int rocks = 0;
    if (f.plants) {
        // The stated counts hold the item listed twice.
        rocks = f.plants->second - (rockTwice ? 1 : 0);
    } else {
        // Without stated counts there are 2 to 4 rocks, but no more than a third of the plants: 9
        // plants and a draw of 4 give 3 rocks.
        rocks = std::min(plantCount / 3, 2 + rng.Below(3));
    }
    const int trees = plantCount - rocks;
    // Also catches tunnels and the copy alone exceeding the stated total, which makes plantCount
    // negative.
    if (trees < 0)
        throw std::runtime_error("level " + std::to_string(f.level) + ": too few items");
    std::vector<std::string> kinds;
    const char* const TREES[] = {"Tree01", "Tree02", "Tree03"};
    // Cycling from a random start keeps the tree kinds within one of each other in number.
    const int firstTree = rng.Below(3);
    for (int t = 0; t < trees; ++t)
        kinds.push_back(TREES[(firstTree + t) % 3]);
    // The rocks alternate kinds, the one the row states more of first.
    const bool rock02First = f.rockKinds && f.rockKinds->second > f.rockKinds->first;
    // With rock02First, three rocks become Rock02, Rock01, Rock02; otherwise Rock01 leads.
    for (int r = 0; r < rocks; ++r)
        kinds.push_back((r % 2 == 1) != rock02First ? "Rock02" : "Rock01");
    // The copying step looks this kind up in the finished list, so at least one must be drawn.
    // Overwriting a name instead of adding one keeps the total.
    if (duplicate && std::find(kinds.begin(), kinds.end(), f.duplicateTree) == kinds.end()) {
        kinds.front() = f.duplicateTree;
    }
    // Alternation yields counts that differ by at most one before the copy is added, so a more
    // uneven stated split is refused here.
    if (f.rockKinds) {
        const auto listed = [&](const char* kind) {
            return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)) +
                   (f.duplicateTree == kind ? 1 : 0);
        };
        if (listed("Rock01") != f.rockKinds->first || listed("Rock02") != f.rockKinds->second)
            throw std::runtime_error("level " + std::to_string(f.level) +
                                     ": the rocks cannot take the stated kinds");
    }
    const Bounds b = BoundsOf(world);
    const Grid grid = Grid::ForWorld(world);
    const double stationX = f.depotX, stationZ = f.depotZ;
    // Spares are skipped, since they have no solved pose to keep clear of.
    auto trackClear = [&](double x, double z) {
        for (std::size_t i = 0; i < level.pieces.size(); ++i) {
            if (solvedQuarters[i] < 0)
                continue;
            const TextPiece& p = level.pieces[i];
            if (DistanceToTrack(p.kind, p.x, p.z, solvedQuarters[i], x, z) < TRACK_CLEARANCE) {
                return false;
            }
        }
        return true;
    };
    auto clear = [&](double x, double z) {
        if (std::fabs(x - stationX) < 1.0 && std::fabs(z - stationZ) < 1.0)
            return false;
        // Beyond the grid only just: near some cell.
        bool near = false;
        // Half a cell is 1, so 1.6 lets a plant stand up to 0.6 beyond the outer border of the
        // grid.
        for (const Cell& c : grid.cells) {
            near = near || (std::fabs(x - c.x / 100.0) <= 1.6 && std::fabs(z - c.z / 100.0) <= 1.6);
        }
        if (!near || !trackClear(x, z))
            return false;
        // The poses of other circuits are measured as flat turns, whatever piece the level has on
        // that cell.
        for (const auto& [cell, q] : otherPoses) {
            if (DistanceToTrack("TurnFlat", cell.x / 100.0, cell.z / 100.0, q, x, z) <
                TRACK_CLEARANCE) {
                return false;
            }
        }
        // Tunnels already in items count here too. The as_const gives both pointers the same type,
        // which the braced list needs.
        for (const std::vector<TextScenery>* placed : {&std::as_const(items), &standing}) {
            for (const TextScenery& s : *placed) {
                if (std::hypot(x - s.x, z - s.z) < 0.6)
                    return false;
            }
        }
        return true;
    };
    // Standing items are not moved, so a conflict cannot be solved by drawing again and ends the
    // design. Tunnels are exempt because they belong over track.
    for (const TextScenery& item : standing) {
        // Trees and rocks that stand already keep clear of this track too.
        const bool onStation =
            std::fabs(item.x - stationX) < 1.0 && std::fabs(item.z - stationZ) < 1.0;
        if (item.kind.find("Tunnel") == std::string::npos &&
            (onStation || !trackClear(item.x, item.z)))
            throw std::runtime_error("level " + std::to_string(f.level) +
                                     ": an item that stays stands on the track");
    }
    for (const std::string& kind : kinds) {
        bool placed = false;
        // Positions are rounded before the test, so the place checked is exactly the place stored.
        // The cap on tries turns a crowded park into an error instead of an endless loop.
        for (int tries = 0; tries < 4000 && !placed; ++tries) {
            const double x = RoundToHundredths(b.minX + rng.Unit() * (b.maxX - b.minX));
            const double z = RoundToHundredths(b.minZ + rng.Unit() * (b.maxZ - b.minZ));
            if (!clear(x, z))
                continue;
            double turn = 0;
            // About a third of the trees stay unturned even when the row turns its trees. The last
            // draw is made for trees alone, so rocks use up no random number here.
            if (f.treeTurns && kind.rfind("Tree", 0) == 0 && rng.Below(3) != 0) {
                turn = RoundToHundredths(rng.Unit() * 359.99);
            }
            items.push_back({kind, x, 0, z, turn});
            placed = true;
        }
        if (!placed)
            throw std::runtime_error("level " + std::to_string(f.level) + ": scenery does not fit");
    }
    // Shuffling comes before the copy is made, otherwise the two equal items would be torn apart.
    rng.Shuffle(items);
    if (duplicate) {
        auto first = std::find_if(items.begin(), items.end(),
                                  [&](const TextScenery& s) { return s.kind == f.duplicateTree; });
        if (f.duplicateAt) {
            first->x = f.duplicateAt->first;
            first->z = f.duplicateAt->second;
            if (!trackClear(first->x, first->z))
                throw std::runtime_error("level " + std::to_string(f.level) +
                                         ": the stated item stands on the track");
        }
        if (f.duplicateTurn) {
            first->turn = *f.duplicateTurn;
        }
        items.insert(first + 1, *first);
        if (f.duplicateItems) {
            // The two copies at their stated places, the others in their order.
            const TextScenery copy = *first;
            items.erase(first, first + 2);
            const auto [a, b] = *f.duplicateItems;
            // Both indices are places in the finished list, two longer than items is now. With 5
            // others, 6 is the last valid place; inserting the earlier copy first makes the later
            // index come out right.
            if (b >= static_cast<int>(items.size()) + 2)
                throw std::runtime_error("level " + std::to_string(f.level) +
                                         ": no place for the item listed twice");
            items.insert(items.begin() + a, copy);
            items.insert(items.begin() + b, copy);
        }
    }
    return items;
}

}  // namespace leveldesign
