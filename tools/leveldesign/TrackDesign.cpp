/*
 * Designs a track level in two stages that share a CircuitPlan. PlanCircuit walks random circuits,
 * compares them by score, assigns slots and locks, and returns the first plan whose circuit alone
 * has the wanted number of solutions. The caller then supplies one kind for each of plan.extras,
 * and FinishTrack lays those pieces, deals out the start turns and keeps a level only when Search
 * confirms the circuit count and the fewest moves. The plan points to the facts it was made from,
 * so they must outlive it. Either stage throws when its attempts run out.
 */
#include "TrackDesign.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "Rng.h"

namespace leveldesign {

namespace {

constexpr int WALK_ATTEMPTS = 3000;    // circuit walks per layout, at most
constexpr int CANDIDATES = 12;         // circuits compared per round
constexpr int EXTRA_PLACEMENTS = 200;  // tries to lay the extra pieces clear
constexpr int INTRO_LEAST = 6;         // fewest moves of an introductory level
constexpr int INTRO_MOST = 20;

[[noreturn]] void Fail(const LayoutFacts& f, const std::string& what) {
    throw std::runtime_error(std::string("level ") + std::to_string(f.level) + ": " + what);
}

bool Contains(const std::vector<int>& list, int i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

TextLevel Frame(const LayoutFacts& f) {
    TextLevel level;
    level.level = f.level;
    level.depotX = f.depotX;
    level.depotY = -0.2;
    level.depotZ = f.depotZ;
    level.depotTurn = f.depotTurn;
    level.budget = f.budget;
    level.levelType = f.levelType;
    level.sceneryTurns = f.sceneryTurns;
    return level;
}

// Negative or large quarter counts are accepted: -1 becomes 270 degrees and 5 becomes 90. origin
// counts levels above GROUND.
TextPiece PieceAt(const WalkPiece& p, int quarters) {
    return {KindOf(p.shape), p.cell.x / 100.0, (GROUND + LEVEL * p.origin) / 100.0,
            p.cell.z / 100.0, static_cast<double>(90 * (((quarters % 4) + 4) % 4))};
}

// The circuit alone in its solved pose with `locked`: what the search may close.
TextLevel CircuitOnly(const CircuitPlan& plan, const std::vector<int>& locked) {
    // Search takes piece 0 as the station, so the station has to be the first circuit slot.
    // Leaving out the other slots shifts the numbering, and index maps slot numbers to piece
    // numbers so that locks still name the right piece.
    TextLevel level = Frame(*plan.facts);
    std::vector<int> index(plan.slots.size(), -1);
    for (std::size_t i = 0; i < plan.slots.size(); ++i) {
        const TrackSlot& s = plan.slots[i];
        if (!s.circuit)
            continue;
        index[i] = static_cast<int>(level.pieces.size());
        level.pieces.push_back(PieceAt(s.piece, s.piece.quarters));
    }
    for (int i : locked)
        level.locked.push_back(index[i]);
    return level;
}

// What the start turns leave to choose: units whose moves are free, and the
// moves that stated turns fix in each layout.
struct MoveBudget {
    std::vector<int> free;  // unit tops, unlocked and unpinned in the default
    int defaultFixed = 0;
    int alternativeFixed = 0;
    int freeLeast = 0, freeMost = 0;
    int least = 0, most = 0;  // the range the free units' sum must fall in
};

std::vector<int> StatedLocks(const LayoutFacts& f) {
    return f.locked ? *f.locked : std::vector<int>{};
}

// Separates the moves that locks and pins already settle from those still to be dealt out. Both
// layouts start the free units alike, so one sum must suit both, and least and most are the
// overlap of their ranges. A result with least above most means the plan cannot work.
MoveBudget Budget(const CircuitPlan& plan) {
    const LayoutFacts& f = *plan.facts;
    const LayoutFacts* alt = plan.alternative;
    const std::vector<TrackSlot>& slots = plan.slots;
    MoveBudget b;
    const std::vector<int> altLocked = alt ? StatedLocks(*alt) : std::vector<int>{};
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        if (!Lockable(slots, i))
            continue;
        const bool sym = Symmetric(slots, i);
        const int solved = slots[i].piece.quarters;
        auto pin = f.pins.find(i);
        const bool lockedHere = Contains(plan.locked, i);
        int start = -1;  // moves the default's start turn needs
        if (lockedHere) {
            start = 0;
        } else if (pin != f.pins.end()) {
            start = Moves(QuartersOf(pin->second), solved, sym);
            b.defaultFixed += start;
        } else {
            b.free.push_back(i);
            b.freeLeast += 1;
            b.freeMost += MostMoves(slots, i);
        }
        if (!alt || Contains(altLocked, i))
            continue;
        auto altPin = alt->pins.find(i);
        if (altPin != alt->pins.end()) {
            b.alternativeFixed += Moves(QuartersOf(altPin->second), solved, sym);
        } else if (start >= 0) {
            // The alternative is copied from the default, so a turn settled there carries over
            // unless the alternative states its own.
            b.alternativeFixed += start;
        }
    }
    b.least = b.freeLeast;
    b.most = b.freeMost;
    auto within = [&](const LayoutFacts& l, int fixed) {
        // A stated fewest count sets both bounds; otherwise they come from the budget. A budget of
        // 15 allows 8 to 15 moves, and with 3 fixed the free units must supply 5 to 12.
        const int lo = l.fewest ? *l.fewest : FewestLowerBound(l.budget);
        const int hi = l.fewest ? *l.fewest : FewestUpperBound(l.budget);
        b.least = std::max(b.least, lo - fixed);
        b.most = std::min(b.most, hi - fixed);
    };
    within(f, b.defaultFixed);
    if (alt)
        within(*alt, b.alternativeFixed);
    return b;
}

std::map<std::string, int> KindsOf(const std::vector<WalkPiece>& walk) {
    std::map<std::string, int> kinds;
    for (const WalkPiece& p : walk)
        ++kinds[KindOf(p.shape)];
    return kinds;
}

}  // namespace

// Half the budget, rounded up, is the least a solution may need; budgets of 100 and more mark
// introductory levels, which use their own range of 6 to 20.
int FewestLowerBound(int budget) {
    return budget >= 100 ? INTRO_LEAST : (budget + 1) / 2;
}
int FewestUpperBound(int budget) {
    return budget >= 100 ? INTRO_MOST : budget;
}

CircuitPlan PlanCircuit(const LayoutFacts& f, const LayoutFacts* alt,
                        const std::map<std::string, double>& share,
                        const std::map<std::string, int>& cap, const std::vector<Cell>& keepClear,
                        const Grid& grid, unsigned seed, const SearchOptions& search) {
    // Both layouts use the circuit's pieces, so with an alternative each piece counts twice
    // against the cap.
    const int weight = alt ? 2 : 1;
    const int fixedCount = static_cast<int>(f.fixedPieces.size());
    const int free = f.pieces - fixedCount;
    std::vector<Cell> reserved;
    for (const FixedPiece& p : f.fixedPieces) {
        reserved.push_back({Hundredths(p.piece.x), Hundredths(p.piece.z)});
    }
    reserved.insert(reserved.end(), keepClear.begin(), keepClear.end());
    std::set<int> required;
    for (const LayoutFacts* l : {&f, alt}) {
        if (!l)
            continue;
        if (l->locked)
            required.insert(l->locked->begin(), l->locked->end());
        for (const auto& [i, t] : l->pins)
            required.insert(i);
    }
    const int cells = static_cast<int>(grid.cells.size() - reserved.size());
    // Every free piece on the circuit needs a move; the budget, less a little
    // room to spare, bounds them.
    int longest = std::min(free, cells + f.crossings);
    // With a budget of 20, two locks and no crossing, 16 moves, one piece for the station that
    // needs none and two locked ones give 19 at most, which the rounding below makes 18. A
    // crossing adds one because its two pieces move as a unit.
    if (f.budget < 100) {
        const int freeMost = f.budget * 4 / 5;
        longest = std::min(longest, freeMost + 1 + f.crossings + f.lockedCount);
    }
    // A closed loop on the grid takes as many steps one way as back, so its length is even.
    longest -= longest % 2;
    // A layout with an alternative puts every piece on the circuit, so that both
    // layouts count the same pieces and no extra pieces are to be shared.
    int shortest =
        alt ? free
            : std::max({4, longest - 4,
                        2 * ((static_cast<int>(required.size()) + f.crossings + 2) / 2)});
    if (alt)
        longest = free;
    // Without an alternative the lower limit holds the required slots and the station, rounded up
    // to even: five required and no crossing give 6. With an alternative the length is fixed at
    // free, so an odd count fails here.
    if (shortest > longest || longest % 2 != 0)
        Fail(f, "no circuit length fits the facts");
    const int stationTurn = (f.depotTurn + (f.stationOpposite ? 180 : 0)) % 360;

    struct Candidate {
        double score;
        std::vector<WalkPiece> walk;
        int attempt;
    };
    int attempt = 0;
    // Each round gathers up to CANDIDATES walks and tries them best first. The attempt counter
    // runs on across rounds, so a failed round is followed by new walks until WALK_ATTEMPTS is
    // reached.
    while (attempt < WALK_ATTEMPTS) {
        std::vector<Candidate> candidates;
        while (attempt < WALK_ATTEMPTS && static_cast<int>(candidates.size()) < CANDIDATES) {
            ++attempt;
            Rng rng(MixSeed(seed, static_cast<std::uint64_t>(f.level) * 100000 + attempt));
            WalkRequest req;
            req.grid = &grid;
            req.station = {f.depotX * 100, f.depotZ * 100};
            req.stationQuarters = QuartersOf(stationTurn);
            req.length = longest - 2 * rng.Below((longest - shortest) / 2 + 1);
            req.crossings = f.crossings;
            req.highest = (f.highest - GROUND) / LEVEL;
            req.share = share;
            req.reserved = reserved;
            auto walk = WalkCircuit(req, rng);
            if (!walk)
                continue;
            const auto kinds = KindsOf(*walk);
            bool over = false;
            double score = 0;
            for (const auto& [kind, n] : kinds) {
                auto c = cap.find(kind);
                over = over || c == cap.end() || weight * n > c->second;
            }
            for (const auto& [kind, part] : share) {
                auto k = kinds.find(kind);
                // Adds how far the count is from its share: 4 pieces where 0.5 of 12 are wanted
                // add 2.
                score += std::fabs((k == kinds.end() ? 0 : k->second) - part * req.length);
            }
            // Lower is better, and the length term favours long circuits: two more pieces take 1
            // off the score.
            if (!over)
                candidates.push_back({score - 0.5 * req.length, *walk, attempt});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        for (const Candidate& c : candidates) {
            Rng rng(MixSeed(seed, static_cast<std::uint64_t>(f.level) * 100000 + c.attempt + 77));
            CircuitPlan plan;
            plan.facts = &f;
            plan.alternative = alt;
            plan.attempts = c.attempt;
            plan.keepClear = keepClear;
            plan.circuitKinds = KindsOf(c.walk);
            plan.slots = Order(c.walk, f.lowerFirst);
            plan.extras = free - static_cast<int>(plan.slots.size());
            for (int e = 0; e < plan.extras; ++e)
                plan.slots.push_back({});
            for (const FixedPiece& p : f.fixedPieces) {
                TrackSlot s;
                s.fixed = true;
                // Each insert shifts the slots behind it, so fixed pieces must come in ascending
                // index to end up at their stated places.
                const long at = std::min<long>(p.index, static_cast<long>(plan.slots.size()));
                plan.slots.insert(plan.slots.begin() + at, s);
            }
            // The inserts shifted the slots, so a partner index may be stale; the partner is found
            // again as the other circuit slot in the same cell.
            for (std::size_t i = 0; i < plan.slots.size(); ++i) {  // partners after the inserts
                TrackSlot& s = plan.slots[i];
                if (s.partner < 0)
                    continue;
                for (std::size_t j = 0; j < plan.slots.size(); ++j) {
                    if (j != i && plan.slots[j].circuit &&
                        plan.slots[j].piece.cell == s.piece.cell) {
                        s.partner = static_cast<int>(j);
                    }
                }
            }
            // Locks: the stated ones, or a choice among the circuit's pieces.
            std::vector<int> locked = StatedLocks(f);
            std::vector<LayoutRules> layouts{{&f, locked}};
            if (alt)
                layouts.push_back({alt, StatedLocks(*alt)});
            if (!Arrange(plan.slots, required, layouts, rng))
                continue;
            // Locks left open are drawn at random from the lockable slots; slot 0, the station, is
            // not in the pool.
            if (!f.locked) {
                std::vector<int> pool;
                for (int i = 1; i < static_cast<int>(plan.slots.size()); ++i) {
                    if (Lockable(plan.slots, i))
                        pool.push_back(i);
                }
                if (static_cast<int>(pool.size()) < f.lockedCount)
                    continue;
                rng.Shuffle(pool);
                locked.assign(pool.begin(), pool.begin() + f.lockedCount);
                std::sort(locked.begin(), locked.end());
            }
            if (!std::all_of(locked.begin(), locked.end(),
                             [&](int i) { return Lockable(plan.slots, i); })) {
                continue;
            }
            // Budget reads plan.locked, so it has to be set first.
            plan.locked = locked;
            const MoveBudget moves = Budget(plan);
            if (moves.least > moves.most)
                continue;
            // Tests the circuit pieces by themselves, before any extras are laid; FinishTrack
            // searches the full level again.
            if (Search(CircuitOnly(plan, locked), search).circuits != f.circuits)
                continue;
            if (alt &&
                Search(CircuitOnly(plan, StatedLocks(*alt)), search).circuits != alt->circuits) {
                continue;
            }
            return plan;
        }
    }
    Fail(f, "no circuit found");
}

DesignedTrack FinishTrack(const CircuitPlan& plan, const std::vector<std::string>& extraKinds,
                          const Grid& grid, unsigned seed, const SearchOptions& search) {
    const LayoutFacts& f = *plan.facts;
    const LayoutFacts* alt = plan.alternative;
    if (static_cast<int>(extraKinds.size()) != plan.extras)
        Fail(f, "extra pieces do not match");
    const int highest = (f.highest - GROUND) / LEVEL;
    const int stationTurn = (f.depotTurn + (f.stationOpposite ? 180 : 0)) % 360;
    std::set<Cell> used;
    for (const TrackSlot& s : plan.slots) {
        if (s.circuit)
            used.insert(s.piece.cell);
    }
    for (const FixedPiece& p : f.fixedPieces)
        used.insert({Hundredths(p.piece.x), Hundredths(p.piece.z)});
    used.insert(plan.keepClear.begin(), plan.keepClear.end());
    std::vector<Cell> freeCells;
    for (const Cell& c : grid.cells) {
        if (!used.count(c))
            freeCells.push_back(c);
    }
    if (freeCells.size() < extraKinds.size())
        Fail(f, "no room for the extra pieces");
    const MoveBudget budget = Budget(plan);

    for (int attempt = 1; attempt <= EXTRA_PLACEMENTS; ++attempt) {
        Rng rng(MixSeed(seed, static_cast<std::uint64_t>(f.level) * 7919 + 500000 + attempt));
        std::vector<TrackSlot> slots = plan.slots;
        std::vector<Cell> cells = freeCells;
        rng.Shuffle(cells);
        std::vector<std::string> kinds = extraKinds;
        rng.Shuffle(kinds);
        std::size_t next = 0;
        for (TrackSlot& s : slots) {
            if (s.circuit || s.fixed)
                continue;
            const Shape shape = ShapeOf(kinds[next]);
            // Keeps origin plus rise within 4 levels: with highest 3 and a rise of 2 the origin is
            // drawn from 0 to 2.
            const int top = std::min(highest, 4 - shape.rise);
            s.piece = {cells[next], shape, rng.Below(std::max(top, 0) + 1), rng.Below(4), -1};
            ++next;
        }
        // Start turns: locked pieces solved, stated turns kept, the free units
        // sharing out the moves the targets leave.
        const int sum =
            budget.least +
            static_cast<int>(std::lround((budget.most - budget.least) * (0.15 + 0.4 * rng.Unit())));
        // sum lies 15 to 55 percent of the way from least to most, so limits of 10 and 30 give 13
        // to 21. Units start with one move each and the rest are dealt out singly at random to
        // units below their maximum; some unit has room because sum does not exceed freeMost.
        std::vector<int> cost(budget.free.size(), 1);
        for (int total = budget.freeLeast; total < sum;) {
            std::vector<std::size_t> room;
            for (std::size_t u = 0; u < budget.free.size(); ++u) {
                if (cost[u] < MostMoves(slots, budget.free[u]))
                    room.push_back(u);
            }
            ++cost[room[rng.Below(static_cast<int>(room.size()))]];
            ++total;
        }
        const int count = static_cast<int>(slots.size());
        std::vector<int> start(count, 0);  // quarters above the solved pose
        for (std::size_t u = 0; u < budget.free.size(); ++u) {
            const int i = budget.free[u];
            // A symmetric unit lies the same after a half turn, so 1 and 3 quarters off are both
            // one move away. Other units stand cost[u] quarters above the solved pose, since a
            // move takes off one quarter.
            start[i] = Symmetric(slots, i) ? (rng.Below(2) ? 1 : 3) : cost[u];
        }
        TextLevel level = Frame(f);
        level.layout = "default";
        level.locked = plan.locked;
        std::vector<int> solved(count, -1);
        for (int i = 0; i < count; ++i) {
            const TrackSlot& s = slots[i];
            const int top = s.lower ? s.partner : i;
            if (s.circuit) {
                solved[i] = s.piece.quarters;
                level.pieces.push_back(PieceAt(s.piece, s.piece.quarters + start[top]));
            } else if (!s.fixed) {
                level.pieces.push_back(PieceAt(s.piece, s.piece.quarters));
            } else {
                level.pieces.push_back({});
            }
        }
        // Pins replace the dealt turn and must come before the lower pieces are derived from their
        // upper ones.
        for (const auto& [i, t] : f.pins)
            level.pieces[i].turn = t;
        for (int i = 0; i < count; ++i) {  // a lower piece turns with its upper one
            if (slots[i].lower) {
                // The lower piece keeps its solved angle to the upper one: solved quarters 1 and 2
                // with the upper now at 0 give (1 + 0 - 2 + 4) % 4 = 3, or 270 degrees. Adding 4
                // keeps the remainder from going negative.
                level.pieces[i].turn = 90.0 * ((slots[i].piece.quarters +
                                                QuartersOf(level.pieces[slots[i].partner].turn) -
                                                slots[slots[i].partner].piece.quarters + 4) %
                                               4);
            }
        }
        level.pieces[0].turn = stationTurn;
        for (const FixedPiece& p : f.fixedPieces)
            level.pieces[p.index] = p.piece;
        // Extra pieces can open further circuits or a cheaper solution, so the whole level is
        // searched. On a mismatch the next attempt lays the extras and deals the turns anew.
        const SearchResult proof = Search(level, search);
        const int want = budget.defaultFixed + sum;
        if (proof.circuits != f.circuits || proof.fewestMoves != want)
            continue;

        DesignedTrack out;
        out.level = level;
        out.solvedQuarters = solved;
        out.proof = proof;
        out.attempts = plan.attempts;
        if (alt) {
            TextLevel second = level;
            second.layout = "alternative";
            second.sceneryTurns = alt->sceneryTurns;
            second.locked = StatedLocks(*alt);
            for (const auto& [i, t] : alt->pins)
                second.pieces[i].turn = t;
            // The alternative's pins may have turned an upper piece, so the lower ones are derived
            // again.
            for (int i = 0; i < count; ++i) {
                if (slots[i].lower) {
                    second.pieces[i].turn =
                        90.0 * ((slots[i].piece.quarters +
                                 QuartersOf(second.pieces[slots[i].partner].turn) -
                                 slots[slots[i].partner].piece.quarters + 4) %
                                4);
                }
            }
            const SearchResult altProof = Search(second, search);
            // The free units kept their start turns, so the same sum applies on top of the
            // alternative's own fixed moves.
            if (altProof.circuits != alt->circuits ||
                altProof.fewestMoves != budget.alternativeFixed + sum) {
                continue;
            }
            out.alternative = second;
            out.alternativeProof = altProof;
        }
        return out;
    }
    Fail(f, "no start pose found");
}

}  // namespace leveldesign
