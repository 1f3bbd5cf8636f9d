/*
 * Draws start poses for a repeated row's circuit, changing a level whose circuit pieces stand
 * solved on entry. One drawer spends an exact number of taps and height steps; the other makes a
 * stated number of pieces differ from the source's starts in height and in turn. Both treat a
 * crossing as one unit whose two pieces turn and rise together, and both fix stated sunk pairs
 * before drawing the rest. On false the level may be partly changed, so the caller has to discard
 * it.
 */
#include "RowRepeatStarts.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "Geometry.h"
#include "RowMisfits.h"

namespace leveldesign {

// Inverse of YOf for heights on a whole level; one in between is cut towards the ground.
int OriginOf(double y) {
    return (Hundredths(y) - GROUND) / LEVEL;
}

double YOf(int origin) {
    return (GROUND + LEVEL * origin) / 100.0;
}

namespace {

// Height steps that start a piece (and the lower piece of its crossing) at
// stated heights, on or above the ground and within the top.
std::vector<int> StatedSteps(const RowFacts& f, int origin, int lowerOrigin,
                             const std::string& kind) {
    std::vector<int> steps;
    // The first step puts the lower piece on the ground. With the upper at 2, the lower at 0 and
    // no rise, steps 0 to 2 are tried.
    for (int s = -lowerOrigin; origin + s <= 4 - ShapeOf(kind).rise; ++s) {
        if (StartLevelStated(f, origin + s) && StartLevelStated(f, lowerOrigin + s))
            steps.push_back(s);
    }
    return steps;
}

int Quarters(const TextPiece& p) {
    return QuartersOf(p.turn);
}

// Units drawn from `order` whose pieces add up to exactly `want`; false when
// the sizes do not allow it.
bool DrawUnits(const std::vector<RepeatUnit>& units, std::vector<std::size_t> order, int want,
               std::vector<bool>& chosen) {
    chosen.assign(units.size(), false);
    // Greedy, without going back: a want of 3 over sizes 2, 2, 1 takes the first and the last. A
    // negative want takes nothing and fails.
    for (std::size_t u : order) {
        const int size = units[u].lower >= 0 ? 2 : 1;
        if (want >= size) {
            chosen[u] = true;
            want -= size;
        }
    }
    return want == 0;
}

}  // namespace

bool DrawStartsToFewest(const RowFacts& f, const std::vector<RepeatUnit>& units, int want,
                        bool heights, TextLevel& level, Rng& rng) {
    std::vector<int> taps(units.size(), 0), steps(units.size(), 0);
    int total = 0;
    for (const RowSunk& sunk : f.sunk) {
        // A stated sunk pair starts at its depth: the only pieces below the ground.
        for (std::size_t u = 0; u < units.size(); ++u) {
            if (units[u].lower == sunk.index && sunk.y) {
                // The step leads from the solved level to the stated one, and its size already
                // counts towards the moves.
                steps[u] = OriginOf(*sunk.y / 100.0) - OriginOf(level.pieces[sunk.index].y);
                total += std::abs(steps[u]);
            }
        }
    }
    // The guard ends the loop when no unit can take more, since a draw may add nothing.
    for (int guard = 0; total < want && guard < 10000; ++guard) {
        const std::size_t u = static_cast<std::size_t>(rng.Below(static_cast<int>(units.size())));
        const RepeatUnit& unit = units[u];
        const bool lift = heights && rng.Unit() < 0.3;
        // Two taps on a flat straight give the same piece again, so it takes at most one; other
        // pieces take up to three, a fourth being a full turn.
        if (!lift && taps[u] < (unit.symmetric ? 1 : 3)) {
            ++taps[u];
            ++total;
        } else if (lift && steps[u] == 0) {
            const TextPiece& p = level.pieces[unit.index];
            const int origin = OriginOf(p.y);
            const int lowerOrigin = unit.lower >= 0 ? OriginOf(level.pieces[unit.lower].y) : origin;
            std::vector<int> moves = StatedSteps(f, origin, lowerOrigin, p.kind);
            // A step of 0 would cost nothing, and one larger than what is left would overshoot
            // want: at 8 of 10, only steps of 1 or 2 either way remain.
            std::erase_if(moves, [&](int s) { return s == 0 || std::abs(s) > want - total; });
            if (moves.empty())
                continue;
            steps[u] = moves[static_cast<std::size_t>(rng.Below(static_cast<int>(moves.size())))];
            total += std::abs(steps[u]);
        }
    }
    if (total != want)
        return false;
    if (f.misfits) {
        std::vector<int> room;
        for (const RepeatUnit& unit : units)
            room.push_back(unit.symmetric ? 1 : 3);
        if (!SpreadTaps(taps, room, *f.misfits, rng))
            return false;
    }
    for (std::size_t u = 0; u < units.size(); ++u) {
        // A tapped straight starts at 1 or 3 quarters, both lying across its solved line.
        const int quarters = units[u].symmetric && taps[u] ? 1 + 2 * rng.Below(2) : taps[u];
        for (int i : {units[u].index, units[u].lower}) {
            if (i < 0)
                continue;
            TextPiece& p = level.pieces[i];
            p.turn = 90.0 * ((QuartersOf(p.turn) + quarters) % 4);
            p.y = YOf(OriginOf(p.y) + steps[u]);
        }
    }
    return true;
}

bool DrawDifferingStarts(const RowFacts& f, const std::vector<RepeatUnit>& units,
                         const TextLevel& source, TextLevel& level, Rng& rng) {
    const std::size_t count = level.pieces.size();
    std::vector<bool> moving(count, false);
    for (const RepeatUnit& u : units) {
        moving[u.index] = true;
        if (u.lower >= 0)
            moving[u.lower] = true;
    }
    // What the pieces that keep their start already differ by.
    int heights = f.startsDiffer->first, yaws = f.startsDiffer->second;
    // Spares added beyond the source's list have nothing to differ from and are left out.
    for (std::size_t i = 0; i < count && i < source.pieces.size(); ++i) {
        if (moving[i])
            continue;
        heights -= Hundredths(level.pieces[i].y) != Hundredths(source.pieces[i].y);
        yaws -= Quarters(level.pieces[i]) != Quarters(source.pieces[i]);
    }
    // A stated sunk pair starts at its depth.
    std::vector<std::optional<int>> sunkStep(units.size());
    for (std::size_t u = 0; u < units.size(); ++u) {
        for (const RowSunk& sunk : f.sunk) {
            if (units[u].lower == sunk.index && sunk.y) {
                sunkStep[u] = OriginOf(*sunk.y / 100.0) - OriginOf(level.pieces[sunk.index].y);
                heights -= 2 * (OriginOf(level.pieces[sunk.index].y) + *sunkStep[u] !=
                                OriginOf(source.pieces[sunk.index].y));
            }
        }
    }
    std::vector<std::size_t> order, all(units.size());
    for (std::size_t u = 0; u < units.size(); ++u) {
        all[u] = u;
        // Sunk units have their height fixed, so only the others join the height draw; all units
        // join the turn draw.
        if (!sunkStep[u])
            order.push_back(u);
    }
    std::vector<bool> lifted, turned;
    rng.Shuffle(order);
    if (!DrawUnits(units, order, heights, lifted))
        return false;
    order = all;
    rng.Shuffle(order);
    if (!DrawUnits(units, order, yaws, turned))
        return false;
    for (std::size_t u = 0; u < units.size(); ++u) {
        const RepeatUnit& unit = units[u];
        const TextPiece& solved = level.pieces[unit.index];
        const TextPiece& start = source.pieces[unit.index];
        const int origin = OriginOf(solved.y);
        const int lowerOrigin = unit.lower >= 0 ? OriginOf(level.pieces[unit.lower].y) : origin;
        const int sourceStep = OriginOf(start.y) - origin;
        int step = sunkStep[u] ? *sunkStep[u] : sourceStep;
        if (lifted[u] && !sunkStep[u]) {
            std::vector<int> steps = StatedSteps(f, origin, lowerOrigin, solved.kind);
            std::erase(steps, sourceStep);
            if (steps.empty())
                return false;
            step = steps[static_cast<std::size_t>(rng.Below(static_cast<int>(steps.size())))];
        }
        const int sourceQuarters = Quarters(start);
        // Adding 1 to 3 quarters never lands back on the source's turn. From 3 a draw of 1 gives
        // 1; with the solved turn at 2, taps is 3 and 2 + 3 wraps to 1.
        const int quarters = turned[u] ? (sourceQuarters + 1 + rng.Below(3)) % 4 : sourceQuarters;
        const int taps = (quarters - Quarters(solved) + 4) % 4;
        for (int i : {unit.index, unit.lower}) {
            if (i < 0)
                continue;
            TextPiece& p = level.pieces[static_cast<std::size_t>(i)];
            p.turn = 90.0 * ((Quarters(p) + taps) % 4);
            p.y = YOf(OriginOf(p.y) + step);
        }
    }
    return true;
}

}  // namespace leveldesign
