#include "CircuitWalk.h"

#include <algorithm>
#include <cstdlib>

namespace leveldesign {

namespace {

struct Option {
    Shape shape;
    int exitDir = 0;
    int origin = 0;
    int exitLevel = 0;
    double weight = 1;
};

struct Step {
    WalkPiece piece;
    int entryDir = 0;  // travel direction into the cell
    int exitDir = 0;
    int entryLevel = 0;
    int exitLevel = 0;
};

Cell Next(Cell c, int dir) { return {c.x + 2 * DIR_X[dir], c.z + 2 * DIR_Z[dir]}; }

int SolvedQuarters(const Step& s) {
    const int entryEdge = Opposite(s.entryDir);
    if (s.piece.shape.turn) {
        for (int q = 0; q < 4; ++q) {
            const int a = (WEST + q) % 4, b = (NORTH + q) % 4;
            if ((a == entryEdge && b == s.exitDir) || (b == entryEdge && a == s.exitDir)) {
                return q;
            }
        }
    }
    // The P0 end of straights and hills is the low one.
    const int low = s.exitLevel < s.entryLevel ? s.exitDir : entryEdge;
    return (low - SOUTH + 4) % 4;
}

class Walker {
public:
    Walker(const WalkRequest& request, Rng& rng) : req_(request), rng_(rng) {
        const int p0 = (SOUTH + request.stationQuarters) % 4;
        finalCell_ = Next(request.station, p0);
        finalDir_ = Opposite(p0);
        startDir_ = (NORTH + request.stationQuarters) % 4;
    }

    std::optional<std::vector<WalkPiece>> Run() {
        Step station;
        station.piece = {req_.station, {false, 0}, 0, req_.stationQuarters, -1};
        station.entryDir = startDir_;
        station.exitDir = startDir_;
        steps_.push_back(station);
        visits_[req_.station].push_back(0);
        ++counts_["StraightFlat"];
        if (!Go(req_.station, startDir_, 0)) {
            return std::nullopt;
        }
        std::vector<WalkPiece> pieces;
        for (const Step& s : steps_) {
            WalkPiece p = s.piece;
            p.quarters = &s == &steps_.front() ? req_.stationQuarters : SolvedQuarters(s);
            pieces.push_back(p);
        }
        for (const auto& [cell, list] : visits_) {
            if (list.size() == 2) {
                pieces[list[0]].crossedBy = list[1];
                pieces[list[1]].crossedBy = list[0];
            }
        }
        return pieces;
    }

private:
    bool Room(const std::string& kind) const {
        auto q = req_.quota.find(kind);
        auto c = counts_.find(kind);
        return q != req_.quota.end() && (c == counts_.end() ? 0 : c->second) < q->second;
    }
    double Left(const std::string& kind) const {
        auto q = req_.quota.find(kind);
        auto c = counts_.find(kind);
        return (q == req_.quota.end() ? 0 : q->second) - (c == counts_.end() ? 0 : c->second);
    }

    void Straights(std::vector<Option>& out, int dir, int level, bool flatOk, int upFrom,
                   int downTo) {
        const int highest = req_.highest;
        if (flatOk && level <= highest && Room("StraightFlat")) {
            out.push_back({{false, 0}, dir, level, level, Left("StraightFlat") + 0.3});
        }
        for (int n = 1; n <= 4; ++n) {
            const std::string kind = KindOf({false, n});
            if (!Room(kind)) continue;
            const double w = Left(kind) + 0.3;
            if (level <= highest && level + n <= req_.topLevel && level >= upFrom) {
                out.push_back({{false, n}, dir, level, level + n, w * (maxOrigin_ < highest ? 2 : 1)});
            }
            if (level - n >= 0 && level - n <= highest && level - n >= downTo) {
                out.push_back({{false, n}, dir, level - n, level - n, w});
            }
        }
    }

    bool Go(Cell from, int dir, int level) {
        if (++nodes_ > req_.nodeLimit) {
            return false;
        }
        const Cell cell = Next(from, dir);
        const int length = static_cast<int>(steps_.size());
        if (cell == req_.station) {
            return from == finalCell_ && dir == finalDir_ && level == 0 &&
                   length >= req_.minLength && crossings_ == req_.crossings;
        }
        if (!req_.grid->Contains(cell) ||
            std::find(req_.reserved.begin(), req_.reserved.end(), cell) != req_.reserved.end()) {
            return false;
        }
        const int distance =
            (std::abs(cell.x - finalCell_.x) + std::abs(cell.z - finalCell_.z)) / CELL;
        if (length + distance + 1 > req_.maxLength) {
            return false;
        }
        std::vector<int>& seen = visits_[cell];
        std::vector<Option> options;
        if (seen.empty()) {
            if (level <= req_.highest && Room("TurnFlat")) {
                const double w = Left("TurnFlat") + 0.3;
                options.push_back({{true, 0}, (dir + 1) % 4, level, level, w});
                options.push_back({{true, 0}, (dir + 3) % 4, level, level, w});
            }
            Straights(options, dir, level, true, 0, 0);
        } else if (seen.size() == 1 && crossings_ < req_.crossings) {
            const Step& first = steps_[seen[0]];
            if (!first.piece.shape.turn && first.exitDir % 2 != dir % 2) {
                const int f = first.piece.origin;
                if (first.piece.shape.rise == 0) {
                    // Over or under a flat first pass: one level apart at least.
                    std::vector<Option> all;
                    Straights(all, dir, level, true, f + 1, f + 1);
                    for (const Option& o : all) {
                        if (o.shape.rise > 0 || std::abs(o.origin - f) >= 1) options.push_back(o);
                    }
                } else if (f >= level + 1) {
                    Straights(options, dir, level, true, 99, 99);  // a flat pass under the hill
                }
            }
        }
        while (!options.empty()) {
            double total = 0;
            for (const Option& o : options) total += o.weight;
            double pick = rng_.Unit() * total;
            std::size_t i = 0;
            while (i + 1 < options.size() && pick >= options[i].weight) {
                pick -= options[i].weight;
                ++i;
            }
            const Option o = options[i];
            options.erase(options.begin() + static_cast<long>(i));
            Step s;
            s.piece = {cell, o.shape, o.origin, 0, -1};
            s.entryDir = dir;
            s.exitDir = o.exitDir;
            s.entryLevel = level;
            s.exitLevel = o.exitLevel;
            const std::string kind = KindOf(o.shape);
            const int oldMax = maxOrigin_;
            const bool crossing = !seen.empty();
            steps_.push_back(s);
            seen.push_back(length);
            ++counts_[kind];
            crossings_ += crossing ? 1 : 0;
            maxOrigin_ = std::max(maxOrigin_, o.origin);
            if (Go(cell, o.exitDir, o.exitLevel)) {
                return true;
            }
            maxOrigin_ = oldMax;
            crossings_ -= crossing ? 1 : 0;
            --counts_[kind];
            visits_[cell].pop_back();
            steps_.pop_back();
            if (nodes_ > req_.nodeLimit) {
                return false;
            }
        }
        return false;
    }

    const WalkRequest& req_;
    Rng& rng_;
    Cell finalCell_;
    int finalDir_ = 0;
    int startDir_ = 0;
    std::vector<Step> steps_;
    std::map<Cell, std::vector<int>> visits_;
    std::map<std::string, int> counts_;
    int crossings_ = 0;
    int maxOrigin_ = 0;
    long nodes_ = 0;
};

}  // namespace

std::optional<std::vector<WalkPiece>> WalkCircuit(const WalkRequest& request, Rng& rng) {
    return Walker(request, rng).Run();
}

}  // namespace leveldesign
