/*
 * Turns parsed facts into a finished level file with a report on each entry. Design links each
 * default layout to its alternative and to the layouts that reuse its scenery, then has
 * DesignTracks settle the tracks. Tunnels come next because they need solved track poses, and then
 * trees and rocks, which must know the occupied cells. The kind totals act as shared budgets: the
 * given levels are deducted first, later steps spend what is left, and totals that cannot be met
 * throw. Random streams derive from the seed in the facts, so their order of use affects the
 * output.
 */
#include "Designer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "Allocation.h"
#include "ExitListing.h"
#include "Rng.h"
#include "SceneryDesign.h"
#include "Search.h"
#include "TrackDesign.h"

namespace leveldesign {

namespace {

const char* const TREES_AND_ROCKS[] = {"Tree01", "Tree02", "Tree03", "Rock01", "Rock02"};

// Gathers one default layout's facts and results. The pointers refer into the designs of the
// FactsFile, so that must outlive the work list. A layout that borrows scenery leaves its own
// scenery list empty.
struct Work {
    const LayoutFacts* facts = nullptr;
    const LayoutFacts* alternative = nullptr;
    std::vector<const LayoutFacts*> sharers;  // layouts that reuse this scenery
    DesignedTrack track;
    std::vector<TextScenery> scenery;
};

// Scenery placed here is charged to the kind totals once for the default, once for its alternative
// and once for each sharer. With an alternative and two sharers, one tree costs 1 + 1 + 2 = 4.
int Weight(const Work& w) {
    return 1 + (w.alternative ? 1 : 0) + static_cast<int>(w.sharers.size());
}

// Works on its own copy of the totals, so the caller has to assign the result back. A kind not yet
// listed starts from zero, and n = 0 leaves the counts as they were.
std::map<std::string, int> Minus(std::map<std::string, int> totals, const std::string& kind,
                                 int n) {
    totals[kind] -= n;
    return totals;
}

// What the stated totals leave once the entries given whole are counted.
std::map<std::string, int> PiecesLeft(const FactsFile& facts) {
    // A count goes below zero when the given levels hold more of a kind than the total states;
    // DesignTracks checks for that once the fixed pieces are deducted too.
    std::map<std::string, int> left = facts.totalPieces;
    for (const GivenLevel& g : facts.given) {
        for (const TextPiece& p : g.level.pieces)
            --left[p.kind];
    }
    return left;
}
std::map<std::string, int> SceneryLeft(const FactsFile& facts) {
    std::map<std::string, int> left = facts.totalScenery;
    for (const GivenLevel& g : facts.given) {
        for (const TextScenery& s : g.level.scenery)
            --left[s.kind];
    }
    return left;
}

// A stated scenery place keeps its cell free of track.
std::vector<Cell> KeepClear(const LayoutFacts& f, const Grid& grid) {
    std::vector<Cell> cells;
    if (!f.duplicateAt)
        return cells;
    for (const Cell& c : grid.cells) {
        // Cells are in hundredths and the stated place is in whole units, so the cell is divided
        // by 100 first. Both axes must be less than 1 unit off: a cell x of 1250 is 12.5 and
        // matches a stated 12, but not 11.
        if (std::fabs(f.duplicateAt->first - c.x / 100.0) < 1 &&
            std::fabs(f.duplicateAt->second - c.z / 100.0) < 1) {
            cells.push_back(c);
        }
    }
    return cells;
}

// The track of every layout: circuits first, in level order, each leaning
// towards what the stated kind totals still leave; the extra pieces then
// take up the rest.
void DesignTracks(const FactsFile& facts, std::vector<Work>& work,
                  const std::map<int, std::size_t>& byLevel, const Grid& grid,
                  const SearchOptions& search, std::ostream* log) {
    std::map<std::string, int> pieceLeft = PiecesLeft(facts);
    int slotsLeft = 0;
    for (const Work& w : work) {
        // Unlike Weight, this leaves out the sharers: they reuse only the scenery and have tracks
        // of their own.
        const int weight = w.alternative ? 2 : 1;
        for (const FixedPiece& p : w.facts->fixedPieces)
            pieceLeft[p.piece.kind] -= weight;
        // Slots are the pieces still to be given a kind, counted once per copy of the track. A
        // layout of 20 pieces with 2 fixed and an alternative adds 2 * 18 = 36.
        slotsLeft += weight * (w.facts->pieces - static_cast<int>(w.facts->fixedPieces.size()));
    }
    for (const auto& [kind, n] : pieceLeft) {
        if (n < 0)
            throw std::runtime_error(std::string("the given levels use too many ") + kind);
    }
    std::vector<CircuitPlan> plans;
    for (Work& w : work) {
        const int weight = w.alternative ? 2 : 1;
        // With borrowed scenery, the stated place comes from the layout that owns it, so this
        // track has to leave that layout's cell free. The lookup throws if that level has no
        // default design.
        const LayoutFacts& sceneryFacts =
            w.facts->sceneryFrom ? *work[byLevel.at(w.facts->sceneryFrom)].facts : *w.facts;
        const std::vector<Cell> keepClear = KeepClear(sceneryFacts, grid);
        std::map<std::string, double> share;
        // The shares are worked out anew for every layout, so later circuits make up for what
        // earlier ones used too much or too little of. With 12 pieces of a kind left for 48 slots,
        // its share is 0.25.
        for (const auto& [kind, n] : pieceLeft)
            share[kind] = static_cast<double>(n) / slotsLeft;
        plans.push_back(PlanCircuit(*w.facts, w.alternative, share, pieceLeft, keepClear, grid,
                                    facts.seed, search));
        const CircuitPlan& plan = plans.back();
        for (const auto& [kind, n] : plan.circuitKinds)
            pieceLeft[kind] -= weight * n;
        // Only the circuit's slots are taken off. The extras have no kind yet, so they stay in
        // both slotsLeft and pieceLeft until the deal below.
        slotsLeft -= weight * (w.facts->pieces - static_cast<int>(w.facts->fixedPieces.size()) -
                               plan.extras);
        if (log) {
            *log << "level " << w.facts->level << ": circuit of "
                 << w.facts->pieces - plan.extras - static_cast<int>(w.facts->fixedPieces.size())
                 << ", " << plan.extras << " extra, " << plan.attempts << " walks\n";
        }
    }
    std::vector<std::string> extraKinds;
    for (const auto& [kind, n] : pieceLeft)
        extraKinds.insert(extraKinds.end(), n, kind);
    // The kinds are laid out in map order and shuffled once; each layout then takes the next
    // slice. Changing the order of the work list would therefore change which extras a level gets.
    Rng deal(MixSeed(facts.seed, 3));
    deal.Shuffle(extraKinds);
    std::size_t dealt = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        Work& w = work[i];
        const int extras = plans[i].extras;
        // Checked before slicing, since the iterators would otherwise run past the end of the
        // list.
        if (dealt + extras > extraKinds.size())
            throw std::runtime_error("kind totals do not add up");
        const std::vector<std::string> kinds(
            extraKinds.begin() + static_cast<long>(dealt),
            extraKinds.begin() + static_cast<long>(dealt + extras));
        dealt += extras;
        w.track = FinishTrack(plans[i], kinds, grid, facts.seed, search);
        if (log) {
            *log << "level " << w.facts->level << ": " << w.track.level.pieces.size()
                 << " pieces, fewest " << w.track.proof.fewestMoves << " of " << w.facts->budget;
            if (w.track.alternativeProof) {
                *log << "; alternative fewest " << w.track.alternativeProof->fewestMoves;
            }
            *log << "\n";
        }
    }
    // Kinds left over mean that the levels hold fewer pieces than the totals state, so this fails
    // as well.
    if (dealt != extraKinds.size())
        throw std::runtime_error("kind totals do not add up");
}

}  // namespace

DesignResult Design(const FactsFile& facts, std::ostream* log) {
    const Grid grid = Grid::ForWorld(facts.world);
    SearchOptions search;
    search.heightMoves = facts.HeightMoves();

    std::vector<Work> work;
    std::map<int, std::size_t> byLevel;
    // Defaults are entered first, so that the second pass can resolve its links through byLevel
    // wherever the layouts stand in the list. Indices are kept rather than pointers because the
    // vector may move its elements as it grows.
    for (const LayoutFacts& f : facts.designs) {
        if (f.layout == "default") {
            byLevel[f.level] = work.size();
            work.push_back({&f, nullptr, {}, {}, {}});
        }
    }
    for (const LayoutFacts& f : facts.designs) {
        if (f.layout == "alternative")
            work[byLevel.at(f.level)].alternative = &f;
        if (f.layout == "default" && f.sceneryFrom) {
            work[byLevel.at(f.sceneryFrom)].sharers.push_back(&f);
        }
    }

    DesignTracks(facts, work, byLevel, grid, search, log);
    std::map<std::string, int> sceneryTotals = SceneryLeft(facts);

    // Tunnels first: each needs a circuit piece it fits; scenery that other
    // layouts share, or that comes from another layout, holds none, since it
    // must suit every track.
    std::vector<std::vector<int>> tunnelPieces(work.size());
    // Counts the tunnels of a layout over all kinds together, which the limit of three below
    // applies to.
    std::vector<int> tunnelCount(work.size(), 0);
    Rng order(MixSeed(facts.seed, 7));
    for (const auto& [kind, givenLeft] : sceneryTotals) {
        if (!IsTunnel(kind))
            continue;
        int remaining = givenLeft;
        std::vector<std::size_t> rows(work.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = i;
        // A round gives each layout at most one tunnel of this kind, in a newly shuffled order, so
        // the tunnels spread over the levels instead of filling the first one.
        for (int round = 0; round < 8 && remaining > 0; ++round) {
            order.Shuffle(rows);
            for (std::size_t i : rows) {
                Work& w = work[i];
                const int weight = Weight(w);
                // A tunnel is charged at full weight, so a layout with an alternative is passed
                // over when just one is left: placing it would cost 2 and take the count below
                // zero.
                if (!w.sharers.empty() || w.facts->sceneryFrom || weight > remaining ||
                    tunnelCount[i] >= 3) {
                    continue;
                }
                const TextLevel& l = w.track.level;
                // Starts at 1 because piece 0 is the station. The index p also picks the solved
                // turn, so the two lists must stay in step, which is why relisting waits until the
                // end and works on a copy.
                for (std::size_t p = 1; p < l.pieces.size(); ++p) {
                    // A tunnel stands on the ground over a circuit piece there.
                    const int q = w.track.solvedQuarters[p];
                    if (q < 0 || Hundredths(l.pieces[p].y) != GROUND)
                        continue;
                    int sharing = 0;
                    for (const TextPiece& o : l.pieces) {
                        // The piece counts itself, so 1 means that it has the cell alone, while a
                        // crossing gives 2 and is refused below.
                        sharing += o.x == l.pieces[p].x && o.z == l.pieces[p].z;
                    }
                    const auto& taken = tunnelPieces[i];
                    if (sharing == 1 && TunnelFits(kind, ShapeOf(l.pieces[p].kind), q) &&
                        std::find(taken.begin(), taken.end(), static_cast<int>(p)) == taken.end()) {
                        tunnelPieces[i].push_back(static_cast<int>(p));
                        w.scenery.push_back(TunnelOver(
                            kind, {Hundredths(l.pieces[p].x), Hundredths(l.pieces[p].z)}, q));
                        ++tunnelCount[i];
                        remaining -= weight;
                        break;
                    }
                }
                if (remaining == 0)
                    break;
            }
        }
        // Reached with a rest when no fitting piece was found or the limits were hit, and also
        // with a negative count when the given levels already hold more than the total.
        if (remaining != 0)
            throw std::runtime_error(std::string("no room for every ") + kind);
        sceneryTotals[kind] = 0;
    }

    // Trees and rocks: the rest of each layout's items.
    std::vector<int> rowSizes, rowWeights;
    // Layouts that borrow scenery get no row, so row numbers differ from work indices and this
    // list maps them back.
    std::vector<std::size_t> rowWork;
    std::map<std::string, int> plantTotals;
    for (const char* kind : TREES_AND_ROCKS)
        plantTotals[kind] = sceneryTotals[kind];
    for (std::size_t i = 0; i < work.size(); ++i) {
        Work& w = work[i];
        if (w.facts->sceneryFrom)
            continue;
        const int dup = w.facts->duplicateTree.empty() ? 0 : 1;
        // The second copy of a duplicated item is paid for here and added only after placement.
        // With 12 items, 2 tunnels and a duplicate, 12 - 2 - 1 = 9 plants remain to be allocated.
        plantTotals =
            Minus(plantTotals, w.facts->duplicateTree.empty() ? "Tree01" : w.facts->duplicateTree,
                  dup * Weight(w));
        rowSizes.push_back(w.facts->scenery - tunnelCount[i] - dup);
        rowWeights.push_back(Weight(w));
        rowWork.push_back(i);
    }
    const auto plants = Allocate(rowSizes, rowWeights, plantTotals,
                                 std::vector<std::map<std::string, double>>(rowSizes.size()));
    for (std::size_t r = 0; r < rowWork.size(); ++r) {
        Work& w = work[rowWork[r]];
        // Each level has its own stream, so the number of draws made for one level does not shift
        // the draws of the next.
        Rng rng(MixSeed(facts.seed, 1000000 + w.facts->level));
        SceneryRequest req;
        req.world = facts.world;
        req.station = {w.facts->depotX * 100, w.facts->depotZ * 100};
        req.anyTrack = !w.sharers.empty();
        for (const TextPiece& p : w.track.level.pieces) {
            req.occupied.push_back({Hundredths(p.x), Hundredths(p.z)});
        }
        for (const auto& [kind, n] : plants[r]) {
            for (int k = 0; k < n; ++k)
                req.kinds.push_back(kind);
        }
        std::vector<TextScenery> items = PlaceScenery(req, rng);
        for (TextScenery& t : w.scenery)
            items.push_back(t);
        // Shuffled after the tunnels are appended, so they do not all end up last. The duplicate
        // is inserted later, which keeps its two copies side by side.
        rng.Shuffle(items);
        if (!w.facts->duplicateTree.empty()) {
            // One item of the kind is listed twice at the same spot.
            auto first = std::find_if(items.begin(), items.end(), [&](const TextScenery& s) {
                return s.kind == w.facts->duplicateTree;
            });
            if (first == items.end())
                throw std::runtime_error("no item to list twice");
            // Moved before it is copied, so both entries get the stated place. DesignTracks has
            // kept that cell free of track.
            if (w.facts->duplicateAt) {
                first->x = w.facts->duplicateAt->first;
                first->z = w.facts->duplicateAt->second;
            }
            items.insert(first + 1, *first);
        }
        w.scenery = items;
    }

    DesignResult result;
    result.file.header = {
        "# Level table " + facts.table + ", designed by loopvard_leveldesign from",
        "# tools/leveldesign/facts/" + facts.table + ".facts. Change the facts and rerun the",
        "# tool rather than editing this file: the tool reproduces it byte for byte."};
    std::vector<TextLevel> levels;
    for (const GivenLevel& g : facts.given) {
        levels.push_back(g.level);
        // Given levels are not changed, but they go through the same search as a check: a circuit
        // count other than the stated one stops the run.
        const SearchResult proof = Search(g.level, search);
        if (proof.circuits != g.circuits) {
            throw std::runtime_error(std::string("given level ") + std::to_string(g.level.level) +
                                     " has " + std::to_string(proof.circuits) + " circuits");
        }
        result.reports.push_back(
            {g.level.level, g.level.layout, proof.circuits, proof.fewestMoves, 0, false});
    }
    for (Work& w : work) {
        // The loop above has completed every scenery list, so the lender may come later in the
        // work list. It must have scenery of its own, since borrowing is followed for one step
        // only.
        const std::vector<TextScenery>& scenery =
            w.facts->sceneryFrom ? work[byLevel.at(w.facts->sceneryFrom)].scenery : w.scenery;
        TextLevel level = w.track.level;
        level.scenery = scenery;
        // Stated indices (locks, start turns) and an alternative sharing the
        // pieces keep the list as designed.
        if (!w.track.alternative && !w.facts->locked && w.facts->pins.empty())
            ListFromExit(level, w.track.proof);
        levels.push_back(level);
        result.reports.push_back({level.level, level.layout, w.track.proof.circuits,
                                  w.track.proof.fewestMoves, w.track.attempts, true});
        if (w.track.alternative) {
            TextLevel second = *w.track.alternative;
            second.scenery = scenery;
            levels.push_back(second);
            result.reports.push_back(
                {second.level, second.layout, w.track.alternativeProof->circuits,
                 w.track.alternativeProof->fewestMoves, w.track.attempts, true});
        }
    }
    // Puts given and designed entries into level order, with the default ahead of the alternative
    // of the same level. The reports are not sorted along with them, so the two lists cannot be
    // matched by index.
    std::stable_sort(levels.begin(), levels.end(), [](const TextLevel& a, const TextLevel& b) {
        return a.level != b.level ? a.level < b.level
                                  : a.layout == "default" && b.layout != "default";
    });
    result.file.levels = levels;
    return result;
}

}  // namespace leveldesign
