/*
 * Checks a Seaside level record in three stages. ExpectRow compares it with the figures of its
 * row, ExpectSeasideRules tests the layout rules that hold across levels, and ExpectProved runs
 * the circuit search and compares its result with the row. Failures are reported through
 * GoogleTest and nothing is returned, so callers add their own trace to name the level. The stages
 * keep no state between them, but each reads the first pieces or parallel lists by index and so
 * needs a filled record.
 */
#include "SeasideRowChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "LevelRules.h"

namespace loopvard::levelrules {

namespace {

// The order must match the kind counts in a SeasideRow, since ExpectRow pairs them by index.
const char* const KINDS[] = {"StraightFlat", "TurnFlat", "Hill1m", "Hill2m", "Hill3m", "Hill4m"};

// Takes the climb from the digit after "Hill", so "Hill3m" gives 3; flat kinds give 0.
int Rise(const std::string& kind) {
    return kind.rfind("Hill", 0) == 0 ? kind[4] - '0' : 0;
}

// Rounds to integers so that tiny float differences can't split one cell into two map keys.
std::pair<int, int> CellOf(const engine::Vector3& p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.001f;
}

// Brings an angle into one turn. fmod keeps the sign, so -90 stays -90 and needs 360 added to
// become 270.
float Yaw(float degrees) {
    const float y = std::fmod(degrees, 360.0f);
    return y < 0 ? y + 360.0f : y;
}

}  // namespace

void ExpectRow(const GameLevelData& r, const SeasideRow& row) {
    EXPECT_EQ(r.worldType, "Seaside");
    EXPECT_EQ(r.movesForThreeStars, row.budget);
    EXPECT_EQ(r.levelType, row.levelType);
    const float depotY = row.levelType == std::string("CrashCourse") ? 0.0f : -0.2f;
    EXPECT_TRUE(Near(r.depotCoordinates.x, row.depotX) && Near(r.depotCoordinates.y, depotY) &&
                Near(r.depotCoordinates.z, row.depotZ));
    EXPECT_FLOAT_EQ(r.depotRotation, row.depotTurn);
    // Fatal, since the next line reads the first piece's yaw.
    ASSERT_EQ(static_cast<int>(r.trackType.size()), row.pieces);
    EXPECT_FLOAT_EQ(r.trackRotations[0], row.stationYaw);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(CountKind(r, KINDS[k]), row.kinds[k]) << KINDS[k];
    }
    EXPECT_EQ(r.lockedTracks, row.locked);
    EXPECT_EQ(CrossingCells(r), row.crossings);
    // Both start far outside the heights in use, so the first piece replaces them.
    float low = 100, high = -100;
    for (const engine::Vector3& p : r.trackCoordinates) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_TRUE(Near(low, row.lowest)) << low;
    EXPECT_TRUE(Near(high, row.highest)) << high;
    EXPECT_EQ(static_cast<int>(r.natureType.size()), row.scenery);
    EXPECT_EQ(CountTunnels(r), row.tunnels);
    // Scenery turns are either left out or given once per item.
    EXPECT_EQ(r.natureRotations.size(), row.turnList ? r.natureType.size() : 0u);
    for (float t : r.natureRotations) {
        EXPECT_EQ(t, 0.0f);
    }
}

void ExpectSeasideRules(const GameLevelData& r, const SeasideRow& row, int minPieces,
                        const Exemptions& exempt) {
    const std::size_t n = r.trackType.size();
    ASSERT_EQ(r.trackCoordinates.size(), n);
    ASSERT_EQ(r.trackRotations.size(), n);
    ASSERT_EQ(r.natureCoordinates.size(), r.natureType.size());
    if (!exempt.pieceCount) {
        EXPECT_GE(static_cast<int>(n), minPieces);
        EXPECT_LE(n, 28u);
    }
    // Station piece on the depot's cell, and piece 1 on its exit cell.
    EXPECT_EQ(r.trackType[0], "StraightFlat");
    const bool crash = row.levelType == std::string("CrashCourse");
    if (!crash) {
        EXPECT_TRUE(Near(r.trackCoordinates[0].x, r.depotCoordinates.x) &&
                    Near(r.trackCoordinates[0].y, 0.3f) &&
                    Near(r.trackCoordinates[0].z, r.depotCoordinates.z));
        EXPECT_TRUE(std::find(r.lockedTracks.begin(), r.lockedTracks.end(), 0) ==
                    r.lockedTracks.end());
        const float yaw = Yaw(r.trackRotations[0]);
        // The station may face either way along the depot's axis: level 1 has depot turn 0 and
        // station yaw 180.
        EXPECT_TRUE(Near(yaw, Yaw(r.depotRotation)) || Near(yaw, Yaw(r.depotRotation + 180)));
        const int q = static_cast<int>(std::lround(yaw / 90)) % 4;
        // Offsets to the exit cell by quarter turn. Level 1's station at x 4, z 0 has yaw 180, so
        // q is 2 and piece 1 belongs at x 4, z 2.
        const float dx[] = {0, -2, 0, 2}, dz[] = {-2, 0, 2, 0};
        const bool onExit = Near(r.trackCoordinates[1].x, r.trackCoordinates[0].x + dx[q]) &&
                            Near(r.trackCoordinates[1].z, r.trackCoordinates[0].z + dz[q]);
        // An exempt level must break this rule, not merely be allowed to.
        EXPECT_EQ(onExit, !exempt.exitCell) << "piece 1 on the station's exit cell";
    }
    // Cells: at most two pieces, and a pair always a crossing.
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& p = r.trackCoordinates[i];
        EXPECT_TRUE(std::fabs(p.x) <= 4 && std::fabs(p.z) <= 4) << i;
        cells[CellOf(p)].push_back(i);
    }
    if (!exempt.emptyCells) {
        // The board has 5 * 5 cells, and a crossing fills one cell with two pieces.
        EXPECT_LE(25 - static_cast<int>(cells.size()), 3);
    }
    for (const auto& [cell, list] : cells) {
        ASSERT_LE(list.size(), 2u);
        if (list.size() < 2)
            continue;
        const std::size_t a = list[0], b = list[1];
        const std::size_t upper = r.trackCoordinates[a].y > r.trackCoordinates[b].y ? a : b;
        const std::size_t lower = upper == a ? b : a;
        // At equal heights b counts as upper and the gap is 0, which fails the next check.
        const float gap = r.trackCoordinates[upper].y - r.trackCoordinates[lower].y;
        EXPECT_TRUE(gap > 0.9f && gap < 4.1f) << "crossing at piece " << a;
        EXPECT_EQ(r.trackType[lower], "StraightFlat");
        EXPECT_NE(r.trackType[upper], "TurnFlat");
        EXPECT_NE(r.trackType[upper], "Hill4m");
        const float turn = Yaw(r.trackRotations[upper] - r.trackRotations[lower]);
        EXPECT_TRUE(Near(turn, 90) || Near(turn, 270)) << "crossing at piece " << a;
        EXPECT_TRUE(std::find(r.lockedTracks.begin(), r.lockedTracks.end(),
                              static_cast<int>(lower)) == r.lockedTracks.end());
        // Indices were added in ascending order, so a is the smaller and this keeps the station
        // out of crossings.
        EXPECT_NE(a, 0u);
    }
    // Every piece below the ground is the lower piece of a crossing.
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& p = r.trackCoordinates[i];
        if (p.y < 0.25f) {
            EXPECT_EQ(cells[CellOf(p)].size(), 2u) << "piece " << i;
        }
        if (p.y > 0.25f && !crash && static_cast<int>(i) != exempt.tallHill) {
            // A Hill4m on the ground just fits, as 0.3 + 4 = 4.3; the extra 0.01 absorbs float
            // error.
            EXPECT_LE(p.y + Rise(r.trackType[i]), 4.31f) << "piece " << i;
        }
    }
    EXPECT_TRUE(std::is_sorted(r.lockedTracks.begin(), r.lockedTracks.end()));
    for (int i : r.lockedTracks) {
        EXPECT_LT(static_cast<std::size_t>(i), n);
    }
    // Scenery on the ground; trees and rocks off the station's cell; tunnels
    // over a single piece of their kind.
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        const engine::Vector3& s = r.natureCoordinates[i];
        EXPECT_EQ(s.y, 0.0f);
        EXPECT_NE(r.natureType[i], "TurnTunnel04");
        // Rounds to the nearest even coordinate, so a tunnel at -4.04 belongs to cell -4.
        const int cx = static_cast<int>(std::lround(s.x / 2)) * 2,
                  cz = static_cast<int>(std::lround(s.z / 2)) * 2;
        if (!IsTunnel(r.natureType[i])) {
            EXPECT_FALSE(std::fabs(s.x - r.trackCoordinates[0].x) < 1 &&
                         std::fabs(s.z - r.trackCoordinates[0].z) < 1)
                << "item " << i;
            continue;
        }
        const auto found = cells.find({cx, cz});
        ASSERT_TRUE(found != cells.end()) << "tunnel " << i;
        EXPECT_EQ(found->second.size(), 1u) << "tunnel " << i;
        const std::string& under = r.trackType[found->second[0]];
        EXPECT_EQ(under, r.natureType[i].rfind("TurnTunnel", 0) == 0 ? "TurnFlat" : "StraightFlat")
            << "tunnel " << i;
    }
}

void ExpectProved(const GameLevelData& r, const SeasideRow& row, bool extrasLast, bool checkScenery,
                  bool lengthsWithHeights) {
    const leveldesign::SearchResult proof = Prove(r, true);
    // The stated lengths are those the pieces allow heights aside.
    EXPECT_EQ(leveldesign::LengthsAside(ToText(r)), row.circuits);
    // With heights counted, the search may find fewer lengths than the pieces allow on a flat
    // plan, so a caller can ask for the looser check. That branch reads the last length and needs
    // a non-empty list.
    if (lengthsWithHeights) {
        EXPECT_EQ(proof.lengths, row.circuits);
    } else {
        // The cheapest circuit is the longest.
        EXPECT_FALSE(proof.lengths.empty());
        EXPECT_EQ(std::count(proof.onCircuit.begin(), proof.onCircuit.end(), true),
                  row.circuits.back());
    }
    // Without a circuit there are no moves or circuit pieces to check.
    if (row.circuits.empty())
        return;
    if (row.circuits.size() == 1) {
        EXPECT_EQ(proof.circuits, 1);
    }
    // Several moves, and three stars within reach (the budget-1 test records aside).
    EXPECT_GE(proof.fewestMoves, 5);
    if (row.budget > 1) {
        EXPECT_LE(proof.fewestMoves, row.budget);
    }
    for (int i : r.lockedTracks) {
        // With several lengths, a locked piece may lie outside the circuit that the search
        // reports.
        if (row.circuits.size() == 1) {
            EXPECT_TRUE(proof.onCircuit[i]) << "locked piece " << i;
        }
        // A locked piece can't be moved, so the best solution must leave it as it starts.
        EXPECT_EQ(proof.best[i], leveldesign::PieceMoves{}) << "locked piece " << i;
    }
    // Holds for levels that list the circuit first and the extras after it.
    if (extrasLast && row.circuits.size() == 1) {
        for (int i = 0; i < row.circuits[0]; ++i) {
            EXPECT_TRUE(proof.onCircuit[i]) << "piece " << i;
        }
    }
    if (!checkScenery)
        return;
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        if (IsTunnel(r.natureType[i]))
            continue;
        EXPECT_GE(DistanceToCircuit(r, proof, i), 0.5) << "item " << i;
    }
}

}  // namespace loopvard::levelrules
