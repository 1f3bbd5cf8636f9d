/*
 * Builds a random closed track in two stages. A backtracking search first lays a flat route of
 * exactly the requested length and crossings from the station back to it, then a second one gives
 * that route heights that start and end at level 0. Both try weighted random choices, undo those
 * that fail and give up after a limited number of steps. Only when both succeed is the route
 * turned into pieces with shape, height and solved yaw, so a caller gets a whole circuit or
 * nothing.
 */
#include "CircuitWalk.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace leveldesign {

namespace {

// One cell of the route: the travel direction into it and out of it.
struct Pass {
    Cell cell;
    int entryDir = 0;
    int exitDir = 0;
    int first = -1;  // for a second pass through a cell, the index of the first
    // Directions are numbered round the compass, so 1 or 3 steps onward is a quarter turn and
    // equal directions mean a straight pass.
    bool Turn() const { return entryDir != exitDir; }
};

Cell Next(Cell c, int dir) {
    return {c.x + 2 * DIR_X[dir], c.z + 2 * DIR_Z[dir]};
}

// Counts the steps along the axes with nothing in the way, so a real route can be longer but never
// shorter.
int CellSteps(Cell a, Cell b) {
    return (std::abs(a.x - b.x) + std::abs(a.z - b.z)) / CELL;
}

// Up to five choices at a step, put in a random order that favours weight.
struct Choices {
    std::array<int, 5> items{};
    std::array<double, 5> weights{};
    int count = 0;
    // There is no bounds check: callers add at most three exits or five levels, which fits the
    // arrays.
    void Add(int item, double weight) {
        items[count] = item;
        weights[count] = weight;
        ++count;
    }
    // Draws the items one after another, each with a chance in proportion to its weight among
    // those left. With weights 3 and 1, a pick of 3.2 passes the first and lands on the second.
    // The last item is taken even if rounding leaves the pick too large.
    void Shuffle(Rng& rng) {
        for (int i = 0; i < count; ++i) {
            double total = 0;
            for (int k = i; k < count; ++k)
                total += weights[k];
            double pick = rng.Unit() * total;
            int k = i;
            while (k + 1 < count && pick >= weights[k]) {
                pick -= weights[k];
                ++k;
            }
            std::swap(items[i], items[k]);
            std::swap(weights[i], weights[k]);
        }
    }
};

double ShareOf(const WalkRequest& req, const std::string& kind) {
    auto it = req.share.find(kind);
    // The small addition leaves a kind with no requested share a slight chance, so the search is
    // not cut off from it.
    return (it == req.share.end() ? 0.0 : it->second) + 0.02;
}

// Cells of either world's grid as small array indices.
constexpr int SPAN = 13;
constexpr int CELLS = SPAN * SPAN;
// Maps -600 to 0 and 600 to 12 on each axis, and gives -1 for anything off the grid. The remainder
// test is needed because division drops fractions towards zero: -650 would otherwise also become
// 0.
int IndexOf(Cell c) {
    const int x = (c.x + 600) / 100, z = (c.z + 600) / 100;
    if (c.x % 100 != 0 || c.z % 100 != 0 || x < 0 || x >= SPAN || z < 0 || z >= SPAN)
        return -1;
    return x * SPAN + z;
}

// The flat route: a closed chain of cells, each passed straight or turned,
// crossing itself only straight over straight at right angles.
class RouteWalker {
public:
    RouteWalker(const WalkRequest& req, Rng& rng) : req_(req), rng_(rng) {
        free_.fill(false);
        firstVisit_.fill(-1);
        // Grid cells are used as indices unchecked, so they must all lie within the span. Reserved
        // cells outside it are simply skipped.
        for (const Cell& c : req.grid->cells)
            free_[IndexOf(c)] = true;
        for (const Cell& c : req.reserved) {
            if (IndexOf(c) >= 0)
                free_[IndexOf(c)] = false;
        }
        // The route leaves the station on one side and must come back on the other. For an
        // unturned station it sets off north, and its last cell lies to the south and is left
        // northwards.
        const int p0 = (SOUTH + req.stationQuarters) % 4;
        finalCell_ = Next(req.station, p0);
        finalDir_ = Opposite(p0);
        const int start = (NORTH + req.stationQuarters) % 4;
        route_.reserve(static_cast<std::size_t>(req.length) + 1);
        // The station is entry 0 of the route, a straight pass, and counts towards the requested
        // length.
        route_.push_back({req.station, start, start, -1});
        firstVisit_[IndexOf(req.station)] = 0;
        turnWeight_ = ShareOf(req, "TurnFlat");
        straightWeight_ = std::max(0.05, 1.0 - turnWeight_);
    }

    std::optional<std::vector<Pass>> Run() {
        if (Go())
            return route_;
        return std::nullopt;
    }

private:
    bool Free(Cell c) const {
        const int i = IndexOf(c);
        return i >= 0 && free_[i];
    }

    // The final cell must stay reachable through cells the route may still use.
    bool Reachable(Cell from) const {
        std::array<bool, CELLS> seen{};
        std::array<Cell, CELLS> stack;
        int top = 0;
        stack[top++] = from;
        seen[IndexOf(from)] = true;
        const int station = IndexOf(req_.station);
        while (top > 0) {
            const Cell c = stack[--top];
            if (c == finalCell_)
                return true;
            for (int d = 0; d < 4; ++d) {
                const Cell n = Next(c, d);
                const int k = IndexOf(n);
                if (k < 0 || !free_[k] || k == station || seen[k])
                    continue;
                const int first = firstVisit_[k];
                // A used cell can be entered again only while crossings are left and its first
                // pass was straight. The final cell is let through regardless, so that it can be
                // found.
                const bool open = first < 0 || n == finalCell_ ||
                                  (crossings_ < req_.crossings && !route_[first].Turn());
                if (!open)
                    continue;
                seen[k] = true;
                stack[top++] = n;
            }
        }
        return false;
    }

    bool Go() {
        // The count is never taken back on undoing, so once it passes the limit all the nested
        // calls return and the whole search ends.
        if (++nodes_ > req_.nodeLimit)
            return false;
        const Pass& last = route_.back();
        const Cell cell = Next(last.cell, last.exitDir);
        const int dir = last.exitDir;
        const int placed = static_cast<int>(route_.size());
        // Coming back to the station ends the route either way: it counts only from the right side
        // and with the exact length and number of crossings.
        if (cell == req_.station) {
            return last.cell == finalCell_ && dir == finalDir_ && placed == req_.length &&
                   crossings_ == req_.crossings;
        }
        if (!Free(cell) || placed >= req_.length)
            return false;
        // Counts this cell and the least number of further cells up to the final one. With length
        // 6, 4 placed and 2 steps to go, 4 + 1 + 2 = 7 is too long.
        if (placed + 1 + CellSteps(cell, finalCell_) > req_.length)
            return false;
        const int key = IndexOf(cell);
        const int first = firstVisit_[key];
        Choices exits;
        if (first < 0) {
            exits.Add(dir, straightWeight_);
            exits.Add((dir + 1) % 4, turnWeight_ / 2);
            exits.Add((dir + 3) % 4, turnWeight_ / 2);
        } else {
            const Pass& before = route_[first];
            // A second pass needs a first one that ran straight and on the other axis. Directions
            // with the same remainder by 2 share an axis.
            if (crossings_ >= req_.crossings || before.Turn() || before.first >= 0 ||
                before.exitDir % 2 == dir % 2) {
                return false;
            }
            exits.Add(dir, 1);
        }
        exits.Shuffle(rng_);
        for (int e = 0; e < exits.count; ++e) {
            const int exit = exits.items[e];
            // The pass goes in before its index is recorded, and that index is the size the route
            // had until now. The undo below must reverse each of these changes, or later branches
            // would see cells and crossings that are no longer there.
            route_.push_back({cell, dir, exit, first});
            if (first < 0) {
                firstVisit_[key] = placed;
            } else {
                ++crossings_;
            }
            const Cell ahead = Next(cell, exit);
            // The station is let through here without a search, because the next call decides
            // whether the route may close.
            const bool hopeful = ahead == req_.station || (Free(ahead) && Reachable(ahead));
            if (hopeful && Go())
                return true;
            if (first < 0) {
                firstVisit_[key] = -1;
            } else {
                --crossings_;
            }
            route_.pop_back();
            if (nodes_ > req_.nodeLimit)
                return false;
        }
        return false;
    }

    const WalkRequest& req_;
    Rng& rng_;
    Cell finalCell_;
    int finalDir_ = 0;
    std::vector<Pass> route_;
    std::array<bool, CELLS> free_;
    std::array<int, CELLS> firstVisit_;
    int crossings_ = 0;
    double turnWeight_ = 0.5, straightWeight_ = 0.5;
    long nodes_ = 0;
};

// Heights along a route: the level of every pass's entry and exit.
class HeightWalker {
public:
    HeightWalker(const WalkRequest& req, const std::vector<Pass>& route, Rng& rng)
        : req_(req), route_(route), rng_(rng) {
        entry_.assign(route.size(), 0);
        exit_.assign(route.size(), 0);
        // Entry i counts the straights from i to the end. The extra slot of 0 lets the last pass
        // look one further.
        straightsAfter_.assign(route.size() + 1, 0);
        for (int i = static_cast<int>(route.size()) - 1; i >= 0; --i) {
            straightsAfter_[i] = straightsAfter_[i + 1] + (route[i].Turn() ? 0 : 1);
        }
        for (int n = 0; n <= 4; ++n)
            riseWeight_[n] = ShareOf(req, KindOf({false, n}));
    }

    // Starts at pass 1, which leaves the station's own pass flat at level 0.
    bool Run() { return Go(1, 0, 0); }
    int Entry(int i) const { return entry_[i]; }
    int Exit(int i) const { return exit_[i]; }

private:
    int Origin(int i) const { return std::min(entry_[i], exit_[i]); }

    // The rule of a crossing: the lower pass flat, the upper one 1 to 4 levels above.
    bool CrossingOk(int i) const {
        // Only the later pass of a crossing is tested, since by then the heights of the earlier
        // one are settled.
        const int j = route_[i].first;
        if (j < 0)
            return true;
        const bool iFlat = entry_[i] == exit_[i], jFlat = entry_[j] == exit_[j];
        const int gapUp = Origin(i) - Origin(j);  // i above j
        if (jFlat && gapUp >= 1 && gapUp <= 4)
            return true;
        return iFlat && -gapUp >= 1 && -gapUp <= 4;
    }

    bool Go(int i, int level, int highest) {
        if (++nodes_ > req_.heightLimit)
            return false;
        const int count = static_cast<int>(route_.size());
        // What counts as highest is the lower end of a pass, not its top: climbing from 0 to 2 and
        // straight down again leaves it at 0. The route must reach the requested value exactly.
        if (i == count)
            return level == 0 && highest == req_.highest;
        Choices exits;
        if (route_[i].Turn()) {
            exits.Add(level, 1);
        } else {
            // The cap of 4 keeps both the number of choices and the rise within their arrays of
            // five.
            for (int to = 0; to <= req_.topLevel && to <= 4; ++to) {
                const int n = std::abs(to - level);
                if (std::min(to, level) > req_.highest)
                    continue;
                double w = riseWeight_[n];
                // Climbing is favoured until the requested height has been reached, as routes that
                // never get there fail at the end.
                if (to > level && highest < req_.highest)
                    w *= 2;
                exits.Add(to, w);
            }
        }
        exits.Shuffle(rng_);
        for (int e = 0; e < exits.count; ++e) {
            const int to = exits.items[e];
            entry_[i] = level;
            exit_[i] = to;
            const int origin = std::min(level, to);
            // Turns keep their level and a straight drops at most 4, so the straights still to
            // come must be able to bring the track down. At level 3 with none left, 3 > 0 rules
            // the choice out.
            if (to > 4 * straightsAfter_[i + 1])
                continue;  // no way back down
            if (!CrossingOk(i))
                continue;
            if (Go(i + 1, to, std::max(highest, origin)))
                return true;
            if (nodes_ > req_.heightLimit)
                return false;
        }
        return false;
    }

    const WalkRequest& req_;
    const std::vector<Pass>& route_;
    Rng& rng_;
    std::vector<int> entry_, exit_, straightsAfter_;
    std::array<double, 5> riseWeight_{};
    long nodes_ = 0;
};

// The solved yaw of a pass: turns join their two edges, hills lie with their
// low P0 end first (a flat straight fits either way round).
int SolvedQuarters(const Pass& p, int entryLevel, int exitLevel) {
    // A piece is entered across the edge that lies opposite to the direction of travel.
    const int entryEdge = Opposite(p.entryDir);
    if (p.Turn()) {
        // An unturned bend joins the west and north edges. Each quarter turn shifts both, and a
        // bend may be travelled either way, so both pairings are tried.
        for (int q = 0; q < 4; ++q) {
            const int a = (WEST + q) % 4, b = (NORTH + q) % 4;
            if ((a == entryEdge && b == p.exitDir) || (b == entryEdge && a == p.exitDir)) {
                return q;
            }
        }
    }
    // Going down, the low end is where the route leaves; going up or level, it is where it enters.
    // At zero quarters the low end faces south.
    const int low = exitLevel < entryLevel ? p.exitDir : entryEdge;
    return (low - SOUTH + 4) % 4;
}

}  // namespace

std::optional<std::vector<WalkPiece>> WalkCircuit(const WalkRequest& request, Rng& rng) {
    // Each step moves to a cell of the other chequerboard colour, so a closed route has an even
    // number of cells, and 4 is the shortest loop.
    if (request.length < 4 || request.length % 2 != 0)
        return std::nullopt;
    auto route = RouteWalker(request, rng).Run();
    if (!route)
        return std::nullopt;
    // A route whose heights fail is given up without trying another. The walker keeps a reference
    // to the route, which must outlive it.
    HeightWalker heights(request, *route, rng);
    if (!heights.Run())
        return std::nullopt;
    std::vector<WalkPiece> pieces;
    for (int i = 0; i < static_cast<int>(route->size()); ++i) {
        const Pass& p = (*route)[i];
        const int in = heights.Entry(i), out = heights.Exit(i);
        WalkPiece piece;
        piece.cell = p.cell;
        piece.shape = {p.Turn(), std::abs(out - in)};
        piece.origin = std::min(in, out);
        // The station keeps the yaw from the request; the other pieces get the yaw that fits the
        // route.
        piece.quarters = i == 0 ? request.stationQuarters : SolvedQuarters(p, in, out);
        // The first pass of a crossing has a lower index, so its piece already exists and the link
        // can be set on both.
        if (p.first >= 0) {
            piece.crossedBy = p.first;
            pieces[p.first].crossedBy = i;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace leveldesign
