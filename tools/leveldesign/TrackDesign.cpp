#include "TrackDesign.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "CircuitWalk.h"
#include "Rng.h"

namespace leveldesign {

namespace {

constexpr int MAX_ATTEMPTS = 40000;

struct Slot {
    WalkPiece piece;
    bool circuit = false;
    int partner = -1;  // index of its crossing partner in the final list
    bool lower = false;
};

bool Symmetric(const std::vector<Slot>& slots, int top) {
    if (slots[top].piece.shape.turn || slots[top].piece.shape.rise != 0) return false;
    const int p = slots[top].partner;
    return p < 0 || (!slots[p].piece.shape.turn && slots[p].piece.shape.rise == 0);
}

// Moves a unit needs from start `start` to solved `solved` (quarters).
int Moves(int start, int solved, bool symmetric) {
    const int r = ((start - solved) % 4 + 4) % 4;
    return symmetric ? r % 2 : r;
}

std::vector<Slot> Order(const std::vector<WalkPiece>& walk, bool lowerFirst) {
    std::vector<Slot> out;
    std::vector<int> placed(walk.size(), -1);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const int other = walk[i].crossedBy;
        if (other > static_cast<int>(i)) continue;  // listed with its second pass
        if (other >= 0) {
            const bool iUpper = walk[i].origin > walk[other].origin;
            const int upper = iUpper ? static_cast<int>(i) : other;
            const int lower = iUpper ? other : static_cast<int>(i);
            const int a = lowerFirst ? lower : upper;
            const int b = lowerFirst ? upper : lower;
            const int ia = static_cast<int>(out.size());
            out.push_back({walk[a], true, ia + 1, a == lower});
            out.push_back({walk[b], true, ia, b == lower});
        } else {
            out.push_back({walk[i], true, -1, false});
        }
    }
    return out;
}


// Puts circuit pieces at the indices the facts name (a stated locked turn
// picks a piece solved in that turn), keeping travel order elsewhere.
bool Arrange(std::vector<Slot>& slots, const std::set<int>& required, const LayoutFacts& f) {
    const int count = static_cast<int>(slots.size());
    std::vector<bool> fixedAt(count, false);
    for (const FixedPiece& p : f.fixedPieces) fixedAt[p.index] = true;
    // Units in travel order: a single piece, or a crossing's pair.
    std::vector<std::vector<int>> units, extras;
    for (int i = 1; i < count; ++i) {
        if (fixedAt[i]) continue;
        if (!slots[i].circuit) {
            extras.push_back({i});
        } else if (slots[i].partner < 0) {
            units.push_back({i});
        } else if (slots[i].partner > i) {
            units.push_back({i, slots[i].partner});
        }
    }
    std::vector<int> at(count, -1);  // final index -> old index
    at[0] = 0;
    for (int i = 0; i < count; ++i) {
        if (fixedAt[i]) at[i] = i;
    }
    auto lockedIn = [&](int i) { return f.locked && std::count(f.locked->begin(), f.locked->end(), i); };
    auto fits = [&](const std::vector<int>& u, int pos) {
        if (pos + static_cast<int>(u.size()) > count) return false;
        for (std::size_t k = 0; k < u.size(); ++k) {
            if (at[pos + k] >= 0) return false;
            if (k > 0 && required.count(pos + static_cast<int>(k))) return false;
            if (slots[u[k]].lower && k == 0 && u.size() == 2) return false;
        }
        auto pin = f.pins.find(pos);
        if (pin != f.pins.end() && lockedIn(pos)) {
            const Slot& top = slots[u[0]];
            if (Moves(QuartersOf(pin->second), top.piece.quarters, Symmetric(slots, u[0])) != 0) {
                return false;
            }
        }
        return true;
    };
    // Locked places take the flat straights first, which leaves the pieces
    // that need more turns where the player moves.
    std::stable_sort(units.begin(), units.end(), [&](const auto& a, const auto& b) {
        return Symmetric(slots, a[0]) && !Symmetric(slots, b[0]);
    });
    for (int pos : required) {
        if (pos <= 0 || pos >= count || at[pos] >= 0) return false;
        bool placed = false;
        for (std::size_t u = 0; u < units.size() && !placed; ++u) {
            if (!fits(units[u], pos)) continue;
            for (std::size_t k = 0; k < units[u].size(); ++k) at[pos + k] = units[u][k];
            units.erase(units.begin() + static_cast<long>(u));
            placed = true;
        }
        if (!placed) return false;
    }
    std::sort(units.begin(), units.end());  // back to travel order
    for (auto& u : extras) units.push_back(u);
    for (const auto& u : units) {
        bool placed = false;
        for (int pos = 1; pos < count && !placed; ++pos) {
            if (fits(u, pos) && !required.count(pos)) {
                for (std::size_t k = 0; k < u.size(); ++k) at[pos + k] = u[k];
                placed = true;
            }
        }
        if (!placed) return false;
    }
    std::vector<Slot> out;
    std::vector<int> index(count, -1);
    for (int i = 0; i < count; ++i) {
        out.push_back(slots[at[i]]);
        index[at[i]] = i;
    }
    for (Slot& s : out) {
        if (s.partner >= 0) s.partner = index[s.partner];
    }
    slots = out;
    return true;
}

}  // namespace

int FewestLowerBound(int budget) { return budget >= 100 ? 1 : (budget + 1) / 2; }

DesignedTrack DesignTrack(const LayoutFacts& f, const LayoutFacts* alt,
                          const std::map<std::string, int>& quota, const Grid& grid,
                          unsigned seed, const SearchOptions& search) {
    const int fixedCount = static_cast<int>(f.fixedPieces.size());
    const int free = f.pieces - fixedCount;
    std::vector<Cell> reserved;
    for (const FixedPiece& p : f.fixedPieces) {
        reserved.push_back({Hundredths(p.piece.x), Hundredths(p.piece.z)});
    }
    // Indices the facts name must hold pieces of the circuit.
    std::set<int> required;
    for (const LayoutFacts* l : {&f, alt}) {
        if (!l) continue;
        if (l->locked) required.insert(l->locked->begin(), l->locked->end());
        for (const auto& [i, t] : l->pins) required.insert(i);
    }
    const int refMax = static_cast<int>(required.size()) + 1;
    int lmax = std::min(free, static_cast<int>(grid.cells.size() - reserved.size()) + f.crossings);
    if (f.budget < 100) {
        lmax = std::min(lmax, f.budget + 1 + f.lockedCount + f.crossings);
    }
    lmax -= lmax % 2;
    const int lmin = std::max({refMax + refMax % 2, lmax - 6, 4});
    if (lmin > lmax) throw std::runtime_error(std::string("level ") + std::to_string(f.level) + ": no room");
    const int stationTurn = (f.depotTurn + (f.stationOpposite ? 180 : 0)) % 360;
    const Cell station{f.depotX * 100, f.depotZ * 100};

    for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        Rng rng(MixSeed(seed, static_cast<std::uint64_t>(f.level) * 100000 + attempt));
        WalkRequest req;
        req.grid = &grid;
        req.station = station;
        req.stationQuarters = QuartersOf(stationTurn);
        req.maxLength = lmax;
        req.minLength = std::max(lmin, lmax - 2 * rng.Below(3));
        req.crossings = f.crossings;
        req.highest = (f.highest - GROUND) / LEVEL;
        req.quota = quota;
        req.reserved = reserved;
        req.nodeLimit = 20000;
        auto walk = WalkCircuit(req, rng);
        if (!walk) continue;
        std::vector<Slot> slots = Order(*walk, f.lowerFirst);
        const int length = static_cast<int>(slots.size());

        // Extras: what the quota leaves, in cells the circuit does not use.
        std::map<std::string, int> left = quota;
        int maxOrigin = 0;
        std::set<Cell> used(reserved.begin(), reserved.end());
        for (const Slot& s : slots) {
            --left[KindOf(s.piece.shape)];
            maxOrigin = std::max(maxOrigin, s.piece.origin);
            used.insert(s.piece.cell);
        }
        std::vector<Cell> freeCells;
        for (const Cell& c : grid.cells) {
            if (!used.count(c)) freeCells.push_back(c);
        }
        rng.Shuffle(freeCells);
        std::vector<std::string> extraKinds;
        for (const auto& [kind, n] : left) {
            for (int k = 0; k < n; ++k) extraKinds.push_back(kind);
        }
        if (static_cast<int>(extraKinds.size()) != free - length ||
            extraKinds.size() > freeCells.size()) {
            continue;
        }
        rng.Shuffle(extraKinds);
        bool needHigh = maxOrigin < req.highest;
        bool ok = true;
        for (std::size_t e = 0; e < extraKinds.size(); ++e) {
            const Shape shape = ShapeOf(extraKinds[e]);
            const int top = std::min(req.highest, 4 - shape.rise);
            int origin = rng.Below(top + 1);
            if (needHigh && top == req.highest) {
                origin = top;
                needHigh = false;
            }
            slots.push_back({{freeCells[e], shape, origin, rng.Below(4), -1}, false, -1, false});
        }
        if (needHigh || !ok) continue;
        for (const FixedPiece& p : f.fixedPieces) {
            Slot s;
            s.piece = {{Hundredths(p.piece.x), Hundredths(p.piece.z)},
                       ShapeOf(p.piece.kind),
                       0,
                       QuartersOf(p.piece.turn),
                       -1};
            slots.insert(slots.begin() + std::min<long>(p.index, static_cast<long>(slots.size())),
                         s);
        }
        // Insertions shift partner indices: recompute them by cell.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i].partner = -1;
            for (std::size_t j = 0; j < slots.size(); ++j) {
                if (i != j && slots[i].circuit && slots[j].circuit &&
                    slots[i].piece.cell == slots[j].piece.cell) {
                    slots[i].partner = static_cast<int>(j);
                }
            }
        }
        if (!required.empty() && !Arrange(slots, required, f)) continue;
        const int count = static_cast<int>(slots.size());
        auto lockable = [&](int i) {
            return i > 0 && i < count && slots[i].circuit && !slots[i].lower;
        };
        // Locks: stated indices, or a random choice among the circuit's pieces.
        std::vector<int> locked;
        if (f.locked) {
            locked = *f.locked;
        } else {
            std::vector<int> pool;
            for (int i = 1; i < count; ++i) {
                if (lockable(i)) pool.push_back(i);
            }
            rng.Shuffle(pool);
            if (static_cast<int>(pool.size()) < f.lockedCount) continue;
            locked.assign(pool.begin(), pool.begin() + f.lockedCount);
            std::sort(locked.begin(), locked.end());
        }
        auto valid = [&](const std::vector<int>& list) {
            return std::all_of(list.begin(), list.end(), lockable);
        };
        if (!valid(locked) || (alt && alt->locked && !valid(*alt->locked))) continue;

        auto isLocked = [](const std::vector<int>& list, int i) {
            return std::find(list.begin(), list.end(), i) != list.end();
        };
        // Start turns: r quarter turns above the solved pose, per unit.
        std::vector<int> turns(count, -1);
        for (int i = 0; i < count; ++i) {
            if (!slots[i].circuit) turns[i] = slots[i].piece.quarters;
        }
        turns[0] = 0;
        std::vector<int> units, minCost, maxCost;
        for (int i = 1; i < count; ++i) {
            if (!slots[i].circuit || slots[i].lower) continue;
            if (isLocked(locked, i)) {
                turns[i] = 0;
                continue;
            }
            auto pin = f.pins.find(i);
            if (pin != f.pins.end()) {
                const int r = ((QuartersOf(pin->second) - slots[i].piece.quarters) % 4 + 4) % 4;
                if (Moves(r, 0, Symmetric(slots, i)) == 0) {
                    ok = false;
                    break;
                }
                turns[i] = r;
                continue;
            }
            units.push_back(i);
            minCost.push_back(1);
            maxCost.push_back(Symmetric(slots, i) ? 1 : 3);
        }
        // A locked piece stands in its solved pose; a stated turn must be it.
        for (const auto& [i, t] : f.pins) {
            if (i < count && isLocked(locked, i) &&
                Moves(QuartersOf(t), slots[i].piece.quarters, Symmetric(slots, i)) != 0) {
                ok = false;
            }
        }
        if (!ok) continue;
        int fixedCost = 0;
        for (int i = 1; i < count; ++i) {
            if (slots[i].circuit && !slots[i].lower && turns[i] > 0) {
                fixedCost += Moves(turns[i], 0, Symmetric(slots, i));
            }
        }
        int lo = fixedCost, hi = fixedCost;
        for (std::size_t u = 0; u < units.size(); ++u) {
            lo += minCost[u];
            hi += maxCost[u];
        }
        int a = std::max(lo, FewestLowerBound(f.budget));
        int b = std::min(hi, f.budget);
        if (f.fewest) a = b = *f.fewest;
        if (a > b) continue;
        const int target = f.budget >= 100 ? a + rng.Below(std::min(b, lo + 2 * static_cast<int>(units.size())) - a + 1)
                                           : a + static_cast<int>(std::lround((b - a) * (0.4 + 0.6 * rng.Unit())));
        std::vector<int> cost = minCost;
        int total = lo;
        while (total < target) {
            std::vector<std::size_t> room;
            for (std::size_t u = 0; u < units.size(); ++u) {
                if (cost[u] < maxCost[u]) room.push_back(u);
            }
            ++cost[room[rng.Below(static_cast<int>(room.size()))]];
            ++total;
        }
        for (std::size_t u = 0; u < units.size(); ++u) {
            const bool sym = Symmetric(slots, units[u]);
            turns[units[u]] = sym ? (rng.Below(2) ? 1 : 3) : cost[u];
        }
        for (int i = 1; i < count; ++i) {
            if (slots[i].lower) turns[i] = turns[slots[i].partner];
        }

        TextLevel level;
        level.level = f.level;
        level.layout = "default";
        level.depotX = f.depotX;
        level.depotY = -0.2;
        level.depotZ = f.depotZ;
        level.depotTurn = f.depotTurn;
        level.budget = f.budget;
        level.levelType = f.levelType;
        level.sceneryTurns = f.sceneryTurns;
        level.locked = locked;
        std::vector<int> solved(count, -1);
        for (int i = 0; i < count; ++i) {
            const Slot& s = slots[i];
            int yaw;
            if (!s.circuit) {
                yaw = 90 * turns[i];
            } else {
                solved[i] = s.piece.quarters;
                yaw = 90 * ((s.piece.quarters + turns[i]) % 4);
            }
            if (i == 0) yaw = stationTurn;
            level.pieces.push_back({KindOf(s.piece.shape), s.piece.cell.x / 100.0,
                                    (GROUND + LEVEL * s.piece.origin) / 100.0,
                                    s.piece.cell.z / 100.0, static_cast<double>(yaw)});
        }
        for (const FixedPiece& p : f.fixedPieces) {
            level.pieces[p.index] = p.piece;
            solved[p.index] = -1;
        }
        SearchResult proof = Search(level, search);
        if (proof.circuits != f.circuits || proof.fewestMoves != target) continue;

        DesignedTrack out;
        out.level = level;
        out.solvedQuarters = solved;
        out.proof = proof;
        out.attempts = attempt;
        if (alt) {
            TextLevel second = level;
            second.layout = "alternative";
            second.sceneryTurns = alt->sceneryTurns;
            if (alt->locked) second.locked = *alt->locked;
            bool altOk = true;
            for (const auto& [i, t] : alt->pins) {
                second.pieces[i].turn = t;
                const bool sym = Symmetric(slots, i);
                const int moves = Moves(QuartersOf(t), slots[i].piece.quarters, sym);
                if (isLocked(second.locked, i) ? moves != 0 : moves == 0) altOk = false;
            }
            if (!altOk) continue;
            SearchResult altProof = Search(second, search);
            if (altProof.circuits != alt->circuits || altProof.fewestMoves > alt->budget ||
                altProof.fewestMoves < FewestLowerBound(alt->budget)) {
                continue;
            }
            out.alternative = second;
            out.alternativeProof = altProof;
        }
        return out;
    }
    throw std::runtime_error(std::string("level ") + std::to_string(f.level) + ": no design found");
}

}  // namespace leveldesign
