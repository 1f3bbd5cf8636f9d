/*
 * Designs whole tables of levels from stated facts. DesignRows checks the given levels, designs or
 * repeats each row in order and then copies derived levels, keeping the results in one map by
 * level number. DesignRow makes seeded attempts: it walks a closed circuit, lists it as slots,
 * adds the leftover pieces, moves start poses off the solved ones, and asks Search to prove the
 * result. A failed check counts a reason in the shared Rejections map and leads to the next
 * attempt; if none passes, the counts go into the exception.
 */
#include "RowDesign.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "Rng.h"
#include "RowGuidedWalk.h"
#include "RowListOrder.h"
#include "RowLockedPoses.h"
#include "RowMisfits.h"
#include "RowRepeat.h"
#include "RowScenery.h"
#include "RowSunkPieces.h"
#include "RowWalk.h"

namespace leveldesign {

namespace {

constexpr int MAX_ATTEMPTS = 20000;

std::map<std::string, int>& Rejections() {
    // The counts live as long as the program and run on from row to row.
    static std::map<std::string, int> counts;
    return counts;
}

// One piece of the level under design. Origins are height levels, so y is GROUND + LEVEL * origin.
// `partner` is the index of the crossing's other piece, or -1; it goes stale when slots are
// reordered, so whoever reorders them must rewrite it. Only the upper piece of a pair holds the
// pair's moves, as both move together.
struct Slot {
    Shape shape;
    Cell cell;
    int origin = 0;    // solved origin level (start level for extras)
    int quarters = 0;  // solved quarters (start quarters for extras)
    bool circuit = false;
    bool lower = false;
    int partner = -1;
};

// Undoes GROUND + LEVEL * origin: 130 gives level 1, 30 gives 0 and -70 gives -1.
int Level(int hundredths) {
    return (hundredths - GROUND) / LEVEL;
}

// A flat straight looks the same after a half turn. A crossing turns as one, so it has that
// freedom only when both of its pieces are flat straights. `top` must be a single piece or the
// upper one of a pair.
bool Symmetric(const std::vector<Slot>& slots, int top) {
    const auto flat = [&](int i) { return !slots[i].shape.turn && slots[i].shape.rise == 0; };
    return flat(top) && (slots[top].partner < 0 || flat(slots[top].partner));
}

// Moves needed for an offset of r quarters: a symmetric piece that is 3 off needs 1 and one that
// is 2 off needs none, while any other piece needs r.
int TurnMoves(int r, bool symmetric) {
    return symmetric ? r % 2 : r;
}

// The circuit in list order: a crossing's two pieces where the circuit first
// reaches their cell, upper piece first.
// Where a crossing's pair is listed: where the circuit first reaches its cell,
// or, in travel order, where it passes the upper (or the lower) piece.
enum class PairsAt { First, Upper, Lower };

std::vector<Slot> Order(const std::vector<RowVisit>& visits, std::vector<int>& slotOf,
                        PairsAt pairsAt) {
    // `slotOf` maps each visit to its place in the returned list. Cells are grouped first, because
    // a cell passed twice has to yield both of its pieces side by side.
    slotOf.assign(visits.size(), -1);
    std::map<Cell, std::vector<int>> byCell;
    for (std::size_t i = 0; i < visits.size(); ++i)
        byCell[visits[i].cell].push_back(static_cast<int>(i));
    std::vector<Slot> out;
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const std::vector<int>& passes = byCell[visits[i].cell];
        const bool crossed = passes.size() == 2;
        const bool upperFirst = crossed && visits[passes[0]].origin > visits[passes[1]].origin;
        // The pair is written at only one of its two passes. Say visits 3 and 9 share a cell and 9
        // is the upper one: PairsAt::Upper makes listsLater true, so visit 3 is skipped and both
        // pieces come out at visit 9; PairsAt::Lower writes them at 3.
        const bool listsLater = crossed && ((pairsAt == PairsAt::Upper && !upperFirst) ||
                                            (pairsAt == PairsAt::Lower && upperFirst));
        if (passes[listsLater ? 1 : 0] != static_cast<int>(i))
            continue;
        auto make = [&](int v) {
            slotOf[v] = static_cast<int>(out.size());
            return Slot{visits[v].shape,
                        visits[v].cell,
                        visits[v].origin,
                        SolvedQuarters(visits[v]),
                        true,
                        false,
                        -1};
        };
        if (passes.size() == 1) {
            out.push_back(make(passes[0]));
            continue;
        }
        const bool firstUpper = visits[passes[0]].origin > visits[passes[1]].origin;
        const int upper = firstUpper ? passes[0] : passes[1];
        const int lower = firstUpper ? passes[1] : passes[0];
        const int at = static_cast<int>(out.size());
        out.push_back(make(upper));
        out.back().partner = at + 1;
        out.push_back(make(lower));
        out.back().lower = true;
        out.back().partner = at;
    }
    return out;
}

bool IsLockedIndex(const std::vector<int>& locked, int i) {
    return std::find(locked.begin(), locked.end(), i) != locked.end();
}

// Moves the block of extras (the slots from `first` on) to `at`, keeping pairs whole.
std::vector<Slot> MoveExtras(const std::vector<Slot>& slots, int first, int at) {
    // With 10 slots, first 8 and at 5 the new order is 0 to 4, 8, 9, then 5 to 7. `at` must not be
    // a lower piece, or the block would split its pair.
    std::vector<Slot> out(slots.begin(), slots.begin() + at);
    out.insert(out.end(), slots.begin() + first, slots.end());
    out.insert(out.end(), slots.begin() + at, slots.begin() + first);
    // Partners by cell and kind of crossing.
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Indices may have shifted, so partners are found again: two slots on one cell are a
        // crossing.
        out[i].partner = -1;
        for (std::size_t j = 0; j < out.size(); ++j) {
            if (i != j && out[i].cell == out[j].cell)
                out[i].partner = static_cast<int>(j);
        }
    }
    return out;
}

// A second way between two turns X and Y of a circuit: X turns the other way,
// fresh cells lead round to Y's other side. The circuit through it is `saving`
// pieces shorter (longer when negative).
struct Shortcut {
    int x = -1, y = -1;  // visit indices
    std::vector<Slot> pieces;
};

// Depth-first search for a route of exactly `steps` fresh cells from `at` to `goal`. On success
// `path` holds those cells plus a closing entry with the goal and the direction it is left in, and
// the cells stay in `taken`; on failure both are as they were.
bool PathTo(Cell at, int dir, int steps, Cell goal, int goalDir, const Grid& grid,
            std::set<Cell>& taken, std::vector<std::pair<Cell, int>>& path, Rng& rng) {
    // `at` is the next cell to enter travelling `dir`.
    if (steps == 0)
        return false;
    if (!grid.Contains(at) || taken.count(at))
        return false;
    // Each step changes the grid distance by one, so the goal must be within the steps left and
    // match them in parity. With steps 4, three moves remain: a goal 2 cells away leaves one over
    // and can't be hit, while 1 or 3 can.
    const int distance = (std::abs(at.x - goal.x) + std::abs(at.z - goal.z)) / CELL;
    if (distance > steps - 1 || (steps - 1 - distance) % 2 != 0)
        return false;
    taken.insert(at);
    if (steps == 1) {
        if (at == goal) {
            path.push_back({at, dir});
            path.push_back({goal, goalDir});
            return true;
        }
        taken.erase(at);
        return false;
    }
    std::vector<int> turns = {dir, (dir + 1) % 4, (dir + 3) % 4};
    rng.Shuffle(turns);
    for (int next : turns) {
        path.push_back({at, dir});
        if (PathTo(NextCell(at, next), next, steps - 1, goal, goalDir, grid, taken, path, rng))
            return true;
        path.pop_back();
    }
    taken.erase(at);
    return false;
}

// Kinds for the cells of a detour: turns where it turns, straights or hills
// where it runs on, back to the level it left at.
bool AssignDetour(const std::vector<std::pair<Cell, int>>& path, std::size_t k, int level, int goal,
                  std::map<std::string, int>& left, std::map<std::string, int>& need,
                  std::vector<Slot>& out, Rng& rng) {
    // The last path entry only gives the exit direction of the cell before it, so the work ends
    // there, and succeeds only when the climbs and drops cancel out.
    if (k + 1 == path.size())
        return level == goal;
    const int in = path[k].second, exit = path[k + 1].second;
    std::vector<RowVisit> options;
    if (in != exit) {
        options.push_back({{true, 0}, path[k].first, level, in, exit, level, level});
    } else {
        options.push_back({{false, 0}, path[k].first, level, in, exit, level, level});
        for (int n = 1; n <= 4; ++n) {
            if (level + n <= 4)
                options.push_back({{false, n}, path[k].first, level, in, exit, level, level + n});
            // A hill's origin is its low end, so one run downwards from `level` stands at level -
            // n. From level 3 the drops are 1 to 3 and the only climb is 1.
            if (level - n >= 0) {
                options.push_back(
                    {{false, n}, path[k].first, level - n, in, exit, level, level - n});
            }
        }
        // Shuffled before the stable sort, which keeps the random order among the hills.
        rng.Shuffle(options);
        // Hills first while some are left: a detour is where they can go.
        std::stable_sort(options.begin(), options.end(), [&](const RowVisit& a, const RowVisit& b) {
            return (a.shape.rise > 0) > (b.shape.rise > 0);
        });
    }
    for (const RowVisit& o : options) {
        const std::string kind = KindOf(o.shape);
        // `need` counts what the detour has used so far, `left` what is to be had; a kind missing
        // from `left` reads as 0 and is never picked.
        if (need[kind] >= left[kind])
            continue;
        ++need[kind];
        out.push_back({o.shape, o.cell, o.origin, SolvedQuarters(o), true, false, -1});
        if (AssignDetour(path, k + 1, o.exitLevel, goal, left, need, out, rng))
            return true;
        // The choice led nowhere: take it back before the next one, so that `out` and `need` match
        // the path up to k.
        out.pop_back();
        --need[kind];
    }
    return false;
}

// Looks for two turns of the walk that a second route, `saving` pieces shorter, can join. `taken`
// and `left` come by value, so trying routes here never alters the caller's copies.
std::optional<Shortcut> FindShortcut(const std::vector<RowVisit>& v, int saving, const Grid& grid,
                                     std::set<Cell> taken, std::map<std::string, int> left,
                                     Rng& rng, bool chords = false) {
    std::map<Cell, int> passes;
    for (const RowVisit& p : v)
        ++passes[p.cell];
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(v.size());
    for (int x = 1; x < n; ++x) {
        for (int y = x + 1; y < n; ++y) {
            // Both turns must be on cells passed once and at the same height, because turns are
            // flat and AssignDetour brings the route back to the level it left. The station, visit
            // 0, is never one of them.
            if (!v[x].shape.turn || !v[y].shape.turn || passes[v[x].cell] != 1 ||
                passes[v[y].cell] != 1 || v[x].origin != v[y].origin ||
                y - x - 1 - saving < (chords ? 0 : 1)) {
                continue;
            }
            pairs.push_back({x, y});
        }
    }
    rng.Shuffle(pairs);
    for (const auto& [x, y] : pairs) {
        // Pieces the new route needs: turns at visits 3 and 10 have 6 between them, so a saving of
        // 2 leaves 4 and a saving of -2 asks for 8.
        const int a = y - x - 1 - saving;
        // The first turn keeps its entry and has its exit reversed; likewise the second is entered
        // from the side opposite to its old entry.
        const int out = (v[x].exitDir + 2) % 4;
        if (a == 0) {
            // A chord: the two turns, turned the other way, meet across their border.
            if (NextCell(v[x].cell, out) == v[y].cell && out == Opposite(v[y].entryDir))
                return Shortcut{x, y, {}};
            continue;
        }
        const Cell last = NextCell(v[y].cell, v[y].entryDir);
        // The path's cells, then the goal: each with the direction it is entered.
        std::vector<std::pair<Cell, int>> path;
        // A fresh copy for each pair: PathTo leaves its cells marked when it succeeds, and
        // AssignDetour may still reject that route.
        std::set<Cell> used = taken;
        if (!PathTo(NextCell(v[x].cell, out), out, a, last, Opposite(v[y].entryDir), grid, used,
                    path, rng)) {
            continue;
        }
        Shortcut cut{x, y, {}};
        std::map<std::string, int> need;
        if (AssignDetour(path, 0, v[x].origin, v[x].origin, left, need, cut.pieces, rng))
            return cut;
    }
    return std::nullopt;
}

// Puts the pieces the facts place at their indices (a sunk lower piece with
// its upper piece just before it), keeping the station, the piece on the exit
// cell and travel order for the rest.
bool PlacePinned(std::vector<Slot>& slots, const RowFacts& f) {
    const int count = static_cast<int>(slots.size());
    std::vector<std::vector<int>> units;
    // Slots 0 and 1 stay where they are. The rest are grouped into units, a single piece or an
    // upper piece with its lower one, so that no placement can part a crossing.
    for (int i = 2; i < count; ++i) {
        if (slots[i].lower && slots[i].partner == i - 1)
            continue;
        if (slots[i].partner == i + 1) {
            units.push_back({i, i + 1});
        } else {
            units.push_back({i});
        }
    }
    std::vector<int> at(count, -1);  // final index -> old index
    at[0] = 0;
    at[1] = 1;
    std::vector<bool> placed(units.size(), false);
    // Claims consecutive places for a unit. All places are tested before any is written, so a
    // refused unit leaves `at` untouched.
    auto put = [&](std::size_t u, int start) {
        if (start < 2 || start + static_cast<int>(units[u].size()) > count)
            return false;
        for (std::size_t k = 0; k < units[u].size(); ++k) {
            if (at[start + k] >= 0)
                return false;
        }
        for (std::size_t k = 0; k < units[u].size(); ++k)
            at[start + k] = units[u][k];
        placed[u] = true;
        return true;
    };
    auto unitAt = [&](Cell cell, const std::string& kind, bool lower) -> int {
        for (std::size_t u = 0; u < units.size(); ++u) {
            for (int i : units[u]) {
                if (!placed[u] && slots[i].cell == cell && KindOf(slots[i].shape) == kind &&
                    slots[i].lower == lower) {
                    return static_cast<int>(u);
                }
            }
        }
        return -1;
    };
    const auto sunkBelow = [&](const RowPin& p) {
        return std::any_of(f.sunk.begin(), f.sunk.end(), [&](const RowSunk& s) {
            return s.index == p.index + 1 && s.x == p.x && s.z == p.z;
        });
    };
    for (const RowPin& p : f.pins) {
        // The upper piece of a stated sunk pair comes with its lower piece.
        const int u = unitAt({p.x, p.z}, p.kind, false);
        // A pin on a crossing's upper piece is accepted only when a sunk piece is stated just
        // below it; a pair where a single piece is stated, or the reverse, fails the size test.
        const std::size_t size = sunkBelow(p) ? 2 : 1;
        if (u < 0 || units[u].size() != size || !put(u, p.index))
            return false;
    }
    for (const RowSunk& s : f.sunk) {
        // The pair already came in with its upper piece's pin. Otherwise the sunk piece's index is
        // the lower one, so the unit starts one place earlier.
        if (s.index < count && at[s.index] >= 0 && slots[at[s.index]].lower &&
            slots[at[s.index]].cell == Cell{s.x, s.z})
            continue;
        const int u = unitAt({s.x, s.z}, "StraightFlat", true);
        if (u < 0 || KindOf(slots[units[u][0]].shape) != s.upperKind || !put(u, s.index - 1))
            return false;
    }
    // The rest in travel order, each free place taking the first unit that fits
    // there, so that a pair meeting a placed piece leaves no gap.
    for (int next = 2; next < count; ++next) {
        // With only place 4 free before a pinned 5, a pair next in travel order can't go in, so
        // the first later single piece fills it and the pair waits.
        if (at[next] >= 0)
            continue;
        std::size_t u = 0;
        while (u < units.size() && (placed[u] || !put(u, next)))
            ++u;
        if (u == units.size())
            return false;
    }
    // `at` leads from new to old index, `index` back again: old slot 7 at place 4 gives at[4] = 7
    // and index[7] = 4, and partners are renumbered through the latter. `slots` is replaced only
    // after all of it worked.
    std::vector<Slot> out;
    std::vector<int> index(count, -1);
    for (int i = 0; i < count; ++i) {
        if (at[i] < 0)
            return false;
        out.push_back(slots[at[i]]);
        index[at[i]] = i;
    }
    for (Slot& s : out) {
        if (s.partner >= 0)
            s.partner = index[s.partner];
    }
    slots = out;
    return true;
}

// Height steps that start the piece at `i` (and the lower piece of its crossing)
// at stated heights, on or above the ground and no higher than `top`; 0 when it may stay.
std::vector<int> StatedHeightSteps(const RowFacts& f, const std::vector<Slot>& slots, int i,
                                   int top) {
    const Slot& s = slots[i];
    const int lower = s.partner >= 0 ? slots[s.partner].origin : s.origin;
    std::vector<int> out;
    // The range is limited below by the lower piece reaching level 0 and above by this piece's top
    // staying within level 4. A single piece at origin 2 with rise 1 and top 3 gets steps -2 to 1,
    // less those that lead to unstated levels.
    for (int step = -lower; s.origin + step <= std::min(top, 4 - s.shape.rise); ++step) {
        if (StartLevelStated(f, s.origin + step) &&
            (s.partner < 0 || StartLevelStated(f, lower + step))) {
            out.push_back(step);
        }
    }
    return out;
}

// These are ceilings with room to spare, not exact counts: 20 pieces give 12, 5, 4, 3, 2 and 2,
// which is 28. DesignRow trims the surplus when it picks the extras.
std::map<std::string, int> DefaultQuota(int pieces) {
    // Kind shares of a table that states no counts per level.
    return {{"TurnFlat", pieces * 55 / 100 + 1}, {"StraightFlat", pieces * 2 / 10 + 1},
            {"Hill1m", pieces * 15 / 100 + 1},   {"Hill2m", pieces * 12 / 100 + 1},
            {"Hill3m", pieces * 6 / 100 + 1},    {"Hill4m", 2}};
}

}  // namespace

// A stated number or range of fewest moves wins; otherwise the target comes from the budget. A
// budget of 20 gives 10 to 14, since half of it exceeds 20 - 14, while 40 gives 26 to 34.
Target FewestTarget(const RowFacts& f) {
    if (f.fewest)
        return {*f.fewest, *f.fewest};
    if (f.fewestRange)
        return {f.fewestRange->first, f.fewestRange->second};
    if (f.budget >= 100)
        return {16, 30};
    if (f.budget <= 2)
        return {f.budget + 8, f.budget + 20};  // test records: never three stars
    return {std::max((f.budget + 1) / 2, f.budget - 14), f.budget - 6};
}

namespace {

// Whether an easy level can repeat the circuit at its solved heights (of
// several, the dearest): it reaches the top, and with `locked` taps close it
// and nothing else.
bool RepeatableOnTaps(const TextLevel& level, SearchOptions search, bool dearest,
                      const std::vector<int>& locked, bool lockShortens) {
    // The level is first brought to its solved state by applying the best moves, then searched
    // again as an easy level with only `locked` fixed.
    search.dearest = dearest;
    const SearchResult proof = Search(level, search);
    TextLevel easy = Apply(level, proof.best);
    easy.locked = locked;
    int top = 0;
    for (std::size_t i = 0; i < easy.pieces.size(); ++i) {
        if (!proof.onCircuit[i])
            continue;
        const int y = Hundredths(easy.pieces[i].y);
        if (y < GROUND)
            return false;
        top = std::max(top, y + LEVEL * ShapeOf(easy.pieces[i].kind).rise);
    }
    for (int i : locked) {
        if (i >= static_cast<int>(easy.pieces.size()) || !proof.onCircuit[i])
            return false;
    }
    // The circuit's highest end must be at exactly 430, four levels above the ground, and the
    // locks must leave one circuit.
    if (top != GROUND + 4 * LEVEL || Search(easy, SearchOptions{}).circuits != 1)
        return false;
    if (!lockShortens)
        return true;
    // Unlocked, the pieces close a second, shorter circuit.
    easy.locked.clear();
    const SearchResult unlocked = Search(easy, SearchOptions{});
    return unlocked.circuits == 2 && unlocked.lengths.size() == 2;
}

// The solved poses of the circuit that takes most moves (-1 off it).
void DearestPoses(const TextLevel& level, SearchOptions search, std::vector<int>& quarters,
                  std::vector<int>& y) {
    // Both vectors must already be as long as the level's pieces. `y` is written for every piece,
    // while `quarters` marks the ones off the circuit with -1.
    search.dearest = true;
    const SearchResult proof = Search(level, search);
    const TextLevel solved = Apply(level, proof.best);
    for (std::size_t i = 0; i < solved.pieces.size(); ++i) {
        quarters[i] = proof.onCircuit[i] ? QuartersOf(solved.pieces[i].turn) : -1;
        y[i] = Hundredths(solved.pieces[i].y);
    }
}

}  // namespace

SearchOptions RowSearchOptions(const RowFactsFile& facts) {
    SearchOptions options;
    options.heightMoves = facts.HeightMoves();
    return options;
}

// Returns the first attempt that passes every check, with the solved poses, the proof and the
// attempt number; throws when the attempts run out. One generator feeds all layout choices of an
// attempt, so adding, dropping or moving a draw can change every design made from the same seed.
RowDesigned DesignRow(const RowFacts& f, const RowFactsFile& file) {
    const Grid grid = Grid::ForWorld(file.world);
    SearchOptions search = RowSearchOptions(file);
    search.stationMoves = f.levelType == "CrashCourse";
    const bool heights = file.HeightMoves();
    const Target target = FewestTarget(f);
    // Several lengths: the walk closes the shortest, and detours make the
    // others; or it closes the longest, and shortcuts make the others.
    const int shortest =
        f.circuit.empty() ? f.pieces : *std::min_element(f.circuit.begin(), f.circuit.end());
    const int longest =
        f.circuit.empty() ? f.pieces : *std::max_element(f.circuit.begin(), f.circuit.end());
    const int circuitCrossings = f.crossings - f.extraCrossings;
    const bool kindsStated = !f.kinds.empty();
    const std::map<std::string, int> quota = kindsStated ? f.kinds : DefaultQuota(f.pieces);
    const int lowLevel = Level(f.lowest);
    const int highLevel = Level(f.highest);
    const Cell station{f.depotX * 100, f.depotZ * 100};

    // The environment can replace the number of attempts; text that isn't a number reads as 0,
    // which leads straight to the final throw.
    const char* cap = std::getenv("ROWATTEMPTS");
    const int attempts = cap ? std::atoi(cap) : MAX_ATTEMPTS;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // Chords need a circuit that fills the board: the shorter ones cut across it.
        const bool chordWalk = f.guidedWalk && f.chords;
        // Odd attempts walk the shortest stated length and even ones the longest, so with several
        // lengths both ways of adding the others get tried. Chord walks and lengths that hold
        // heights aside use the longest only.
        const int length = attempt % 2 && !chordWalk && !f.lengthsAside ? shortest : longest;
        // A row seed of 0 means the file's seed. The level factor keeps the streams of different
        // levels apart: level 3, attempt 7 mixes in 3000016.
        Rng rng(MixSeed(f.seed ? f.seed : file.seed,
                        static_cast<std::uint64_t>(f.level) * 1000003ULL + attempt));
        RowWalkRequest req;
        req.grid = &grid;
        req.station = station;
        req.stationQuarters = QuartersOf(f.stationTurn);
        req.length = length;
        req.crossings = circuitCrossings;
        req.maxOrigin = heights ? std::min(highLevel, 3) : 4;
        req.quota = quota;
        // Only the walk's quota shrinks; `quota` itself stays whole, so these kinds are still
        // there when the extras are counted. Two extra crossings with Hill1m stated as the upper
        // piece take away two StraightFlat and two Hill1m.
        if (f.guidedWalk) {
            // The circuit leaves the kinds the stated extras take.
            if (f.spareAt)
                --req.quota[f.spareAt->kind];
            if (f.lastExtra)
                --req.quota[f.lastExtra->kind];
            req.quota["StraightFlat"] -= f.extraCrossings;
            if (f.extraUpper)
                req.quota[f.extraUpper->kind] -= f.extraCrossings;
        }
        req.nodeLimit = f.walkNodes;
        for (const RowPin& p : f.pins)
            req.pins[Cell{p.x, p.z}] = p.kind;
        for (const RowPin& p : f.kindsAt)
            req.pins[Cell{p.x, p.z}] = p.kind;
        if (f.sixRowPair && f.guidedWalk) {
            // The route passes both cells at z 6, turning on each.
            req.pins[Cell{-100, 600}] = "TurnFlat";
            req.pins[Cell{100, 600}] = "TurnFlat";
        }
        req.crossingGap = file.crossingGap;
        req.crossingRise = file.crossingRise;
        if (f.sixRowExtras)
            req.reserved = {{-100, 600}, {100, 600}};
        for (const auto& [x, z] : f.emptyCells)
            req.reserved.push_back({x, z});
        if (f.spareAt)
            req.reserved.push_back({f.spareAt->x, f.spareAt->z});
        std::optional<Cell> lastCell;
        if (f.lastExtra) {
            lastCell = Cell{Hundredths(f.lastExtra->x), Hundredths(f.lastExtra->z)};
            req.reserved.push_back(*lastCell);
        }
        for (const RowFacts::ListAt& at : f.listAt) {
            if (at.lower)
                req.reserved.push_back({at.x, at.z});  // an extras' crossing
        }
        PinSunkCrossings(f, req);
        for (const RowSunk& s : f.sunk) {
            if (!s.y && s.gap > 0)
                req.crossingPins[Cell{s.x, s.z}] = {s.gap, s.upperKind};
        }
        for (const RowFacts::CrossAt& c : f.crossAt)
            req.crossingPins[Cell{c.x, c.z}] = {c.gap, c.upperKind};
        if (!f.crossAt.empty()) {
            req.onlyPinnedCrossings = static_cast<int>(req.crossingPins.size()) == circuitCrossings;
        }
        if (f.travelOrder) {
            // This depends on the facts and not on the attempt, so no retry could help: it throws
            // instead of counting a rejection.
            if (!f.guidedWalk || static_cast<int>(req.crossingPins.size()) != circuitCrossings)
                throw std::runtime_error(
                    "level " + std::to_string(f.level) +
                    ": travel order needs a guided walk and every crossing placed");
            req.onlyPinnedCrossings = true;
            for (const RowPin& p : f.pins)
                req.listedAt[Cell{p.x, p.z}] = p.index;
            // `index` is the sunk lower piece, and a pair is listed upper piece first, so the pair
            // begins one place earlier.
            for (const RowSunk& s : f.sunk)
                req.listedAt[Cell{s.x, s.z}] = s.index - 1;
            req.pairsAtLower = f.pairsAtLower;
        }
        if (f.travelOrder)
            req.climbFirst = f.climbFirst;
        req.crossingBias = f.crossingBias;
        if (chordWalk) {
            // Tells the walk what each chord must cut off: a walk of 20 with another length of 16
            // needs a saving of 4.
            for (int b : f.circuit) {
                if (b != length)
                    req.chordSavings.push_back(length - b);
            }
        }
        if (f.highLock)
            req.topLevel = 5;
        if (f.solvedTop)
            req.maxOrigin = *f.solvedTop;
        PinLockedPoses(f, req);
        auto walk = f.guidedWalk ? GuidedWalkRow(req, rng) : WalkRow(req, rng);
        if (!walk) {
            ++Rejections()["walk"];
            continue;
        }
        if (f.climbFirst) {
            // The first hill climbs, and the circuit reaches the stated level, and
            // no higher, before it first descends.
            int peak = 0;
            // Exit levels 1, 3, 3 and then a drop give a peak of 3, so the walk passes only if
            // climbFirst is 3. Climbs after the first drop don't count.
            for (const RowVisit& v : *walk) {
                if (v.exitLevel < v.entryLevel)
                    break;
                peak = std::max(peak, v.exitLevel);
            }
            if (peak != f.climbFirst) {
                ++Rejections()["climb"];
                continue;
            }
        }
        if (f.firstHillTall) {
            // The search starts after the station. Levels are taken in travel direction, so a
            // Hill4m run downwards enters at 4 and is turned away.
            const auto hill = std::find_if(walk->begin() + 1, walk->end(),
                                           [](const RowVisit& v) { return v.shape.rise > 0; });
            if (hill == walk->end() || hill->shape.rise != 4 || hill->entryLevel != 0 ||
                hill->exitLevel != 4) {
                ++Rejections()["firstHill"];
                continue;
            }
        }
        std::vector<int> slotOfVisit;  // kept for the shortcut's turns
        std::vector<RowVisit> listed = *walk;
        // The station keeps index 0: visits 0, 1, 2, 3 are listed as 0, 3, 2, 1. The walk itself
        // stays in travel order for the shortcuts.
        if (f.listBackward) {
            // Listed against the direction of travel: piece 1 is the one the
            // circuit comes back to the station from.
            std::reverse(listed.begin() + 1, listed.end());
        }
        const PairsAt pairsAt = !f.travelOrder   ? PairsAt::First
                                : f.pairsAtLower ? PairsAt::Lower
                                                 : PairsAt::Upper;
        std::vector<Slot> slots = Order(listed, slotOfVisit, pairsAt);
        if (!f.pins.empty() || !f.sunk.empty()) {
            if (!PlacePinned(slots, f)) {
                ++Rejections()["pins"];
                continue;
            }
        }
        if (f.highLock) {
            // Only the stated locked piece and the piece its top meets climb past the top level.
            const auto& [at, piece] = *f.highLock;
            // `beyond` must come to 2, the locked piece and the one it meets. `high` is where the
            // walk put the locked piece, told by kind and origin.
            int beyond = 0, high = -1;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                beyond += slots[i].origin + slots[i].shape.rise > 4;
                if (KindOf(slots[i].shape) == piece.kind &&
                    slots[i].origin == Level(Hundredths(piece.y))) {
                    high = static_cast<int>(i);
                }
            }
            // The stated index takes the piece, out of travel order if need be.
            const auto single = [&](int i) { return i > 1 && slots[i].partner < 0; };
            // Only single pieces may change places: swapping half of a crossing would part the
            // pair and leave its partner indices wrong.
            if (high >= 0 && high != at && at < static_cast<int>(slots.size()) && single(high) &&
                single(at)) {
                std::swap(slots[high], slots[at]);
            }
            if (at >= static_cast<int>(slots.size()) || KindOf(slots[at].shape) != piece.kind ||
                slots[at].origin != Level(Hundredths(piece.y)) || beyond != 2) {
                ++Rejections()["highLock"];
                continue;
            }
        }
        std::vector<std::pair<Cell, int>> otherPoses;  // turns a shorter circuit sets otherwise
        if (f.sixRowPair) {
            int six = 0;
            for (const Slot& s : slots)
                six += s.cell.z == 600;
            if (six != 2) {
                ++Rejections()["six"];
                continue;
            }
        }
        // Extras: the kinds the circuit leaves, on cells it does not use.
        std::map<std::string, int> left = quota;
        std::set<Cell> used;
        for (const Slot& s : slots) {
            // May go below zero when the walk overuses a kind. Such a kind adds no extras, so with
            // stated counts that add up to the row's pieces the total then exceeds `extras`, which
            // rejects the attempt.
            --left[KindOf(s.shape)];
            used.insert(s.cell);
        }
        bool cutsFound = true;
        std::vector<int> others;
        for (int b : f.circuit) {
            // Lengths that hold heights aside are checked on the finished layout.
            if (b != length && !f.lengthsAside)
                others.push_back(b);
        }
        for (int b : others) {
            // The saving is measured against the walked length: 20 walked and 24 wanted gives -4,
            // a detour four pieces longer. Each cut found takes its kinds and cells away before
            // the next is sought.
            auto cut = FindShortcut(*walk, length - b, grid, used, left, rng, f.chords);
            if (!cut) {
                cutsFound = false;
                break;
            }
            for (const Slot& p : cut->pieces) {
                --left[KindOf(p.shape)];
                used.insert(p.cell);
                slots.push_back(p);
            }
            // Both turns take a different pose in the other circuit. The two entries are added
            // first and filled in below, x at size() - 2 and y at the back.
            otherPoses.push_back({(*walk)[cut->x].cell, -1});
            otherPoses.push_back({(*walk)[cut->y].cell, -1});
            const RowVisit& vx = (*walk)[cut->x];
            RowVisit altX = vx;
            altX.exitDir = (vx.exitDir + 2) % 4;
            otherPoses[otherPoses.size() - 2].second = SolvedQuarters(altX);
            const RowVisit& vy = (*walk)[cut->y];
            RowVisit altY = vy;
            altY.entryDir = Opposite(vy.entryDir);
            otherPoses.back().second = SolvedQuarters(altY);
        }
        if (!cutsFound) {
            ++Rejections()["shortcut"];
            continue;
        }
        // Slots up to here belong to a circuit, shortcut pieces included; what is appended next is
        // an extra.
        const int circuitCount = static_cast<int>(slots.size());
        std::vector<std::string> extraKinds;
        const int extras = f.pieces - circuitCount;
        if (kindsStated) {
            for (const auto& [kind, n] : left) {
                for (int k = 0; k < n; ++k)
                    extraKinds.push_back(kind);
            }
        } else {
            std::vector<std::string> pool;
            for (const auto& [kind, n] : left) {
                for (int k = 0; k < n; ++k)
                    pool.push_back(kind);
            }
            rng.Shuffle(pool);
            if (static_cast<int>(pool.size()) < extras) {
                ++Rejections()["extraKinds"];
                continue;
            }
            // A negative `extras` becomes 0 here to keep resize from receiving a huge size; the
            // size check further down then rejects the attempt.
            pool.resize(static_cast<std::size_t>(std::max(extras, 0)));
            extraKinds = pool;
            // Extra crossings need flat straights under them.
            int flats =
                static_cast<int>(std::count(extraKinds.begin(), extraKinds.end(), "StraightFlat"));
            // Each extra crossing needs one flat straight below and is granted a second that can
            // serve on top, so other kinds are rewritten until there are two per crossing.
            for (std::string& k : extraKinds) {
                if (flats >= 2 * f.extraCrossings)
                    break;
                if (k != "StraightFlat") {
                    k = "StraightFlat";
                    ++flats;
                }
            }
        }
        if (static_cast<int>(extraKinds.size()) != extras) {
            ++Rejections()["extraKinds"];
            continue;
        }
        // Taken out of the pool now and appended after the other extras are placed, so moving
        // those extras does not shift it from the end.
        if (f.lastExtra) {
            auto it = std::find(extraKinds.begin(), extraKinds.end(), f.lastExtra->kind);
            if (it == extraKinds.end()) {
                ++Rejections()["lastExtra"];
                continue;
            }
            extraKinds.erase(it);
        }
        std::vector<Cell> freeCells;
        for (const Cell& c : grid.cells) {
            // An empty `lastCell` differs from any cell, so without a last extra this test drops
            // nothing.
            if (!used.count(c) && !f.emptyCells.count({c.x, c.z}) && c != lastCell)
                freeCells.push_back(c);
        }
        rng.Shuffle(freeCells);
        rng.Shuffle(extraKinds);
        bool ok = true;
        std::size_t nextCell = 0;
        const int extraTop = heights ? highLevel : 4;
        // Only the stated sunk pieces start below the ground.
        const int extraLow = heights && f.guidedWalk ? std::max(lowLevel, 0)
                             : heights               ? lowLevel
                                                     : 0;
        // Picks a start level that leaves the piece's top within level 4: with extraLow 0 and
        // extraTop 3 a Hill3m may stand at 0 or 1. In a guided walk only stated levels count. It
        // returns -1 when no level fits.
        auto originFor = [&](Shape shape) {
            const int top = std::min(extraTop, 4 - shape.rise);
            if (!f.guidedWalk)
                return top < extraLow ? -1 : extraLow + rng.Below(top - extraLow + 1);
            std::vector<int> levels;
            for (int l = extraLow; l <= top; ++l) {
                if (StartLevelStated(f, l))
                    levels.push_back(l);
            }
            return levels.empty() ? -1
                                  : levels[static_cast<std::size_t>(
                                        rng.Below(static_cast<int>(levels.size())))];
        };
        if (f.sixRowExtras) {
            // Two turns side by side at one height, off the circuit.
            const int origin = originFor({true, 0});
            for (const Cell c : {Cell{-100, 600}, Cell{100, 600}}) {
                auto it = std::find(extraKinds.begin(), extraKinds.end(), "TurnFlat");
                if (it == extraKinds.end()) {
                    ok = false;
                    break;
                }
                extraKinds.erase(it);
                freeCells.erase(std::remove(freeCells.begin(), freeCells.end(), c),
                                freeCells.end());
                slots.push_back({{true, 0}, c, origin, rng.Below(4), false, false, -1});
            }
        }
        for (const RowFacts::ListAt& at : f.listAt) {
            // Extras' crossings on the cells the facts list them at.
            auto it = std::find(freeCells.begin(), freeCells.end(), Cell{at.x, at.z});
            if (!at.lower)
                continue;
            if (it == freeCells.end()) {
                ok = false;
                break;
            }
            // Brings the stated cell to the front, where the crossing loop below starts looking.
            std::rotate(freeCells.begin(), it, it + 1);
        }
        if (f.spareAt && ok) {
            // The spare the facts place, on the cell the walk left for it.
            auto kind = std::find(extraKinds.begin(), extraKinds.end(), f.spareAt->kind);
            const Cell cell{f.spareAt->x, f.spareAt->z};
            auto free = std::find(freeCells.begin(), freeCells.end(), cell);
            if (kind == extraKinds.end() || free == freeCells.end()) {
                ok = false;
            } else {
                extraKinds.erase(kind);
                freeCells.erase(free);
                slots.push_back({ShapeOf(f.spareAt->kind), cell, Level(*f.spareAt->startY),
                                 rng.Below(4), false, false, -1});
            }
        }
        for (int x = 0; x < f.extraCrossings && ok; ++x) {
            // A flat straight under a straight or a small hill.
            auto lowerIt = std::find(extraKinds.begin(), extraKinds.end(), "StraightFlat");
            if (lowerIt == extraKinds.end()) {
                ok = false;
                break;
            }
            extraKinds.erase(lowerIt);
            auto upperIt =
                std::find_if(extraKinds.begin(), extraKinds.end(), [&](const std::string& k) {
                    if (f.extraUpper)
                        return k == f.extraUpper->kind;
                    return k != "TurnFlat" && ShapeOf(k).rise <= file.crossingRise;
                });
            // Steps over cells that can't hold a crossing. It doesn't move after a success,
            // because erasing the used cell brings the next one to the same position.
            while (nextCell < freeCells.size() && !CrossingCell(grid, freeCells[nextCell]))
                ++nextCell;
            if (upperIt == extraKinds.end() || nextCell >= freeCells.size()) {
                ok = false;
                break;
            }
            const Shape upper = ShapeOf(*upperIt);
            extraKinds.erase(upperIt);
            const int lowerOrigin = f.extraUpper ? Level(f.extraUpper->lowerY) : extraLow;
            // Without stated heights the upper piece stands 1 or 2 levels over the lower one, but
            // its top may not pass level 4: over level 0 a Hill3m is capped at 1. If the cap
            // leaves no gap, the attempt is dropped.
            const int upperOrigin = f.extraUpper ? Level(f.extraUpper->upperY)
                                                 : std::min(lowerOrigin + 1 + rng.Below(2),
                                                            std::min(extraTop, 4 - upper.rise));
            if (upperOrigin <= lowerOrigin) {
                ok = false;
                break;
            }
            const int q = rng.Below(4);
            const int at = static_cast<int>(slots.size());
            slots.push_back({upper, freeCells[nextCell], upperOrigin, q, false, false, at + 1});
            // The lower piece lies a quarter turn off the upper one, so the two cross at a right
            // angle.
            slots.push_back(
                {{false, 0}, freeCells[nextCell], lowerOrigin, (q + 1) % 4, false, true, at});
            freeCells.erase(freeCells.begin() + static_cast<long>(nextCell));
        }
        if (!ok || extraKinds.size() > freeCells.size()) {
            ++Rejections()["extraCells"];
            continue;
        }
        // Both lists were shuffled, so matching them by position is a random assignment. A failed
        // height still pushes its slot, but the attempt is given up right after the loop.
        for (std::size_t e = 0; e < extraKinds.size() && ok; ++e) {
            const Shape shape = ShapeOf(extraKinds[e]);
            const int origin = originFor(shape);
            if (origin < 0)
                ok = false;
            slots.push_back({shape, freeCells[e], origin, rng.Below(4), false, false, -1});
        }
        if (!ok) {
            ++Rejections()["extraOrigins"];
            continue;
        }
        if (f.coveredCells > 0) {
            std::set<Cell> covered;
            for (const Slot& s : slots)
                covered.insert(s.cell);
            if (static_cast<int>(covered.size()) < f.coveredCells) {
                ++Rejections()["covered"];
                continue;
            }
        }

        // The extras come last, or before the circuit's last pieces where the
        // facts say so (at a place that suits the locks).
        auto lockable = [&](const std::vector<Slot>& list, int i) {
            // A lock needs one pose that serves every circuit, so it can't sit on the station, on
            // an extra, on a crossing's lower piece, or on a turn that another circuit length sets
            // differently.
            if (i <= 0 || i >= static_cast<int>(list.size()) || !list[i].circuit || list[i].lower)
                return false;
            const auto kind = f.lockKinds.find(i);
            if (kind != f.lockKinds.end() && KindOf(list[i].shape) != kind->second)
                return false;
            for (const auto& [cell, q] : otherPoses) {
                if (list[i].cell == cell)
                    return false;
            }
            return true;
        };
        auto locksFit = [&](const std::vector<Slot>& list) {
            return std::all_of(f.locked.begin(), f.locked.end(),
                               [&](int i) { return lockable(list, i); });
        };
        if (extras > 0 && f.extrasMid) {
            std::vector<int> places;
            // Starts past the station and the piece after it, and leaves out lower pieces, because
            // inserting there would part a pair.
            for (int at = 2; at < circuitCount; ++at) {
                if (!slots[at].lower)
                    places.push_back(at);
            }
            rng.Shuffle(places);
            bool placed = false;
            for (int at : places) {
                if (f.extrasAt && at != *f.extrasAt)
                    continue;
                std::vector<Slot> moved = MoveExtras(slots, circuitCount, at);
                if (locksFit(moved)) {
                    slots = moved;
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                ++Rejections()["extrasMid"];
                continue;
            }
        }
        if (!locksFit(slots)) {
            ++Rejections()["locks"];
            continue;
        }
        if (f.lastExtra) {
            slots.push_back({ShapeOf(f.lastExtra->kind), *lastCell,
                             Level(Hundredths(f.lastExtra->y)), rng.Below(4), false, false, -1});
        }
        const int count = static_cast<int>(slots.size());
        bool pinsFit = true;
        // A stated solved turn is compared by moves, not by number: 180 against 0 fits a flat
        // straight, whose half turn costs nothing, and fails for a corner. If one is stated for a
        // piece off the circuit, the pin fails too.
        for (const RowPin& p : f.pins) {
            pinsFit =
                pinsFit && p.index < count && KindOf(slots[p.index].shape) == p.kind &&
                slots[p.index].cell == Cell{p.x, p.z} &&
                // A locked piece starts where it is solved.
                (!p.startY || !IsLockedIndex(f.locked, p.index) ||
                 slots[p.index].origin == Level(*p.startY)) &&
                (!p.solvedTurn ||
                 (slots[p.index].circuit &&
                  TurnMoves(((QuartersOf(*p.solvedTurn) - slots[p.index].quarters) % 4 + 4) % 4,
                            Symmetric(slots, p.index)) == 0));
        }
        if (!pinsFit) {
            ++Rejections()["pinsFit"];
            continue;
        }

        // Start poses: quarter turns above and height steps off the solved pose.
        std::vector<int> turns(count, 0), steps(count, 0);
        std::vector<int> units;
        std::vector<int> turnRoom, upRoom, downRoom;
        std::vector<bool> fixedUnit(count, false);
        for (const RowPin& p : f.pins) {
            if (!p.startTurn || !slots[p.index].circuit)
                continue;
            const int top = slots[p.index].lower ? slots[p.index].partner : p.index;
            const int startQ = QuartersOf(*p.startTurn);
            // Start quarter 0 against solved quarter 3 gives -3, which comes to 1: one quarter
            // past the solved pose.
            turns[top] = ((startQ - slots[p.index].quarters) % 4 + 4) % 4;
            steps[top] = Level(*p.startY) - slots[p.index].origin;
            fixedUnit[top] = true;
        }
        bool lockedPairMoves = false;
        bool startsFit = true;
        for (const RowPin& p : f.starts) {
            const int i = p.index;
            startsFit = startsFit && i > 0 && i < count && slots[i].circuit &&
                        slots[i].partner < 0 && KindOf(slots[i].shape) == p.kind;
            if (!startsFit)
                break;
            turns[i] = ((QuartersOf(*p.startTurn) - slots[i].quarters) % 4 + 4) % 4;
            steps[i] = Level(*p.startY) - slots[i].origin;
            fixedUnit[i] = true;
        }
        if (!startsFit) {
            ++Rejections()["starts"];
            continue;
        }
        for (const RowSunk& sunk : f.sunk) {
            // The sunk pair starts at its stated depth, turned at random.
            const int top = sunk.index - 1;
            if (!sunk.y || top < 1 || top >= count || slots[top].partner != sunk.index)
                continue;
            steps[top] = SunkStep(sunk, slots[top].origin);
            turns[top] = rng.Below(Symmetric(slots, top) ? 2 : 4);
            fixedUnit[top] = true;
            if (IsLockedIndex(f.locked, top)) {
                // A locked pair never moves: it must be solved where it starts.
                lockedPairMoves = lockedPairMoves || steps[top] != 0;
                turns[top] = 0;
            }
        }
        if (lockedPairMoves) {
            ++Rejections()["lockedPair"];
            continue;
        }
        if (heights && (!f.sunk.empty() || f.highLock || f.solvedTop)) {
            // Pieces solved above the stated range start lowered into it.
            for (int i = 1; i < count; ++i) {
                // How far the piece is too high, by start range or by its top: with highLevel 3, a
                // rise of 3 at origin 2 gives max(-1, 1), so it starts one level down.
                const int over = std::max(slots[i].origin - highLevel,
                                          slots[i].origin + slots[i].shape.rise - 4);
                if (!slots[i].circuit || slots[i].lower || fixedUnit[i] ||
                    IsLockedIndex(f.locked, i) || over <= 0) {
                    continue;
                }
                steps[i] = -over;
                turns[i] = rng.Below(Symmetric(slots, i) ? 2 : 4);
                fixedUnit[i] = true;
            }
        }
        if (heights && f.guidedWalk) {
            // Pieces solved at a height no piece starts at start at one that is stated.
            for (int i = 1; i < count; ++i) {
                if (!slots[i].circuit || slots[i].lower || fixedUnit[i] ||
                    IsLockedIndex(f.locked, i)) {
                    continue;
                }
                const std::vector<int> moves = StatedHeightSteps(f, slots, i, highLevel);
                if (StartLevelStated(f, slots[i].origin) &&
                    (slots[i].partner < 0 || StartLevelStated(f, slots[slots[i].partner].origin))) {
                    continue;
                }
                if (moves.empty()) {
                    // The flag serves again for another cause; it is false on arrival, as a true
                    // one ended the attempt earlier.
                    lockedPairMoves = true;
                    break;
                }
                steps[i] =
                    moves[static_cast<std::size_t>(rng.Below(static_cast<int>(moves.size())))];
                turns[i] = rng.Below(Symmetric(slots, i) ? 2 : 4);
                fixedUnit[i] = true;
            }
            if (lockedPairMoves) {
                ++Rejections()["statedHeights"];
                continue;
            }
        }
        // Settled starts already cost moves. Their sum comes off the total wanted, and their
        // turned pieces off the misfit range, so that the random part only makes up the rest.
        int fixedCost = 0, fixedMisfits = 0;
        for (int i = 1; i < count; ++i) {
            if (!slots[i].circuit || slots[i].lower)
                continue;
            if (IsLockedIndex(f.locked, i))
                continue;
            if (fixedUnit[i]) {
                fixedCost += TurnMoves(turns[i], Symmetric(slots, i)) + std::abs(steps[i]);
                fixedMisfits += TurnMoves(turns[i], Symmetric(slots, i)) > 0;
                continue;
            }
            units.push_back(i);
            turnRoom.push_back(Symmetric(slots, i) ? 1 : 3);
            int up = 0, down = 0;
            if (heights) {
                const int rise = slots[i].shape.rise;
                // A pair moves as one: the upper piece's top limits the way up, the lower piece's
                // origin the way down.
                const int lowestOrigin =
                    slots[i].partner >= 0 ? slots[slots[i].partner].origin : slots[i].origin;
                up = std::max(0, std::min(highLevel, 4 - rise) - slots[i].origin);
                // Only the stated sunk pieces start below the ground.
                down = std::max(0, lowestOrigin - std::max(lowLevel, 0));
            }
            upRoom.push_back(up);
            downRoom.push_back(down);
        }
        // Settled starts that cost more than the drawn total make this negative; the loop then
        // does nothing and the comparison after it rejects the attempt.
        const int want = target.low + rng.Below(target.high - target.low + 1) - fixedCost;
        std::vector<int> tc(units.size(), 0), hc(units.size(), 0);
        int total = 0;
        const double heightShare = heights ? 0.3 : 0.0;
        // Adds moves to random pieces until the total is met, about three in ten draws going to
        // heights where those can move. A draw without room changes nothing, so the guard ends the
        // loop when the pieces are full.
        for (int guard = 0; total < want && guard < 10000; ++guard) {
            const std::size_t u =
                static_cast<std::size_t>(rng.Below(static_cast<int>(units.size())));
            const bool height = rng.Unit() < heightShare;
            if (!height && tc[u] < turnRoom[u]) {
                ++tc[u];
                ++total;
            } else if (height && f.guidedWalk) {
                // One move to a stated start height, as far as the moves still wanted allow.
                if (hc[u] != 0)
                    continue;
                std::vector<int> moves = StatedHeightSteps(f, slots, units[u], highLevel);
                // With 9 wanted and 7 spent, steps beyond 2 either way are dropped, so the total
                // can't be overshot.
                std::erase_if(moves, [&](int m) { return m == 0 || std::abs(m) > want - total; });
                if (moves.empty())
                    continue;
                hc[u] = moves[static_cast<std::size_t>(rng.Below(static_cast<int>(moves.size())))];
                total += std::abs(hc[u]);
            } else if (height && std::abs(hc[u]) < std::max(upRoom[u], downRoom[u]) && hc[u] == 0) {
                // The first height draw picks the direction and later ones go on in it, so single
                // steps never cancel each other.
                const bool goUp = upRoom[u] > 0 && (downRoom[u] == 0 || rng.Below(2) == 0);
                hc[u] = goUp ? 1 : -1;
                ++total;
            } else if (height && hc[u] > 0 && hc[u] < upRoom[u]) {
                ++hc[u];
                ++total;
            } else if (height && hc[u] < 0 && -hc[u] < downRoom[u]) {
                --hc[u];
                ++total;
            }
        }
        if (total != want) {
            ++Rejections()["cost"];
            continue;
        }
        // The stated range covers settled pieces too: 5 to 8 with two of them already turned
        // leaves 3 to 6 for the rest.
        if (f.misfits &&
            !SpreadTaps(tc, turnRoom,
                        {f.misfits->first - fixedMisfits, f.misfits->second - fixedMisfits}, rng)) {
            ++Rejections()["misfits"];
            continue;
        }
        for (std::size_t u = 0; u < units.size(); ++u) {
            const int i = units[u];
            // For a symmetric piece 1 and 3 quarters off are equally one tap away, so either may
            // be drawn.
            turns[i] = Symmetric(slots, i) ? (tc[u] ? (rng.Below(2) ? 1 : 3) : 0) : tc[u];
            steps[i] = hc[u];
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
        level.locked = f.locked;
        RowDesigned out;
        for (int i = 0; i < count; ++i) {
            const Slot& s = slots[i];
            // A lower piece reads the offsets stored at its upper piece, which starts both of them
            // together.
            const int top = s.lower ? s.partner : i;
            int q = s.quarters, origin = s.origin;
            if (s.circuit) {
                q = (s.quarters + turns[top]) % 4;
                origin = s.origin + steps[top];
            }
            if (i == 0)
                q = QuartersOf(f.stationTurn);
            // Origin 2 is written as (30 + 200) / 100, or y 2.3. Extras keep the pose they were
            // drawn with, as they have no solved turn.
            level.pieces.push_back({KindOf(s.shape), s.cell.x / 100.0,
                                    (GROUND + LEVEL * origin) / 100.0, s.cell.z / 100.0, 90.0 * q});
            out.solvedQuarters.push_back(
                s.circuit ? (i == 0 ? QuartersOf(f.stationTurn) : s.quarters) : -1);
            out.solvedY.push_back(GROUND + LEVEL * s.origin);
        }
        for (const RowSunk& sunk : f.sunk) {
            if (sunk.index >= count || !slots[sunk.index].lower)
                ok = false;
        }
        if (!ok) {
            ++Rejections()["sunkOrder"];
            continue;
        }
        if (!f.listAt.empty()) {
            // `order` gives the old index for each new place; an empty one rejects the attempt.
            // Pieces, solved turns, solved heights and slots are all moved by it alike, since the
            // checks below read them by one index.
            const std::vector<int> order = StatedOrder(f, level.pieces);
            if (order.empty()) {
                ++Rejections()["listAt"];
                continue;
            }
            TextLevel listed = level;
            RowDesigned moved;
            std::vector<Slot> movedSlots;
            for (int old : order) {
                listed.pieces[movedSlots.size()] = level.pieces[old];
                moved.solvedQuarters.push_back(out.solvedQuarters[old]);
                moved.solvedY.push_back(out.solvedY[old]);
                movedSlots.push_back(slots[old]);
            }
            level = listed;
            out = moved;
            slots = movedSlots;  // partners are not read from here on
        }
        // The start heights span exactly the stated range, at the stated heights.
        if (!StartsSpanRange(f, level.pieces) || !StartsAsStated(f, level.pieces)) {
            ++Rejections()["heights"];
            continue;
        }
        SearchResult proof = Search(level, search);
        // Several circuit lengths: each may close at several heights, and the
        // shorter way is the cheaper one.
        const bool several = f.circuit.size() > 1;
        // With several lengths the cheapest circuit may be well below the target, so the lower
        // limit drops by 12 but not under 10: a target of 30 allows 18, one of 15 allows 10.
        const int fewestLow = several ? std::max(10, target.low - 12) : target.low;
        if ((!several && proof.circuits != f.circuits) || proof.fewestMoves < fewestLow ||
            proof.fewestMoves > target.high) {
            ++Rejections()[proof.circuits != f.circuits ? "circuits" : "fewest"];
            continue;
        }
        if (f.inPlace) {
            int still = 0;
            for (std::size_t i = 0; i < proof.best.size(); ++i) {
                still += proof.onCircuit[i] && proof.best[i] == PieceMoves{};
            }
            if (still < f.inPlace->first || still > f.inPlace->second) {
                ++Rejections()["inPlace"];
                continue;
            }
        }
        std::vector<int> lengths(f.circuit.begin(), f.circuit.end());
        std::sort(lengths.begin(), lengths.end());
        const bool asideHeld =
            !(f.lengthsAside || file.lengthsAside) || LengthsAside(level) == lengths;
        if (!f.circuit.empty() && (!asideHeld || (!f.lengthsAside && proof.lengths != lengths))) {
            ++Rejections()["lengths"];
            continue;
        }
        // Search must close the circuit through just the slots planned for it; an extra that got
        // drawn in makes a different puzzle. With several lengths the best circuit may leave
        // planned pieces out, so the result is used only for a single length or when lengths are
        // held aside.
        bool sameCircuit = true;
        for (int i = 0; i < count; ++i)
            sameCircuit = sameCircuit && proof.onCircuit[i] == slots[i].circuit;
        if ((f.circuit.size() == 1 || f.lengthsAside) && !sameCircuit) {
            ++Rejections()["otherCircuit"];
            continue;
        }
        if (!f.derivedLocked.empty()) {
            // Tries the same layout with other locks, each put at its solved pose, and demands
            // that the number of circuits stays as stated. A lock off the circuit has -1 for its
            // solved turn and fails.
            TextLevel derived = level;
            derived.locked = f.derivedLocked;
            bool lockable = true;
            for (int i : f.derivedLocked) {
                // A lock starts solved.
                lockable = lockable && i < count && out.solvedQuarters[i] >= 0 && !slots[i].lower;
                if (!lockable)
                    break;
                derived.pieces[i].y = out.solvedY[i] / 100.0;
                derived.pieces[i].turn = 90.0 * out.solvedQuarters[i];
            }
            if (!lockable || Search(derived, search).circuits != f.circuits) {
                ++Rejections()["derivedLocked"];
                continue;
            }
        }
        if (f.repeatedBy &&
            !RepeatableOnTaps(level, search, f.circuits > 1, *f.repeatedBy, f.repeatLockShortens)) {
            ++Rejections()["repeatedBy"];
            continue;
        }
        // The park follows the circuit an easy level repeats: of several, the dearest.
        std::vector<int> parkQuarters = out.solvedQuarters, parkY = out.solvedY;
        if (f.repeatedBy && f.circuits > 1)
            DearestPoses(level, search, parkQuarters, parkY);
        // A separate stream that leaves the attempt out, so the layout's draws don't shift the
        // scenery's.
        Rng sceneryRng(MixSeed(file.seed, 7000000ULL + static_cast<std::uint64_t>(f.level)));
        try {
            level.scenery =
                DesignRowScenery(f, file.world, level, parkQuarters, parkY, otherPoses, sceneryRng);
        } catch (const std::runtime_error&) {
            // No room for the park around this track: design another.
            ++Rejections()["scenery"];
            continue;
        }
        if (f.itemAt) {
            // Takes the last item of that kind and moves it in x and z only; height and turn stay
            // as designed.
            auto item =
                std::find_if(level.scenery.rbegin(), level.scenery.rend(),
                             [&](const TextScenery& s) { return s.kind == f.itemAt->kind; });
            if (item == level.scenery.rend()) {
                ++Rejections()["itemAt"];
                continue;
            }
            item->x = f.itemAt->x;
            item->z = f.itemAt->z;
        }
        out.level = level;
        out.proof = proof;
        out.attempts = attempt;
        return out;
    }
    std::string why;
    for (const auto& [reason, n] : Rejections())
        why += " " + reason + " " + std::to_string(n);
    throw std::runtime_error("level " + std::to_string(f.level) + ": no design found;" + why);
}

namespace {

const TextLevel& SourceLevel(const RowFacts& row, const RowSources& sources) {
    // `repeats` must be set. Only default layouts are searched, and the reference returned points
    // into `sources`.
    const auto file = sources.find(row.repeats->table);
    if (file != sources.end()) {
        for (const TextLevel& level : file->second.levels) {
            if (level.level == row.repeats->level && level.layout == "default")
                return level;
        }
    }
    throw std::runtime_error("level " + std::to_string(row.level) + ": no level " +
                             std::to_string(row.repeats->level) + " of " + row.repeats->table +
                             " to repeat");
}

}  // namespace

// Order matters: given levels come first, since rows may repeat them, then rows, then derived
// levels, which copy either kind.
LevelFile DesignRows(const RowFactsFile& facts, std::ostream* log, const RowSources& sources) {
    const SearchOptions search = RowSearchOptions(facts);
    LevelFile file;
    file.header = facts.header;
    // Sorted by level number, so the file comes out in that order however the facts are arranged;
    // a later level with the same number replaces an earlier one.
    std::map<int, TextLevel> byLevel;
    for (std::size_t g = 0; g < facts.given.size(); ++g) {
        const TextLevel& level = facts.given[g];
        SearchOptions options = search;
        options.stationMoves = level.levelType == "CrashCourse";
        const SearchResult proof = Search(level, options);
        if (proof.circuits != facts.givenCircuits[g]) {
            throw std::runtime_error("given level " + std::to_string(level.level) + " has " +
                                     std::to_string(proof.circuits) + " circuits");
        }
        if (log)
            *log << "level " << level.level << " given: fewest " << proof.fewestMoves << "\n";
        byLevel[level.level] = level;
    }
    for (const RowFacts& row : facts.rows) {
        // A row may repeat a level of its own table designed before it.
        const bool ownTable = row.repeats && row.repeats->table == facts.table;
        const auto sourceTable =
            row.repeats && !ownTable ? facts.sources.find(row.repeats->table) : facts.sources.end();
        if (row.repeats && !ownTable && sourceTable == facts.sources.end())
            throw std::runtime_error("level " + std::to_string(row.level) + ": '" +
                                     row.repeats->table + "' is not a stated source");
        if (ownTable && !byLevel.count(row.repeats->level))
            throw std::runtime_error("level " + std::to_string(row.level) + ": level " +
                                     std::to_string(row.repeats->level) +
                                     " is not designed before it");
        // The last argument for a repeat within the table is the table's own height-move setting;
        // for another table it is whether the number stated for that source is at least 2.
        const RowDesigned d =
            !row.repeats ? DesignRow(row, facts)
            : ownTable ? RepeatRow(row, facts, byLevel.at(row.repeats->level), facts.HeightMoves())
                       : RepeatRow(row, facts, SourceLevel(row, sources), sourceTable->second >= 2);
        if (log) {
            *log << "level " << row.level << ": " << d.level.pieces.size() << " pieces, fewest "
                 << d.proof.fewestMoves << " of " << row.budget << ", " << d.attempts
                 << " attempts\n";
        }
        byLevel[row.level] = d.level;
    }
    for (const DerivedRow& derived : facts.derived) {
        // at() throws if the source level is absent. A derived level may itself be the source of a
        // later one, as each is stored in turn.
        TextLevel level = byLevel.at(derived.from);
        level.level = derived.level;
        if (derived.budget)
            level.budget = *derived.budget;
        if (derived.locked)
            level.locked = *derived.locked;
        // Heights are stated in hundredths and turns in degrees; an empty kind keeps the piece's
        // own.
        for (const DerivedRow::Set& s : derived.sets) {
            level.pieces.at(static_cast<std::size_t>(s.index)).y = s.y / 100.0;
            level.pieces.at(static_cast<std::size_t>(s.index)).turn = s.turn;
            if (!s.kind.empty())
                level.pieces.at(static_cast<std::size_t>(s.index)).kind = s.kind;
        }
        const SearchResult proof = Search(level, search);
        if (log) {
            *log << "level " << level.level << " from " << derived.from << ": circuits "
                 << proof.circuits << ", fewest " << proof.fewestMoves << "\n";
        }
        byLevel[level.level] = level;
    }
    for (auto& [n, level] : byLevel)
        file.levels.push_back(level);
    return file;
}

}  // namespace leveldesign
