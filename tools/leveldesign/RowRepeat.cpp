/*
 * Solves the source level, checks that its depot, station and circuit agree with the row's facts,
 * then tries seeded attempts until one holds. Each attempt copies the source, puts circuit pieces
 * in their solved poses, adds spares, and has the start drawers in RowRepeatStarts move the units
 * away from those poses. Checks on the starts alone come before the full search that proves
 * circuits and move count. A mismatch that no other draw could mend throws at once, while an
 * unlucky draw is tallied and the next attempt begins.
 */
#include "RowRepeat.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "Rng.h"
#include "RowRepeatStarts.h"
#include "RowScenery.h"

namespace leveldesign {

namespace {

constexpr int MAX_ATTEMPTS = 4000;

// Kinds of the spares a repeat adds, turns the likeliest as on the circuits.
const char* const SPARE_KINDS[] = {"TurnFlat", "TurnFlat",     "TurnFlat", "StraightFlat",
                                   "Hill1m",   "StraightFlat", "Hill2m"};

// Cells are keyed in hundredths, so x 1.0 becomes 100, and the two pieces of a crossing share one
// key.
Cell CellOf(const TextPiece& p) {
    return {Hundredths(p.x), Hundredths(p.z)};
}

std::runtime_error Fault(const RowFacts& f, const std::string& why) {
    return std::runtime_error("level " + std::to_string(f.level) + " repeats " + f.repeats->table +
                              " " + std::to_string(f.repeats->level) + ": " + why);
}

}  // namespace

RowDesigned RepeatRow(const RowFacts& f, const RowFactsFile& file, const TextLevel& source,
                      bool sourceHeights) {
    // The source is solved under its own rules for heights and cost, which may differ from those
    // the row is proved under further down.
    SearchOptions sourceSearch;
    sourceSearch.heightMoves = sourceHeights;
    sourceSearch.dearest = f.repeats->dearest;
    const SearchResult sourceProof = Search(source, sourceSearch);
    if (sourceProof.fewestMoves < 0)
        throw Fault(f, "the source has no circuit");
    const TextLevel solved = Apply(source, sourceProof.best);
    const int count = f.pieces;
    const int sourceCount = static_cast<int>(source.pieces.size());
    if (count < sourceCount)
        throw Fault(f, "fewer pieces than the source");
    // The facts give the depot in whole units, hence the factor 100.
    if (Hundredths(source.depotX) != f.depotX * 100 ||
        Hundredths(source.depotZ) != f.depotZ * 100 ||
        QuartersOf(source.pieces[0].turn) != QuartersOf(f.stationTurn)) {
        throw Fault(f, "another depot or station turn");
    }
    std::vector<bool> circuit(static_cast<std::size_t>(count), false);
    for (int i = 0; i < sourceCount; ++i)
        circuit[i] = sourceProof.onCircuit[i];
    const int on = static_cast<int>(std::count(circuit.begin(), circuit.end(), true));
    // Of several circuits, the source's solved one is among the row's lengths.
    const bool several = f.circuit.size() > 1;
    if (several ? sourceProof.lengths != f.circuit ||
                      std::find(f.circuit.begin(), f.circuit.end(), on) == f.circuit.end()
                : f.circuit.size() != 1 || on != f.circuit[0]) {
        throw Fault(f, "a circuit of " + std::to_string(on) + " pieces");
    }

    // Crossing pairs of the circuit: the lower piece goes with its upper one.
    std::vector<int> lowerOf(static_cast<std::size_t>(count), -1);
    std::vector<bool> isLower(static_cast<std::size_t>(count), false);
    // Heights are compared as the source states them, before solving. For a crossing with piece 7
    // over piece 4, lowerOf[7] becomes 4 and isLower[4] true; pieces alone on their cell keep -1
    // and false.
    for (int i = 0; i < sourceCount; ++i) {
        for (int j = 0; j < sourceCount; ++j) {
            if (i != j && CellOf(source.pieces[i]) == CellOf(source.pieces[j]) &&
                source.pieces[j].y < source.pieces[i].y) {
                lowerOf[i] = j;
                isLower[j] = true;
            }
        }
    }
    // Piece 0 is the station and cannot be locked; a crossing is locked by naming its upper piece,
    // since the lower one is refused here.
    for (int i : f.locked) {
        if (i <= 0 || i >= count || !circuit[i] || isLower[i])
            throw Fault(f, "lock " + std::to_string(i) + " is not a circuit piece");
    }
    // Units are what the start drawers may move: circuit pieces apart from the station and the
    // locks, with a crossing's lower piece carried by its upper. Circuit pieces left out stay in
    // their solved pose.
    std::vector<RepeatUnit> units;
    for (int i = 1; i < sourceCount; ++i) {
        if (!circuit[i] || isLower[i] ||
            std::find(f.locked.begin(), f.locked.end(), i) != f.locked.end()) {
            continue;
        }
        units.push_back({i, lowerOf[i], source.pieces[i].kind == "StraightFlat"});
    }

    const bool heights = file.HeightMoves();
    SearchOptions search = RowSearchOptions(file);
    const Grid grid = Grid::ForWorld(file.world);
    // Without a stated fewest count the aim is the budget less 10, so a budget of 34 aims at 24
    // moves.
    const int want = f.fewest ? *f.fewest : f.budget - 10;
    const char* cap = std::getenv("ROWATTEMPTS");
    // A set ROWATTEMPTS replaces the default limit; text that is no number reads as 0, which runs
    // no attempt and goes straight to the final throw.
    const int attempts = cap ? std::atoi(cap) : MAX_ATTEMPTS;
    std::map<std::string, int> rejected;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // Each attempt has its own repeatable stream, as level 2, attempt 5 mixes in 2000011. The
        // large factor keeps one level's attempts from running into the next level's.
        Rng rng(MixSeed(f.seed ? f.seed : file.seed,
                        static_cast<std::uint64_t>(f.level) * 1000003ULL + attempt));
        TextLevel level = source;
        level.level = f.level;
        level.layout = "default";
        level.budget = f.budget;
        level.locked = f.locked;
        // The drawers count moves away from the solved pose, so circuit pieces have to stand
        // solved before any start is drawn.
        for (int i = 0; i < sourceCount; ++i) {
            if (circuit[i])
                level.pieces[i] = solved.pieces[i];
        }
        // Further spares on cells nothing stands on.
        std::set<Cell> used;
        for (const TextPiece& p : level.pieces)
            used.insert(CellOf(p));
        std::vector<Cell> freeCells;
        for (const Cell& c : grid.cells) {
            if (!used.count(c))
                freeCells.push_back(c);
        }
        rng.Shuffle(freeCells);
        const auto spareOrigin = [&](const std::string& kind) {
            std::vector<int> origins;
            // The origin plus the kind's rise may not pass level 4: a rise of 2 leaves 0, 1 and 2
            // to choose from, less those the row does not state.
            for (int o = 0; o <= 4 - ShapeOf(kind).rise; ++o) {
                if (StartLevelStated(f, o))
                    origins.push_back(o);
            }
            return origins.empty() ? -1
                                   : origins[static_cast<std::size_t>(
                                         rng.Below(static_cast<int>(origins.size())))];
        };
        // After a swap lowerOf and isLower still describe the source's order, yet both places stay
        // marked as part of a crossing, so the height step below leaves the pair alone.
        for (int i = 0; i + 1 < sourceCount; ++i) {
            // A spare crossing lists its upper piece first, as this table does.
            if (!circuit[i] && isLower[i] && lowerOf[i + 1] == i)
                std::swap(level.pieces[i], level.pieces[i + 1]);
        }
        for (int i = 0; i < sourceCount; ++i) {
            // The source's spares start at heights this row states.
            TextPiece& p = level.pieces[i];
            if (!circuit[i] && lowerOf[i] < 0 && !isLower[i] && !StartLevelStated(f, OriginOf(p.y)))
                p.y = YOf(spareOrigin(p.kind));
        }
        if (f.sixRowExtras) {
            // Two spare turns side by side at one height on the cells at z 6; a
            // spare of the source standing there becomes one of them.
            const int origin = spareOrigin("TurnFlat");
            for (const Cell& c : {Cell{-100, 600}, Cell{100, 600}}) {
                auto spare = std::find_if(level.pieces.begin(), level.pieces.end(),
                                          [&](const TextPiece& p) { return CellOf(p) == c; });
                if (spare != level.pieces.end()) {
                    const int i = static_cast<int>(spare - level.pieces.begin());
                    if (circuit[i] || lowerOf[i] >= 0 || isLower[i])
                        throw Fault(f, "the cells at z 6 are taken");
                    spare->kind = "TurnFlat";
                    spare->y = YOf(origin);
                    continue;
                }
                auto it = std::find(freeCells.begin(), freeCells.end(), c);
                if (it == freeCells.end() || static_cast<int>(level.pieces.size()) >= count)
                    throw Fault(f, "no room for the turns at z 6");
                freeCells.erase(it);
                level.pieces.push_back(
                    {"TurnFlat", c.x / 100.0, YOf(origin), c.z / 100.0, 90.0 * rng.Below(4)});
            }
        }
        std::optional<TextPiece> last;
        if (f.lastExtra) {
            // The stated spare, listed last.
            const auto it = std::find(freeCells.begin(), freeCells.end(), CellOf(*f.lastExtra));
            if (it == freeCells.end())
                throw Fault(f, "the stated last spare's cell is taken");
            freeCells.erase(it);
            last = *f.lastExtra;
            last->turn = f.lastExtraTurn ? *f.lastExtraTurn : 90.0 * rng.Below(4);
        }
        // One place is held back for the stated last spare, which is appended only after the
        // random ones.
        const int spares = count - (last ? 1 : 0);
        if (spares - static_cast<int>(level.pieces.size()) > static_cast<int>(freeCells.size()))
            throw Fault(f, "no room for the spare pieces");
        for (std::size_t c = 0; static_cast<int>(level.pieces.size()) < spares; ++c) {
            const std::string kind = SPARE_KINDS[rng.Below(std::size(SPARE_KINDS))];
            level.pieces.push_back({kind, freeCells[c].x / 100.0, YOf(spareOrigin(kind)),
                                    freeCells[c].z / 100.0, 90.0 * rng.Below(4)});
        }
        if (last)
            level.pieces.push_back(*last);

        // Each drawer works on this attempt's copy and may leave it half changed on false; the
        // next attempt starts from the source again.
        const bool drawn = f.startsDiffer ? DrawDifferingStarts(f, units, source, level, rng)
                                          : DrawStartsToFewest(f, units, want, heights, level, rng);
        if (!drawn) {
            ++rejected[f.startsDiffer ? "differ" : "moves"];
            continue;
        }
        if (!StartsAsStated(f, level.pieces)) {
            ++rejected["heights"];
            continue;
        }
        // Rows with their own start poses span the row's stated range.
        if ((f.startsDiffer || !f.sunk.empty()) && !StartsSpanRange(f, level.pieces)) {
            ++rejected["range"];
            continue;
        }
        // The drawn starts only aim at a count; the search settles whether some shorter way or
        // another circuit exists.
        const SearchResult proof = Search(level, search);
        // Poses drawn to differ take what a designed level would.
        const Target target = FewestTarget(f);
        const bool fewestFits =
            f.startsDiffer ? proof.fewestMoves >= target.low && proof.fewestMoves <= target.high
                           : proof.fewestMoves == want;
        // With a single length the very same pieces must form the circuit; with several only the
        // list of lengths is compared.
        const bool circuitFits = several ? proof.lengths == f.circuit : proof.onCircuit == circuit;
        if (proof.circuits != f.circuits || !fewestFits || !circuitFits) {
            ++rejected[proof.circuits != f.circuits ? "circuits " + std::to_string(proof.circuits)
                       : !fewestFits                ? "fewest"
                                                    : "otherCircuit"];
            continue;
        }
        if (f.inPlace) {
            int still = 0;
            // Counts circuit pieces the best solution never touches, the station and locks
            // included.
            for (int i = 0; i < count; ++i)
                still += circuit[i] && proof.best[i] == PieceMoves{};
            if (still < f.inPlace->first || still > f.inPlace->second) {
                ++rejected["inPlace"];
                continue;
            }
        }
        RowDesigned out;
        for (int i = 0; i < count; ++i) {
            // A value of -1 marks a piece that has no solved turn because it is off the circuit.
            out.solvedQuarters.push_back(circuit[i] ? QuartersOf(solved.pieces[i].turn) : -1);
            out.solvedY.push_back(
                Hundredths(i < sourceCount ? solved.pieces[i].y : level.pieces[i].y));
        }
        if (f.keepsScenery) {
            // Some of the source's trees and rocks stay where they stand; its
            // tunnels go, and new trees and rocks make up the row's count.
            std::vector<TextScenery> kept;
            for (const TextScenery& item : source.scenery) {
                if (item.kind.find("Tunnel") == std::string::npos)
                    kept.push_back(item);
            }
            if (static_cast<int>(kept.size()) < *f.keepsScenery)
                throw Fault(f, "too few trees and rocks to keep");
            // Random removals trim the list to the stated number while the survivors keep their
            // order.
            while (static_cast<int>(kept.size()) > *f.keepsScenery)
                kept.erase(kept.begin() + rng.Below(static_cast<int>(kept.size())));
            RowFacts fresh = f;
            // The designer is asked just for the shortfall: 12 in all with 5 kept makes 7 new
            // ones.
            fresh.scenery = f.scenery - *f.keepsScenery;
            try {
                level.scenery = DesignRowScenery(fresh, file.world, level, out.solvedQuarters,
                                                 out.solvedY, {}, rng, kept);
            } catch (const std::runtime_error&) {
                ++rejected["scenery"];
                continue;
            }
            for (const TextScenery& item : kept) {
                const int at = rng.Below(static_cast<int>(level.scenery.size()) + 1);
                level.scenery.insert(level.scenery.begin() + at, item);
            }
        }
        out.level = level;
        out.proof = proof;
        out.attempts = attempt;
        return out;
    }
    std::string why;
    // The tally is sorted by reason, giving for example ", fewest 30, moves 12" after the message.
    for (const auto& [reason, n] : rejected)
        why += ", " + reason + " " + std::to_string(n);
    throw Fault(f, "no start poses found" + why);
}

}  // namespace leveldesign
