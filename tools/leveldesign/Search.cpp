/*
 * Finds by exhaustive depth-first search which closed circuits the allowed moves can form through
 * piece 0, the station, and the cheapest or dearest way to close one. Build groups the pieces by
 * cell into units that move together and lists each unit's reachable states. Walker then extends a
 * path joint by joint, fixing a unit's state when the path first enters it and undoing that on the
 * way back. LengthsAside and Apply build altered copies of a level, while CircuitLength follows
 * the pieces just as they lie.
 */
#include "Search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_set>

namespace leveldesign {

namespace {

struct Piece {
    Shape shape;
    Cell cell;
    int y = 0;
    int quarters = 0;
    // Index into Model::units; -1 until Build has grouped the piece.
    int unit = 0;
};

struct UnitState {
    int quarterTurns = 0;
    int heightSteps = 0;
    int cost = 0;
};

struct Unit {
    std::vector<int> pieces;  // the top-level piece first
    std::vector<UnitState> states;
};

struct Model {
    std::vector<Piece> pieces;
    std::vector<Unit> units;
    std::map<Cell, std::vector<int>> byCell;
};

Cell CellOf(const TextPiece& p) {
    return {Hundredths(p.x), Hundredths(p.z)};
}

Model Build(const TextLevel& level, const SearchOptions& options) {
    Model model;
    const int count = static_cast<int>(level.pieces.size());
    model.pieces.resize(count);
    for (int i = 0; i < count; ++i) {
        const TextPiece& p = level.pieces[i];
        model.pieces[i] = {ShapeOf(p.kind), CellOf(p), Hundredths(p.y), QuartersOf(p.turn), -1};
        model.byCell[model.pieces[i].cell].push_back(i);
    }
    // A crossing nests its lower piece under the upper one: they move as one.
    for (int i = 0; i < count; ++i) {
        if (model.pieces[i].unit >= 0) {
            continue;
        }
        Unit unit;
        for (int j : model.byCell[model.pieces[i].cell]) {
            unit.pieces.push_back(j);
        }
        std::sort(unit.pieces.begin(), unit.pieces.end(),
                  [&](int a, int b) { return model.pieces[a].y > model.pieces[b].y; });
        // The highest piece stands for the unit: its index alone decides whether the unit is
        // locked or is the station.
        const int top = unit.pieces.front();
        const bool locked =
            std::find(level.locked.begin(), level.locked.end(), top) != level.locked.end();
        const bool station = top == 0 && !options.stationMoves;
        const int turns = locked || station ? 1 : 4;
        int low = 0, high = 0;
        // low and high count steps of LEVEL from the present height; both stay 0 when no step
        // fits, so the starting height is always among the states.
        if (options.heightMoves && !locked && top != 0) {
            const int y = model.pieces[top].y;
            while (y + (low - 1) * LEVEL >= options.lowestY)
                --low;
            while (y + (high + 1) * LEVEL <= options.highestY)
                ++high;
        }
        for (int r = 0; r < turns; ++r) {
            for (int h = low; h <= high; ++h) {
                // Cost is turns plus steps up or down: three turns and two steps down cost 5.
                unit.states.push_back({r, h, r + std::abs(h)});
            }
        }
        for (int j : unit.pieces) {
            model.pieces[j].unit = static_cast<int>(model.units.size());
        }
        model.units.push_back(std::move(unit));
    }
    return model;
}

// A move turns a piece by -90 degrees, so r moves leave it r quarters lower.
std::array<End, 2> EndsIn(const Piece& p, const UnitState& s) {
    return EndsOf(p.shape, p.cell, p.y + s.heightSteps * LEVEL, p.quarters - s.quarterTurns);
}

// Backtracking walk over the model. used_ marks the pieces on path_, and state_ holds the chosen
// state of each unit, or -1 while it is open. Whatever a call sets it must restore before
// returning, or later branches would start from a wrong pose.
class Walker {
public:
    Walker(const Model& model, const SearchOptions& options, SearchResult& result)
        : model_(model), options_(options), result_(result) {
        used_.assign(model.pieces.size(), false);
        state_.assign(model.units.size(), -1);
    }

    void Run() {
        const Unit& station = model_.units[model_.pieces[0].unit];
        for (int s = 0; s < static_cast<int>(station.states.size()); ++s) {
            state_[model_.pieces[0].unit] = s;
            used_[0] = true;
            path_.push_back(0);
            const auto ends = EndsIn(model_.pieces[0], station.states[s]);
            // Against the direction of travel, from the station's start point:
            // equally cheap circuits are then told apart as the stored tables
            // were designed.
            target_ = ends[1].point;
            Step(ends[0], station.states[s].cost);
            path_.pop_back();
            used_[0] = false;
            state_[model_.pieces[0].unit] = -1;
        }
    }

private:
    void Step(const End& exit, int cost) {
        ++result_.nodes;
        // Bounds the recursion: the longest circuit that can be found has 101 pieces, the same
        // limit as in CircuitLength.
        if (path_.size() > 100) {
            return;
        }
        const Cell next{model_.pieces[path_.back()].cell.x + DIR_X[exit.dir] * 2,
                        model_.pieces[path_.back()].cell.z + DIR_Z[exit.dir] * 2};
        auto found = model_.byCell.find(next);
        if (found == model_.byCell.end()) {
            return;
        }
        for (int q : found->second) {
            if (used_[q]) {
                continue;
            }
            const Piece& piece = model_.pieces[q];
            const int unitIndex = piece.unit;
            const Unit& unit = model_.units[unitIndex];
            // The path has already fixed this unit through another of its pieces, so that pose
            // stands and its cost is not added twice.
            if (state_[unitIndex] >= 0) {
                Enter(q, exit, unit.states[state_[unitIndex]], cost);
                continue;
            }
            // Poses that put the unit's pieces alike differ only in cost: try the cheapest.
            std::map<std::vector<Point>, int> cheapest;
            for (int s = 0; s < static_cast<int>(unit.states.size()); ++s) {
                const auto ends = EndsIn(piece, unit.states[s]);
                if (!Meets(ends[0].point, exit.point) && !Meets(ends[1].point, exit.point)) {
                    continue;
                }
                // The key holds the ends of all the unit's pieces, smaller point first, so two
                // states that merely swap ends share it. If that holds for 0 and 2 quarter turns,
                // the state costing 0 is kept.
                std::vector<Point> pose;
                for (int j : unit.pieces) {
                    const auto e = EndsIn(model_.pieces[j], unit.states[s]);
                    pose.push_back(std::min(e[0].point, e[1].point));
                    pose.push_back(std::max(e[0].point, e[1].point));
                }
                auto [it, fresh] = cheapest.emplace(pose, s);
                if (!fresh && unit.states[s].cost < unit.states[it->second].cost) {
                    it->second = s;
                }
            }
            for (const auto& [pose, s] : cheapest) {
                state_[unitIndex] = s;
                Enter(q, exit, unit.states[s], cost + unit.states[s].cost);
                state_[unitIndex] = -1;
            }
        }
    }

    void Enter(int q, const End& exit, const UnitState& s, int cost) {
        const auto ends = EndsIn(model_.pieces[q], s);
        const End* out = nullptr;
        if (Meets(ends[0].point, exit.point)) {
            out = &ends[1];
        } else if (Meets(ends[1].point, exit.point)) {
            out = &ends[0];
        } else {
            return;
        }
        used_[q] = true;
        path_.push_back(q);
        // The station is already used and cannot be entered again, so closing is recognised by the
        // point where its other end waits.
        if (Meets(out->point, target_)) {
            Closed(cost);
        } else {
            Step(*out, cost);
        }
        path_.pop_back();
        used_[q] = false;
    }

    void Closed(int cost) {
        // A circuit is the set of pieces it runs through and how each lies.
        std::vector<std::int64_t> sig;
        for (int q : path_) {
            const auto e =
                EndsIn(model_.pieces[q],
                       model_.units[model_.pieces[q].unit].states[state_[model_.pieces[q].unit]]);
            const Point a = std::min(e[0].point, e[1].point);
            const Point b = std::max(e[0].point, e[1].point);
            sig.push_back(q);
            // Packs a point into one number; different points stay different while y and z each
            // span less than 8192.
            sig.push_back((a.x * 8192LL + a.y) * 8192LL + a.z);
            sig.push_back((b.x * 8192LL + b.y) * 8192LL + b.z);
        }
        // Sorting drops the order of travel, so the same pieces in the same pose give one
        // signature whichever way the path ran.
        std::sort(sig.begin(), sig.end());
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::int64_t v : sig) {
            hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ULL;
        }
        // The set may grow to one past the limit: with 1000 it stops at 1001, which tells a caller
        // that the limit was exceeded.
        if (static_cast<int>(seen_.size()) <= options_.circuitLimit) {
            seen_.insert(hash);
        }
        result_.circuits = static_cast<int>(seen_.size());
        const int length = static_cast<int>(path_.size());
        auto at = std::lower_bound(result_.lengths.begin(), result_.lengths.end(), length);
        if (at == result_.lengths.end() || *at != length)
            result_.lengths.insert(at, length);
        // The strict comparison keeps the first solution found among equal costs, so the order of
        // the walk decides ties.
        if (result_.fewestMoves < 0 ||
            (options_.dearest ? cost > result_.fewestMoves : cost < result_.fewestMoves)) {
            result_.fewestMoves = cost;
            result_.best.assign(model_.pieces.size(), PieceMoves{});
            result_.onCircuit.assign(model_.pieces.size(), false);
            // A posed unit passes its moves to all its pieces, even one the path does not cross;
            // units not on the path keep zero moves.
            for (std::size_t i = 0; i < model_.pieces.size(); ++i) {
                const int st = state_[model_.pieces[i].unit];
                if (st >= 0) {
                    const UnitState& u = model_.units[model_.pieces[i].unit].states[st];
                    result_.best[i] = {u.quarterTurns, u.heightSteps};
                }
            }
            for (int q : path_) {
                result_.onCircuit[q] = true;
            }
        }
    }

    const Model& model_;
    const SearchOptions& options_;
    SearchResult& result_;
    std::vector<bool> used_;
    std::vector<int> state_;
    std::vector<int> path_;
    Point target_;
    std::unordered_set<std::uint64_t> seen_;
};

}  // namespace

SearchResult Search(const TextLevel& level, const SearchOptions& options) {
    SearchResult result;
    if (level.pieces.empty()) {
        return result;
    }
    const Model model = Build(level, options);
    Walker(model, options, result).Run();
    return result;
}

std::vector<int> LengthsAside(const TextLevel& level) {
    TextLevel flat = level;
    flat.locked.clear();
    for (TextPiece& p : flat.pieces) {
        if (p.kind != "TurnFlat")
            p.kind = "StraightFlat";
        // With all pieces flat and at one height, position and turn alone decide whether joints
        // meet.
        p.y = GROUND / 100.0;
    }
    // The default options keep the station's own turn and allow no height moves.
    return Search(flat, SearchOptions{}).lengths;
}

TextLevel Apply(const TextLevel& level, const std::vector<PieceMoves>& moves) {
    TextLevel out = level;
    for (std::size_t i = 0; i < out.pieces.size() && i < moves.size(); ++i) {
        // fmod keeps the sign of its first argument: one move from 0 gives -90, which is stored as
        // 270.
        double turn = std::fmod(out.pieces[i].turn - 90.0 * moves[i].quarterTurns, 360.0);
        out.pieces[i].turn = turn < 0 ? turn + 360.0 : turn;
        out.pieces[i].y += moves[i].heightSteps;
    }
    return out;
}

int CircuitLength(const TextLevel& level) {
    if (level.pieces.empty()) {
        return 0;
    }
    std::vector<std::array<End, 2>> ends;
    for (const TextPiece& p : level.pieces) {
        ends.push_back(EndsOf(ShapeOf(p.kind), CellOf(p), Hundredths(p.y), QuartersOf(p.turn)));
    }
    int current = 0;
    Point at = ends[0][1].point;
    for (int hop = 1; hop <= 101; ++hop) {
        int next = -1;
        Point exit;
        // Takes the first piece in list order that touches the point, without trying others later.
        for (int i = 0; i < static_cast<int>(ends.size()) && next < 0; ++i) {
            if (i == current) {
                continue;
            }
            for (int e = 0; e < 2; ++e) {
                if (Meets(ends[i][e].point, at)) {
                    next = i;
                    exit = ends[i][1 - e].point;
                    break;
                }
            }
        }
        if (next < 0) {
            return 0;
        }
        // Back at the station the hop count equals the piece count: in a circuit of four, hops 1
        // to 3 reach the others and hop 4 returns.
        if (hop != 1 && next == 0) {
            return hop;
        }
        current = next;
        at = exit;
    }
    // Reached when the path is too long or runs into a loop that misses the station, which the hop
    // limit ends.
    return 0;
}

}  // namespace leveldesign
