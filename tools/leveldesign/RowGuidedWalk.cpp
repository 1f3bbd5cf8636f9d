#include "RowGuidedWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "RowLockedPoses.h"
#include "RowSunkPieces.h"

namespace leveldesign {

namespace {

// How many more route steps and height steps one try may take before it starts over.
constexpr long HEIGHT_NODES = 20000;
constexpr int ROUTE_TRIES = 6;
constexpr int CHORD_ROUTE_TRIES = 300;  // routes are cheap; few hold the chords asked for
constexpr int HEIGHT_TRIES = 4;

struct Pass {
    Cell cell;
    int entryDir = 0, exitDir = 0;
    bool listing = true;  // on a crossing listed in travel order: the pass that lists the pair
    bool Turns() const { return entryDir != exitDir; }
};

int Quota(const RowWalkRequest& req, const std::string& kind) {
    const auto it = req.quota.find(kind);
    return it == req.quota.end() ? 0 : it->second;
}

// The route: cells in travel order, turning where the circuit turns and
// passing twice where it crosses itself.
class Route {
public:
    Route(const RowWalkRequest& req, Rng& rng) : req_(req), rng_(rng) {
        startDir_ = (SOUTH + req.stationQuarters) % 4;
        const int back = (NORTH + req.stationQuarters) % 4;
        finalCell_ = NextCell(req.station, back);
        finalDir_ = Opposite(back);
        int total = 0;
        for (const auto& [kind, n] : req.quota)
            total += n;
        turnsHigh_ = Quota(req, "TurnFlat");
        straightsHigh_ = total - turnsHigh_;
        // What the circuit leaves of a kind goes to the extras, so it cannot leave more than they
        // take.
        const int extras = std::max(0, total - req.length);
        turnsLow_ = std::max(0, turnsHigh_ - extras);
        straightsLow_ = std::max(0, straightsHigh_ - extras);
        // Cells whose piece the facts state lie on the circuit.
        for (const auto& [cell, kind] : req.pins)
            required_.insert(cell);
        for (const auto& [cell, pose] : req.lockedPoses)
            required_.insert(cell);
        for (const auto& [cell, pin] : req.crossingPins)
            required_.insert(cell);
        // A locked hill whose top stands above the highest origin leads on
        // into a straight: no turn may stand that high.
        for (const auto& [cell, pose] : req.lockedPoses) {
            const auto pin = req.pins.find(cell);
            if (pin == req.pins.end() || pin->second == "TurnFlat")
                continue;
            if (pose.origin + ShapeOf(pin->second).rise <= req.maxOrigin)
                continue;
            const int low = (SOUTH + pose.quarters) % 4;
            straightOnly_.insert(NextCell(cell, Opposite(low)));
        }
    }

    int Pieces() const { return turnsHigh_ + straightsHigh_; }

    std::optional<std::vector<Pass>> Find(long nodeLimit) {
        passes_ = {{req_.station, startDir_, startDir_}};
        listed_ = 1;
        listedCells_.clear();
        cells_.clear();
        cells_[req_.station] = {0};
        turns_ = crossings_ = 0;
        straights_ = 1;
        nodes_ = 0;
        limit_ = nodeLimit;
        // How strongly this route keeps to the cells with fewest ways out: strongly,
        // it fills the board; weakly, its shapes vary.
        hug_ = 0.3 + 0.6 * rng_.Unit();
        if (!Go(req_.station, startDir_))
            return std::nullopt;
        return passes_;
    }

private:
    bool Reserved(Cell c) const {
        return std::find(req_.reserved.begin(), req_.reserved.end(), c) != req_.reserved.end();
    }
    int Passes(Cell c) const {
        const auto it = cells_.find(c);
        return it == cells_.end() ? 0 : static_cast<int>(it->second.size());
    }
    const Pass& First(Cell c) const { return passes_[cells_.at(c)[0]]; }
    bool Usable(Cell c) const {
        return c != req_.station && req_.grid->Contains(c) && !Reserved(c);
    }

    // Whether a later pass could still cross the one already on `c`.
    bool Crossable(Cell c) const {
        return crossings_ < req_.crossings && Passes(c) == 1 && !First(c).Turns() &&
               CrossingCell(*req_.grid, c) &&
               (!req_.onlyPinnedCrossings || req_.crossingPins.count(c));
    }

    // Whether the free cells around `cell` (and the crossings left) can hold
    // `pieces` more pieces and still lead to the final cell.
    bool Reachable(Cell cell, int pieces) const {
        std::vector<Cell> stack = {cell};
        std::set<Cell> seen = {cell};
        int fresh = 0, passes = 0, required = 0;
        bool final = false;
        while (!stack.empty()) {
            const Cell c = stack.back();
            stack.pop_back();
            (Passes(c) == 0 ? fresh : passes) += 1;
            required += Passes(c) == 0 && c != cell && required_.count(c);
            final = final || c == finalCell_;
            for (int d = 0; d < 4; ++d) {
                const Cell n = NextCell(c, d);
                if (seen.count(n) || !Usable(n))
                    continue;
                seen.insert(n);
                if (Passes(n) == 0 || Crossable(n))
                    stack.push_back(n);
            }
        }
        int missing = 0;
        for (const Cell& c : required_)
            missing += Passes(c) == 0 && c != cell;
        return final && required == missing &&
               fresh + std::min(passes + fresh, req_.crossings - crossings_) >= pieces;
    }

    // Free cells next to `c`: the fewer, the sooner the route should take it.
    int FreeNeighbours(Cell c) const {
        int n = 0;
        for (int d = 0; d < 4; ++d) {
            const Cell next = NextCell(c, d);
            n += Usable(next) && Passes(next) == 0;
        }
        return n;
    }

    bool LockedTurnFits(Cell cell, int entryDir, int exitDir) const {
        const auto pose = req_.lockedPoses.find(cell);
        if (pose == req_.lockedPoses.end())
            return true;
        const RowVisit v{{true, 0}, cell, 0, entryDir, exitDir, 0, 0};
        return SolvedQuarters(v) == pose->second.quarters;
    }
    bool LockedAxisFits(Cell cell, int dir) const {
        const auto pose = req_.lockedPoses.find(cell);
        if (pose == req_.lockedPoses.end())
            return true;
        const RowVisit v{{false, 0}, cell, 0, dir, dir, 0, 0};
        return SolvedQuarters(v) % 2 == pose->second.quarters % 2;
    }

    // Whether the crossings' pairs are listed where travel order reaches them:
    // each pass through such a cell may be the one that lists the pair.
    bool Listing() const { return !req_.listedAt.empty(); }

    // Whether listing `cell` now, taking `places` list places, keeps every
    // listed cell at its place of travel order.
    bool ListedInOrder(Cell cell, int places) const {
        const int after = listed_ + places;
        for (const auto& [c, index] : req_.listedAt) {
            if (c == cell) {
                if (places > 0 && index != listed_)
                    return false;
                continue;
            }
            if (listedCells_.count(c))
                continue;
            // Still to come: after the first passes listed before it, and the
            // crossings' second passes, it must be in reach.
            const int distance = (std::abs(cell.x - c.x) + std::abs(cell.z - c.z)) / CELL;
            if (index < after || distance > index - after + 1 + req_.crossings - crossings_)
                return false;
        }
        return true;
    }

    bool Go(Cell from, int dir) {
        if (++nodes_ > limit_)
            return false;
        const Cell cell = NextCell(from, dir);
        const int count = static_cast<int>(passes_.size());
        if (cell == req_.station) {
            return from == finalCell_ && dir == finalDir_ && count == req_.length &&
                   crossings_ == req_.crossings && turns_ >= turnsLow_ &&
                   straights_ >= straightsLow_;
        }
        if (!Usable(cell))
            return false;
        const int distance =
            (std::abs(cell.x - finalCell_.x) + std::abs(cell.z - finalCell_.z)) / CELL;
        const int steps = req_.length - count - 1;
        if (steps < distance || (steps - distance) % 2 != 0)
            return false;
        const int remaining = steps + 1;
        if (turns_ + remaining < turnsLow_ || straights_ + remaining < straightsLow_)
            return false;
        int pending = 0;
        for (const auto& [c, pin] : req_.crossingPins)
            pending += Passes(c) < 2;
        if (pending > req_.crossings - crossings_)
            return false;
        if (!Reachable(cell, remaining))
            return false;

        const auto pin = req_.pins.find(cell);
        const bool pinnedTurn = pin != req_.pins.end() && pin->second == "TurnFlat";
        const bool pinnedStraight = pin != req_.pins.end() && !pinnedTurn;
        std::vector<std::pair<int, double>> exits;  // exit direction, weight
        const int seen = Passes(cell);
        if (seen == 0) {
            if (!req_.crossingPins.count(cell) && !pinnedStraight && !straightOnly_.count(cell) &&
                turns_ < turnsHigh_) {
                for (int exit : {(dir + 1) % 4, (dir + 3) % 4}) {
                    if (LockedTurnFits(cell, dir, exit))
                        exits.push_back({exit, turnsHigh_ - turns_ + 0.5});
                }
            }
            if (!pinnedTurn && straights_ < straightsHigh_ && LockedAxisFits(cell, dir)) {
                exits.push_back({dir, straightsHigh_ - straights_ + 0.5});
            }
        } else if (Crossable(cell) && First(cell).exitDir % 2 != dir % 2 &&
                   straights_ < straightsHigh_) {
            exits.push_back({dir, 1.0});
        } else {
            return false;
        }
        for (auto& [exit, weight] : exits) {
            const Cell ahead = NextCell(cell, exit);
            if (ahead == req_.station)
                continue;
            if (!Usable(ahead)) {
                weight = 0;
            } else if (Passes(ahead) == 1) {
                // A pass that crosses an earlier one is how crossings are made.
                weight *= Crossable(ahead) && First(ahead).exitDir % 2 != exit % 2 ? 6.0 : 0.0;
            } else {
                weight *= std::pow(hug_, FreeNeighbours(ahead));
            }
        }
        std::erase_if(exits, [](const auto& e) { return e.second <= 0; });
        // On a crossing's cell listed in travel order, the first pass lists the
        // pair or leaves it to the second; any other pass lists its piece.
        std::vector<std::pair<std::pair<int, bool>, double>> ways;
        const bool pairCell = req_.crossingPins.count(cell) > 0;
        for (const auto& [exit, weight] : exits) {
            if (Listing() && pairCell && seen == 0)
                ways.push_back({{exit, false}, weight});
            ways.push_back({{exit, true}, weight});
        }
        return TryWeighted(ways, rng_, [&](std::pair<int, bool> way) {
            const auto [exit, listing] = way;
            const bool turn = exit != dir;
            const bool crossing = seen == 1;
            const bool lists = crossing ? !passes_[cells_[cell][0]].listing : listing;
            const int listed = !lists ? 0 : pairCell ? 2 : 1;
            if (Listing() && !ListedInOrder(cell, listed))
                return false;
            passes_.push_back({cell, dir, exit, lists});
            cells_[cell].push_back(count);
            (turn ? turns_ : straights_) += 1;
            crossings_ += crossing;
            listed_ += listed;
            if (lists)
                listedCells_.insert(cell);
            if (Go(cell, exit))
                return true;
            if (lists)
                listedCells_.erase(cell);
            listed_ -= listed;
            crossings_ -= crossing;
            (turn ? turns_ : straights_) -= 1;
            cells_[cell].pop_back();
            passes_.pop_back();
            return false;
        });
    }

    const RowWalkRequest& req_;
    Rng& rng_;
    Cell finalCell_;
    int finalDir_ = 0, startDir_ = 0;
    int turnsLow_ = 0, turnsHigh_ = 0, straightsLow_ = 0, straightsHigh_ = 0;
    std::vector<Pass> passes_;
    std::map<Cell, std::vector<int>> cells_;
    std::set<Cell> required_;
    std::set<Cell> straightOnly_;
    int turns_ = 0, straights_ = 0, crossings_ = 0;
    int listed_ = 1;  // list places the passes so far take, the station's included
    std::set<Cell> listedCells_;
    long nodes_ = 0, limit_ = 0;
    double hug_ = 0.35;
};

// Kinds and heights along a route: turns keep their level, straights run on
// flat or climb and fall, crossings keep their pieces apart.
class Heights {
public:
    // `level` pairs: passes whose turns stand at one level (the ends of a chord).
    Heights(const RowWalkRequest& req, Rng& rng, const std::vector<Pass>& passes,
            const std::vector<std::pair<int, int>>& levelPairs)
        : req_(req),
          rng_(rng),
          passes_(passes),
          partner_(passes.size(), -1),
          sameLevel_(passes.size(), -1) {
        for (const auto& [x, y] : levelPairs)
            sameLevel_[static_cast<std::size_t>(y)] = x;
        std::map<Cell, int> firstAt;
        for (std::size_t i = 0; i < passes.size(); ++i) {
            const auto [it, fresh] = firstAt.insert({passes[i].cell, static_cast<int>(i)});
            if (!fresh) {
                partner_[i] = it->second;
                partner_[it->second] = static_cast<int>(i);
            }
        }
    }

    std::optional<std::vector<RowVisit>> Find(long nodeLimit) {
        const Pass& s = passes_[0];
        visits_ = {{{false, 0}, s.cell, 0, s.entryDir, s.exitDir, 0, 0}};
        used_ = {{"StraightFlat", 1}};
        riseLeft_ = 0;
        peak_ = 0;
        descended_ = false;
        for (const auto& [kind, n] : req_.quota)
            riseLeft_ += ShapeOf(kind).rise * n;
        nodes_ = 0;
        limit_ = nodeLimit;
        if (!Go(1, 0))
            return std::nullopt;
        return visits_;
    }

private:
    int Left(const std::string& kind) const {
        const auto it = used_.find(kind);
        return Quota(req_, kind) - (it == used_.end() ? 0 : it->second);
    }

    // On a crossing the stated kind and locked pose are the upper piece's; the lower one is flat.
    bool Fits(std::size_t i, const RowVisit& v) const {
        const auto pin = req_.pins.find(v.cell);
        const auto kindFits = [&](const RowVisit& p) {
            return pin == req_.pins.end() || KindOf(p.shape) == pin->second;
        };
        const int partner = partner_[i];
        if (sameLevel_[i] >= 0 &&
            v.origin != visits_[static_cast<std::size_t>(sameLevel_[i])].origin)
            return false;
        if (partner < 0)
            return kindFits(v) && FirstPassFits(req_, v.cell, v.shape) && LockedPoseFits(req_, v);
        if (partner > static_cast<int>(i)) {
            // A pass that will be crossed must suit either end of the crossing.
            const bool lower = !v.shape.turn && v.shape.rise == 0;
            return (lower || (kindFits(v) && v.shape.rise <= req_.crossingRise)) &&
                   FirstPassFits(req_, v.cell, v.shape);
        }
        const RowVisit& first = visits_[static_cast<std::size_t>(partner)];
        const RowVisit& upper = first.origin > v.origin ? first : v;
        // The pass that lists the pair is its upper piece's (its lower one's with `pairsAtLower`).
        if (!req_.listedAt.empty() &&
            (&upper == &first) !=
                (passes_[static_cast<std::size_t>(partner)].listing != req_.pairsAtLower))
            return false;
        return CrossingFits(first, v, req_.crossingGap, req_.crossingRise) &&
               PinnedCrossingFits(req_, v.cell, first, v) && kindFits(upper) &&
               LockedPoseFits(req_, upper);
    }

    bool Go(std::size_t i, int level) {
        if (++nodes_ > limit_)
            return false;
        if (i == passes_.size())
            return level == 0;
        if (level > riseLeft_)
            return false;
        const Pass& p = passes_[i];
        std::vector<RowOption> options;
        if (p.Turns()) {
            if (level <= req_.maxOrigin && Left("TurnFlat") > 0)
                options.push_back({{true, 0}, p.exitDir, level, level, 1});
        } else {
            AppendStraightOptions(
                req_, [this](const std::string& kind) { return Left(kind); }, p.exitDir, level,
                options);
        }
        std::vector<std::pair<RowVisit, double>> fitting;
        for (const RowOption& o : options) {
            const RowVisit v{o.shape, p.cell, o.origin, p.entryDir, p.exitDir, level, o.exitLevel};
            if (Fits(i, v))
                fitting.push_back({v, o.weight});
        }
        return TryWeighted(fitting, rng_, [&](const RowVisit& v) {
            const bool falls = v.exitLevel < v.entryLevel;
            if (req_.climbFirst && !descended_ &&
                (v.exitLevel > req_.climbFirst || (falls && peak_ != req_.climbFirst)))
                return false;
            const std::string kind = KindOf(v.shape);
            const int peak = peak_;
            const bool descended = descended_;
            descended_ = descended_ || falls;
            if (!descended_)
                peak_ = std::max(peak_, v.exitLevel);
            visits_.push_back(v);
            ++used_[kind];
            riseLeft_ -= v.shape.rise;
            if (Go(i + 1, v.exitLevel))
                return true;
            peak_ = peak;
            descended_ = descended;
            riseLeft_ += v.shape.rise;
            --used_[kind];
            visits_.pop_back();
            return false;
        });
    }

    const RowWalkRequest& req_;
    Rng& rng_;
    const std::vector<Pass>& passes_;
    std::vector<int> partner_;    // the other pass through a crossing's cell
    std::vector<int> sameLevel_;  // an earlier pass this one's level must equal
    std::vector<RowVisit> visits_;
    std::map<std::string, int> used_;
    int riseLeft_ = 0;  // levels the unused hills could still climb or fall
    // Before the circuit first descends: the highest level it has reached.
    int peak_ = 0;
    bool descended_ = false;
    long nodes_ = 0, limit_ = 0;
};

// Turns x < y of a route with `saving` pieces fewer between them than on
// another way round: turned the other way, they meet across the border of
// their cells, or through one free cell between them (a bridge).
struct Chord {
    int x = 0, y = 0;
    std::optional<bool> bridgeTurns;  // set when a bridge cell joins them: whether its piece turns
};

std::vector<Chord> Chords(const RowWalkRequest& req, const std::vector<Pass>& passes, int saving,
                          bool bridges) {
    std::map<Cell, int> count;
    for (const Pass& p : passes)
        ++count[p.cell];
    const auto freeCell = [&](Cell c) {
        return c != req.station && req.grid->Contains(c) && !count[c] &&
               std::find(req.reserved.begin(), req.reserved.end(), c) == req.reserved.end();
    };
    std::vector<Chord> out;
    const int n = static_cast<int>(passes.size());
    for (int x = 1; x < n; ++x) {
        for (int a = 0; a <= (bridges ? 1 : 0); ++a) {
            const int y = x + 1 + saving + a;
            if (y >= n)
                continue;
            const Pass& first = passes[static_cast<std::size_t>(x)];
            const Pass& last = passes[static_cast<std::size_t>(y)];
            if (!first.Turns() || !last.Turns() || count[first.cell] != 1 || count[last.cell] != 1)
                continue;
            const int across = Opposite(first.exitDir);
            const Cell next = NextCell(first.cell, across);
            if (a == 0 && next == last.cell && across == Opposite(last.entryDir))
                out.push_back({x, y, std::nullopt});
            if (a == 1 && freeCell(next) && NextCell(last.cell, last.entryDir) == next)
                out.push_back({x, y, across != Opposite(last.entryDir)});
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<RowVisit>> GuidedWalkRow(const RowWalkRequest& request, Rng& rng) {
    Route route(request, rng);
    const int tries = request.chordSavings.empty() ? ROUTE_TRIES : CHORD_ROUTE_TRIES;
    for (int r = 0; r < tries; ++r) {
        const auto passes = route.Find(request.nodeLimit);
        if (!passes)
            continue;
        std::vector<std::pair<int, int>> levelPairs;
        RowWalkRequest heightRequest = request;
        int bridgesLeft = std::max(0, route.Pieces() - request.length);
        int turns = 0;
        for (const Pass& p : *passes)
            turns += p.Turns();
        for (int saving : request.chordSavings) {
            auto chords = Chords(request, *passes, saving, bridgesLeft > 0);
            // A bridge takes a piece the circuit leaves: a turn, or a flat straight.
            std::erase_if(chords, [&](const Chord& c) {
                return c.bridgeTurns && *c.bridgeTurns && turns >= Quota(heightRequest, "TurnFlat");
            });
            if (chords.empty())
                break;
            const Chord c =
                chords[static_cast<std::size_t>(rng.Below(static_cast<int>(chords.size())))];
            levelPairs.push_back({c.x, c.y});
            if (c.bridgeTurns) {
                --bridgesLeft;
                --heightRequest.quota[*c.bridgeTurns ? "TurnFlat" : "StraightFlat"];
            }
        }
        if (levelPairs.size() != request.chordSavings.size())
            continue;
        Heights heights(heightRequest, rng, *passes, levelPairs);
        for (int h = 0; h < HEIGHT_TRIES; ++h) {
            if (auto visits = heights.Find(HEIGHT_NODES))
                return visits;
        }
    }
    return std::nullopt;
}

}  // namespace leveldesign
