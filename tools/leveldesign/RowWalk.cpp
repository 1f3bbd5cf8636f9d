/*
 * Finds a random closed circuit by depth-first search with backtracking. Walker enters one cell
 * per call, collects the shapes that may carry on, weights them and tries them in random order
 * until the route closes at the station or the node limit is hit. Its route, cell index, piece
 * counts and crossing count change together and are undone together when a branch fails. The free
 * functions below hold the geometric rules for hills, crossings and solved turns, which the search
 * applies to each candidate.
 */
#include "RowWalk.h"

#include <algorithm>
#include <cstdlib>

#include "RowLockedPoses.h"
#include "RowSunkPieces.h"

namespace leveldesign {

namespace {

class Walker {
public:
    Walker(const RowWalkRequest& request, Rng& rng) : req_(request), rng_(rng) {
        // The route leaves on one side of the station and must return from the opposite one, so
        // the last cell and the direction of the closing step are known before the walk begins.
        startDir_ = (SOUTH + request.stationQuarters) % 4;
        const int back = (NORTH + request.stationQuarters) % 4;
        finalCell_ = NextCell(request.station, back);
        finalDir_ = Opposite(back);
        for (const auto& [kind, n] : request.quota)
            rise_ += ShapeOf(kind).rise * n;
    }

    std::optional<std::vector<RowVisit>> Run() {
        // The station is visit 0, lies flat at level 0 and uses up one StraightFlat, since both
        // the quota and the length include it.
        RowVisit station{{false, 0}, req_.station, 0, startDir_, startDir_, 0, 0};
        visits_.push_back(station);
        cells_[req_.station].push_back(0);
        Use("StraightFlat", 1);
        // No result can mean an exhausted search as well as a reached node limit; the caller
        // cannot tell them apart.
        if (!Go(req_.station, startDir_, 0))
            return std::nullopt;
        return visits_;
    }

private:
    // A kind missing from the quota counts as none allowed.
    int Left(const std::string& kind) const {
        auto q = req_.quota.find(kind);
        auto c = used_.find(kind);
        return (q == req_.quota.end() ? 0 : q->second) - (c == used_.end() ? 0 : c->second);
    }
    // Called with -1 to take a piece back, which also returns its climb to rise_.
    void Use(const std::string& kind, int n) {
        used_[kind] += n;
        rise_ -= ShapeOf(kind).rise * n;
    }

    void Straights(std::vector<RowOption>& out, int dir, int level) const {
        AppendStraightOptions(
            req_, [this](const std::string& kind) { return Left(kind); }, dir, level, out);
    }

    // Whether the cells still free around `cell` (and the crossings left) can
    // hold `pieces` more pieces and lead to the final cell.
    bool Reachable(Cell cell, int pieces) {
        const bool bridges = crossings_ < req_.crossings;
        // A used cell is open just while crossings remain and its single pass is a straight, since
        // a turn cannot be crossed.
        auto open = [&](Cell c, bool& fresh) {
            if (c == req_.station || !req_.grid->Contains(c))
                return false;
            if (std::find(req_.reserved.begin(), req_.reserved.end(), c) != req_.reserved.end()) {
                return false;
            }
            auto it = cells_.find(c);
            fresh = it == cells_.end() || it->second.empty();
            if (fresh)
                return true;
            return bridges && it->second.size() == 1 && !visits_[it->second[0]].shape.turn;
        };
        // Flood fill from the cell being entered. That cell skips the open test because Go has
        // already accepted it, and seen keeps each cell from being counted twice.
        std::vector<Cell> stack = {cell};
        std::vector<Cell> seen = {cell};
        int fresh = 0, passes = 0;
        bool final = false;
        while (!stack.empty()) {
            const Cell c = stack.back();
            stack.pop_back();
            bool isFresh = true;
            if (c != cell && !open(c, isFresh))
                continue;
            if (c == cell) {
                auto it = cells_.find(c);
                isFresh = it == cells_.end() || it->second.empty();
            }
            (isFresh ? fresh : passes) += 1;
            final = final || c == finalCell_;
            for (int d = 0; d < 4; ++d) {
                const Cell n = NextCell(c, d);
                if (std::find(seen.begin(), seen.end(), n) != seen.end())
                    continue;
                seen.push_back(n);
                bool f = true;
                if (open(n, f))
                    stack.push_back(n);
            }
        }
        // An upper bound: each fresh cell holds one piece, and crossings add second passes. With 6
        // fresh cells, 1 crossable one and 2 crossings left, at most 6 + 2 = 8 pieces fit. False
        // proves a dead end, while true promises nothing.
        return final && fresh + std::min(passes + fresh, req_.crossings - crossings_) >= pieces;
    }

    // On success the finished route stays in visits_; on failure the route and counts are as they
    // were before the call. The node count is not rolled back, so once over the limit each pending
    // call fails and the search unwinds.
    bool Go(Cell from, int dir, int level) {
        if (++nodes_ > req_.nodeLimit)
            return false;
        const Cell cell = NextCell(from, dir);
        const int count = static_cast<int>(visits_.size());
        // The station is reached again just to close the loop, which needs the right side, ground
        // level, the full length and the full number of crossings.
        if (cell == req_.station) {
            return from == finalCell_ && dir == finalDir_ && level == 0 && count == req_.length &&
                   crossings_ == req_.crossings;
        }
        if (!req_.grid->Contains(cell) ||
            std::find(req_.reserved.begin(), req_.reserved.end(), cell) != req_.reserved.end()) {
            return false;
        }
        const int distance =
            (std::abs(cell.x - finalCell_.x) + std::abs(cell.z - finalCell_.z)) / CELL;
        // Pieces still to place after this one. Each step changes the distance by one, so surplus
        // steps must come in pairs: 6 steps suit a distance of 4 but not 3.
        const int steps = req_.length - count - 1;
        if (steps < distance || (steps - distance) % 2 != 0)
            return false;
        // Coming down to the station takes as many levels of unused hills as the route is now
        // high.
        if (level > rise_)
            return false;
        if (!Reachable(cell, steps + 1))
            return false;
        // This reference stays valid through the deeper calls, because inserting into a std::map
        // does not move its other entries.
        std::vector<int>& seen = cells_[cell];
        std::vector<RowOption> options;
        const auto pin = req_.pins.find(cell);
        if (seen.empty()) {
            if (level <= req_.maxOrigin && Left("TurnFlat") > 0) {
                // The added 0.3 softens the lean towards plentiful kinds. The exits dir + 1 and
                // dir + 3 are the two sideways ones.
                const double w = Left("TurnFlat") + 0.3;
                options.push_back({{true, 0}, (dir + 1) % 4, level, level, w});
                options.push_back({{true, 0}, (dir + 3) % 4, level, level, w});
            }
            Straights(options, dir, level);
        } else if (seen.size() == 1 && crossings_ < req_.crossings &&
                   CrossingCell(*req_.grid, cell)) {
            const RowVisit& first = visits_[seen[0]];
            std::vector<RowOption> all;
            // A second pass is a straight or a hill, never a turn, and must suit the pass already
            // there.
            Straights(all, dir, level);
            for (const RowOption& o : all) {
                const RowVisit second{o.shape, cell, o.origin, dir, o.exitDir, level, o.exitLevel};
                if (CrossingFits(first, second, req_.crossingGap, req_.crossingRise) &&
                    PinnedCrossingFits(req_, cell, first, second)) {
                    options.push_back(o);
                }
            }
        }
        if (crossings_ < req_.crossings) {
            // Lean towards the passes that make the crossings still wanted.
            for (RowOption& o : options) {
                const Cell ahead = NextCell(cell, o.exitDir);
                auto it = cells_.find(ahead);
                // The cell ahead holds one straight running at right angles, so going there could
                // complete a crossing: a weight of 4.3 becomes 34.4.
                if (it != cells_.end() && it->second.size() == 1 && ahead != req_.station) {
                    const RowVisit& first = visits_[it->second[0]];
                    if (!first.shape.turn && first.exitDir % 2 != o.exitDir % 2)
                        o.weight *= 8;
                } else if (!o.shape.turn && seen.empty() && CrossingCell(*req_.grid, cell)) {
                    o.weight *= req_.crossingBias;
                }
            }
        }
        if (seen.empty()) {
            // The pins and locked poses below are tested on first passes; a second pass has
            // already been tested by PinnedCrossingFits.
            std::erase_if(options,
                          [&](const RowOption& o) { return !FirstPassFits(req_, cell, o.shape); });
        }
        if (seen.empty() && pin != req_.pins.end()) {
            std::erase_if(options,
                          [&](const RowOption& o) { return KindOf(o.shape) != pin->second; });
        }
        if (seen.empty()) {
            std::erase_if(options, [&](const RowOption& o) {
                return !LockedPoseFits(
                    req_, {o.shape, cell, o.origin, dir, o.exitDir, level, o.exitLevel});
            });
        }
        std::vector<std::pair<RowOption, double>> weighted;
        for (const RowOption& o : options)
            weighted.push_back({o, o.weight});
        // The steps after a failed attempt mirror those before it. One left out would corrupt the
        // counts for later branches.
        return TryWeighted(weighted, rng_, [&](const RowOption& o) {
            const std::string kind = KindOf(o.shape);
            const bool crossing = !seen.empty();
            visits_.push_back({o.shape, cell, o.origin, dir, o.exitDir, level, o.exitLevel});
            seen.push_back(count);
            Use(kind, 1);
            crossings_ += crossing ? 1 : 0;
            if (Go(cell, o.exitDir, o.exitLevel))
                return true;
            crossings_ -= crossing ? 1 : 0;
            Use(kind, -1);
            cells_[cell].pop_back();
            visits_.pop_back();
            return false;
        });
    }

    const RowWalkRequest& req_;
    Rng& rng_;
    Cell finalCell_;
    int finalDir_ = 0;
    int startDir_ = 0;
    int rise_ = 0;  // levels the unused hills could still climb
    std::vector<RowVisit> visits_;
    // For each cell, the indices in visits_ of its passes, at most two. A failed branch may leave
    // an empty list behind, which is read as a free cell.
    std::map<Cell, std::vector<int>> cells_;
    std::map<std::string, int> used_;
    int crossings_ = 0;
    long nodes_ = 0;
};

}  // namespace

// A hill's origin is its low end, so going up it equals the entry level and going down the exit
// level. From level 2 with a top of 4, a hill of 2 may climb to 4 or drop to 0, while one of 3
// fits neither way.
void AppendStraightOptions(const RowWalkRequest& req,
                           const std::function<int(const std::string&)>& left, int dir, int level,
                           std::vector<RowOption>& out) {
    if (level <= req.maxOrigin && left("StraightFlat") > 0) {
        out.push_back({{false, 0}, dir, level, level, left("StraightFlat") + 0.3});
    }
    for (int n = 1; n <= 4; ++n) {
        const std::string kind = KindOf({false, n});
        if (left(kind) <= 0)
            continue;
        const double w = left(kind) + 0.3;
        if (level <= req.maxOrigin && level + n <= req.topLevel) {
            out.push_back({{false, n}, dir, level, level + n, w});
        }
        if (level - n >= 0 && level - n <= req.maxOrigin) {
            out.push_back({{false, n}, dir, level - n, level - n, w});
        }
    }
}

std::optional<std::vector<RowVisit>> WalkRow(const RowWalkRequest& request, Rng& rng) {
    return Walker(request, rng).Run();
}

// The result may lie off the grid; callers check that.
Cell NextCell(Cell cell, int dir) {
    return {cell.x + 2 * DIR_X[dir], cell.z + 2 * DIR_Z[dir]};
}

int SolvedQuarters(const RowVisit& v) {
    const int entryEdge = Opposite(v.entryDir);
    // An unturned turn joins the WEST and NORTH edges. Each quarter shifts both, and the route may
    // run through them in either order.
    if (v.shape.turn) {
        for (int q = 0; q < 4; ++q) {
            const int a = (WEST + q) % 4, b = (NORTH + q) % 4;
            if ((a == entryEdge && b == v.exitDir) || (b == entryEdge && a == v.exitDir))
                return q;
        }
    }
    // A hill's P0 end is its low one; a flat straight fits either way round.
    const int low = v.exitLevel < v.entryLevel ? v.exitDir : entryEdge;
    return (low - SOUTH + 4) % 4;
}

// Exit directions of equal parity lie on one axis and would overlap instead of cross. Equal
// origins give a gap of 0 and are refused too.
bool CrossingFits(const RowVisit& a, const RowVisit& b, int maxGap, int maxRise) {
    if (a.shape.turn || b.shape.turn || a.exitDir % 2 == b.exitDir % 2)
        return false;
    const RowVisit& upper = a.origin > b.origin ? a : b;
    const RowVisit& lower = a.origin > b.origin ? b : a;
    const int gap = upper.origin - lower.origin;
    return gap >= 1 && gap <= maxGap && lower.shape.rise == 0 && upper.shape.rise <= maxRise;
}

// Both passes run straight through, so the route needs a cell on each of the four sides.
bool CrossingCell(const Grid& grid, Cell cell) {
    for (int d = 0; d < 4; ++d) {
        if (!grid.Contains(NextCell(cell, d)))
            return false;
    }
    return true;
}

}  // namespace leveldesign
