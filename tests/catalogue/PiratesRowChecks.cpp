/*
 * Checks a level record in three passes: against the values its table row states, against the
 * board rules of both tables, and against an exact search for the solved circuit. The passes share
 * no state and report through gtest, so an ASSERT or early return in one ends that pass alone and
 * control goes back to the caller. The piece index ties the data together: the row's spares, locks
 * and crossings, the record's parallel arrays and the proof all use it, which is why piece counts
 * are compared before the loops over pieces.
 */
#include "PiratesRowChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "LevelRules.h"
#include "PiratesBoard.h"

namespace loopvard::piratesboard {

namespace {

bool IsSpare(const PiratesRow& row, int i) {
    return std::find(row.spares.begin(), row.spares.end(), i) != row.spares.end();
}

// The lower and upper piece of a stated crossing.
std::pair<int, int> LowerUpper(const Crossing& c) {
    // With first = 7 the cell holds pieces 7 and 8: the lower one is 8 by default, and 7 when
    // lowerFirst is set.
    return c.lowerFirst ? std::make_pair(c.first, c.first + 1)
                        : std::make_pair(c.first + 1, c.first);
}

// Whether a tunnel item stands over a solved circuit piece on the ground that fits it.
bool OverItsPiece(const GameLevelData& r, const leveldesign::SearchResult& proof,
                  const std::vector<leveldesign::TextPiece>& solved, std::size_t item) {
    const engine::Vector3& s = r.natureCoordinates[item];
    const std::string& kind = r.natureType[item];
    bool over = false;
    for (std::size_t p = 0; p < solved.size(); ++p) {
        // Spares and pieces solved above the ground level of 0.3 cannot carry a tunnel.
        if (!proof.onCircuit[p] || !Near(static_cast<float>(solved[p].y), 0.3f))
            continue;
        // Measured on the tunnel's own axis, which is z for TunnelVerticalContainer and x
        // otherwise. For turn tunnels the choice has no effect, as both distances have the same
        // limit.
        const float along = kind == "TunnelVerticalContainer"
                                ? std::fabs(s.z - static_cast<float>(solved[p].z))
                                : std::fabs(s.x - static_cast<float>(solved[p].x));
        const float beside = kind == "TunnelVerticalContainer"
                                 ? std::fabs(s.x - static_cast<float>(solved[p].x))
                                 : std::fabs(s.z - static_cast<float>(solved[p].z));
        const bool turnTunnel = kind.rfind("TurnTunnel", 0) == 0;
        // A straight tunnel may slide along its track by up to a unit: 1.0 along and 0.2 beside
        // passes, 1.0 along and 0.4 beside does not. A turn tunnel must sit on its piece's own
        // position.
        if (turnTunnel ? (along < 0.01f && beside < 0.01f) : (along <= 1.01f && beside <= 0.29f)) {
            // Standing in the right place is not enough; the tunnel must also be the kind that
            // TunnelFor gives for that piece.
            over = over || TunnelFor(solved[p]) == kind;
        }
    }
    // A straight tunnel may also span the side where two ground-level pieces
    // of neighbouring cells along its axis meet.
    if (over || kind.rfind("TurnTunnel", 0) == 0)
        return over;
    const bool alongZ = kind == "TunnelVerticalContainer";
    std::vector<leveldesign::Point> groundEnds;
    for (std::size_t p = 0; p < solved.size(); ++p) {
        if (!proof.onCircuit[p] || !Near(static_cast<float>(solved[p].y), 0.3f))
            continue;
        const leveldesign::TextPiece& t = solved[p];
        for (const leveldesign::End& e :
             leveldesign::EndsOf(leveldesign::ShapeOf(t.kind),
                                 {leveldesign::Hundredths(t.x), leveldesign::Hundredths(t.z)},
                                 leveldesign::Hundredths(t.y), leveldesign::QuartersOf(t.turn))) {
            // Even directions count as the z axis and odd ones as x, so only the ends that face
            // along the tunnel are kept.
            if ((e.dir % 2 == 0) == alongZ)
                groundEnds.push_back(e.point);
        }
    }
    for (std::size_t a = 0; a < groundEnds.size(); ++a) {
        for (std::size_t b = a + 1; b < groundEnds.size(); ++b) {
            if (!leveldesign::Meets(groundEnds[a], groundEnds[b]))
                continue;
            // The ends are held in hundredths, so they are divided back to board units. For a
            // meeting point at z = 300, a tunnel at 3.4 passes and one at 3.6 does not. Either end
            // of the pair will do, because the two meet.
            const float along = alongZ ? std::fabs(s.z - groundEnds[a].z / 100.0f)
                                       : std::fabs(s.x - groundEnds[a].x / 100.0f);
            const float beside = alongZ ? std::fabs(s.x - groundEnds[a].x / 100.0f)
                                        : std::fabs(s.z - groundEnds[a].z / 100.0f);
            over = over || (along <= 0.5f && beside <= 0.29f);
        }
    }
    return over;
}

}  // namespace

// Levels count from 1, so level 1 takes the first entry, level 8 the last, and level 9 the first
// again. Level 0 would give the index -1, before the table.
DepotSetUp CycleDepot(int level) {
    static const DepotSetUp CYCLE[] = {
        {5, 0, 0, 0},  {1, -4, 90, 270},  {5, 2, 0, 180}, {3, -4, 90, 90},
        {5, -2, 0, 0}, {-3, -4, 90, 270}, {5, 0, 0, 180}, {-1, -4, 90, 90},
    };
    return CYCLE[(level - 1) % 8];
}

void ExpectRow(const GameLevelData& r, const PiratesRow& row, const DepotSetUp& depot) {
    EXPECT_EQ(r.worldType, "PiratesBay");
    EXPECT_EQ(r.levelType, "");
    EXPECT_TRUE(r.spawnTracks.empty());
    EXPECT_EQ(r.movesForThreeStars, row.budget);
    EXPECT_EQ(r.depotCoordinates, engine::Vector3(depot.x, -0.2f, depot.z));
    EXPECT_EQ(r.depotRotation, depot.rotation);
    // The three arrays are read by one index below, so a wrong size ends the check here instead of
    // reading past an end.
    if (static_cast<int>(r.trackType.size()) != row.pieces ||
        r.trackCoordinates.size() != r.trackType.size() ||
        r.trackRotations.size() != r.trackType.size()) {
        ADD_FAILURE() << r.trackType.size() << " pieces";
        return;
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(levelrules::CountKind(r, KINDS[k]), row.kinds[k]) << KINDS[k];
    }
    // Rounding to tenths on both sides lets 1.2999 and 1.3 count as one height. The sets compare
    // which heights occur, not how many pieces have them.
    std::set<float> heights;
    for (const engine::Vector3& p : r.trackCoordinates)
        heights.insert(std::round(p.y * 10) / 10);
    std::set<float> stated;
    for (float h : row.heights)
        stated.insert(std::round(h * 10) / 10);
    EXPECT_EQ(heights, stated);

    // Locks: index, kind and pose.
    std::vector<int> lockIndices;
    for (const Lock& lock : row.locks) {
        lockIndices.push_back(lock.index);
        // The index is tested before it is used; a failure here also skips the crossings and the
        // scenery of this row.
        ASSERT_LT(lock.index, row.pieces);
        EXPECT_EQ(r.trackType[lock.index], lock.kind) << "lock " << lock.index;
        EXPECT_EQ(r.trackCoordinates[lock.index], lock.at) << "lock " << lock.index;
        EXPECT_EQ(r.trackRotations[lock.index], lock.yaw) << "lock " << lock.index;
    }
    // Compared as lists, so the row must state its locks in the record's order, and a lock the row
    // leaves out fails too.
    EXPECT_EQ(r.lockedTracks, lockIndices);

    // Crossings: the pair, its cell, kinds and start heights.
    EXPECT_EQ(levelrules::CrossingCells(r), static_cast<int>(row.crossings.size()));
    for (const Crossing& c : row.crossings) {
        SCOPED_TRACE(testing::Message() << "crossing at piece " << c.first);
        ASSERT_LT(c.first + 1, row.pieces);
        const auto [lower, upper] = LowerUpper(c);
        EXPECT_EQ(r.trackType[upper], c.upperKind);
        EXPECT_EQ(r.trackType[lower], "StraightFlat");
        EXPECT_EQ(r.trackCoordinates[upper], engine::Vector3(c.x, c.upperY, c.z));
        EXPECT_EQ(r.trackCoordinates[lower], engine::Vector3(c.x, c.lowerY, c.z));
    }

    // Scenery counts.
    int trees = 0, rocks = 0;
    std::set<std::string> treeKinds;
    for (const std::string& kind : r.natureType) {
        // rfind with position 0 is a prefix test, so Tree01 and Tree02 both add to the tree total,
        // while the set keeps the kinds apart.
        if (kind.rfind("Tree", 0) == 0) {
            ++trees;
            treeKinds.insert(kind);
        }
        rocks += kind.rfind("Rock", 0) == 0;
    }
    EXPECT_EQ(trees, row.trees);
    EXPECT_EQ(rocks, row.rocks);
    EXPECT_EQ(levelrules::CountTunnels(r), row.tunnels);
    // Three different tree kinds must occur, whatever the number of trees.
    EXPECT_EQ(treeKinds.size(), 3u);
    EXPECT_EQ(r.natureCoordinates.size(), r.natureType.size());
    EXPECT_EQ(r.natureRotations.size(), r.natureType.size());
}

void ExpectBoardRules(const GameLevelData& r, const PiratesRow& row, const DepotSetUp& depot,
                      const TableRules& rules) {
    if (static_cast<int>(r.trackType.size()) != row.pieces) {
        ADD_FAILURE() << r.trackType.size() << " pieces";
        return;
    }
    // The station piece on the depot, piece 1 on its exit cell, and the
    // station's other neighbour along the edge taken too.
    EXPECT_EQ(r.trackRotations[0], depot.stationYaw);
    // Reads pieces 0 and 1, and returns the step from the station to its exit, needed below to
    // find the cell on the other side.
    const std::pair<int, int> exit = ExpectStationExit(r);
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
    for (std::size_t i = 0; i < r.trackType.size(); ++i) {
        const engine::Vector3& p = r.trackCoordinates[i];
        ASSERT_TRUE(OnGrid(CellOf(p))) << "piece " << i;
        EXPECT_GE(p.y, rules.lowestStart) << "piece " << i;
        // Limits the top of a piece, not its start: a rise of 4 fits only from 0.3, a rise of 3
        // from 1.3 or lower. The last 0.01 is for float error.
        EXPECT_LE(p.y + Rise(r.trackType[i]), 4.31f) << "piece " << i;
        // Heights lie whole units apart from 0.3. floor rounds down below zero too, so a sunk
        // piece at -0.7 gives -0.7 + 1 = 0.3 and passes.
        EXPECT_TRUE(Near(p.y - std::floor(p.y), 0.3f)) << "piece " << i;
        cells[CellOf(p)].push_back(i);
    }
    const auto station = CellOf(r.trackCoordinates[0]);
    // With the station at (5, 0) and an exit step of (0, -2), the cell behind is (5, 2).
    const std::pair<int, int> behind{station.first - exit.first, station.second - exit.second};
    EXPECT_TRUE(cells.count(behind)) << "the station's other neighbour";
    EXPECT_EQ(cells[station].size(), 1u);
    std::set<std::size_t> lowerPieces;
    for (const auto& [cell, list] : cells) {
        // ExpectCrossingPair looks at the first two entries alone, so a third piece in a cell has
        // to be stopped here.
        ASSERT_LE(list.size(), 2u);
        if (list.size() < 2)
            continue;
        EXPECT_TRUE(CrossingCell(cell)) << "crossing at piece " << list[0];
        const std::size_t lower = ExpectCrossingPair(r, list, rules.upperListedFirst).second;
        lowerPieces.insert(lower);
        // A locked piece has no moves in the proof, so a lower piece that starts sunk could not be
        // lifted to the ground if it were locked.
        EXPECT_TRUE(std::find(r.lockedTracks.begin(), r.lockedTracks.end(),
                              static_cast<int>(lower)) == r.lockedTracks.end());
    }
    // Only a crossing's lower piece starts below the ground, right after its upper piece.
    for (std::size_t i = 0; i < r.trackType.size(); ++i) {
        // The limit lies just under 0.3, so that float error does not turn a ground piece into a
        // sunk one.
        if (r.trackCoordinates[i].y > 0.29f)
            continue;
        EXPECT_TRUE(lowerPieces.count(i)) << "sunk piece " << i;
        // Keeps i - 1 from wrapping round to a huge unsigned index.
        ASSERT_GT(i, 0u);
        EXPECT_TRUE(levelrules::SameCell(r.trackCoordinates[i - 1], r.trackCoordinates[i]))
            << "sunk piece " << i;
    }
    for (int i : r.lockedTracks) {
        EXPECT_NE(i, 0);
        EXPECT_FALSE(IsSpare(row, i)) << "locked piece " << i;
    }
    ExpectSceneryOnBoard(r);
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        EXPECT_TRUE(r.natureRotations[i] >= 0 && r.natureRotations[i] < 360) << "item " << i;
    }
}

void ExpectProved(const GameLevelData& r, const PiratesRow& row, const TableRules& rules) {
    const leveldesign::SearchResult proof = levelrules::Prove(r, true);
    EXPECT_EQ(proof.circuits, row.circuits);
    EXPECT_EQ(proof.fewestMoves, row.fewest);
    // The list must hold one length, even where the row states several circuits: 26 pieces with 2
    // spares must give just 24.
    EXPECT_EQ(proof.lengths, std::vector<int>{row.pieces - static_cast<int>(row.spares.size())});
    // A budget of 30 over a fewest of 26 leaves 4, which must lie within the table's limits; a
    // budget of 100 is exempt.
    const int spareRoom = row.budget - row.fewest;
    EXPECT_TRUE(row.budget == 100 || (spareRoom >= rules.roomLow && spareRoom <= rules.roomHigh))
        << spareRoom;
    if (static_cast<int>(proof.onCircuit.size()) != row.pieces) {
        ADD_FAILURE() << proof.onCircuit.size() << " pieces";
        return;
    }
    for (int i = 0; i < row.pieces; ++i) {
        // Works both ways: a stated spare must be off the circuit, and a piece not stated as spare
        // must be on it.
        EXPECT_EQ(proof.onCircuit[i], !IsSpare(row, i)) << "piece " << i;
    }
    for (int i : r.lockedTracks) {
        EXPECT_EQ(proof.best[i], leveldesign::PieceMoves{}) << "locked piece " << i;
    }
    const std::vector<leveldesign::TextPiece> solved = levelrules::SolvedPieces(r, proof);
    // Not solved at the start, yet part of the circuit already in place.
    int inPlace = 0;
    for (int i = 0; i < row.pieces; ++i) {
        if (!proof.onCircuit[i])
            continue;
        // A default PieceMoves means that the piece needs no move, and the comparison adds 1 for
        // it.
        inPlace += proof.best[i] == leveldesign::PieceMoves{};
        // Sunk pieces are lifted back to the ground or above.
        EXPECT_GE(solved[i].y, 0.29) << "piece " << i;
    }
    EXPECT_GT(proof.fewestMoves, 0);
    EXPECT_GE(inPlace, rules.inPlaceLow);
    EXPECT_LE(inPlace, rules.inPlaceHigh);
    // Spare pieces stand on cells of their own, away from the solved circuit.
    std::set<std::pair<int, int>> circuitCells;
    // Cells come from the start coordinates and ignore height, so a spare above or below a circuit
    // piece fails as well.
    for (int i = 0; i < row.pieces; ++i) {
        if (proof.onCircuit[i])
            circuitCells.insert(CellOf(r.trackCoordinates[i]));
    }
    for (int i : row.spares) {
        EXPECT_FALSE(circuitCells.count(CellOf(r.trackCoordinates[i]))) << "spare " << i;
    }
    // The park follows the solved circuit.
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        if (!levelrules::IsTunnel(r.natureType[i])) {
            // Trees and rocks have to keep clear of the solved track, whereas tunnels have to
            // stand on it.
            EXPECT_GE(levelrules::DistanceToCircuit(r, proof, i), 0.68) << "item " << i;
            continue;
        }
        EXPECT_TRUE(OverItsPiece(r, proof, solved, i)) << "tunnel " << i << " " << r.natureType[i];
    }
}

std::pair<int, int> ExpectStationExit(const GameLevelData& r) {
    EXPECT_EQ(r.trackType[0], "StraightFlat");
    // Lifts the station from the depot's height to the ground level: -0.2 + 0.5 = 0.3.
    EXPECT_EQ(r.trackCoordinates[0], r.depotCoordinates + engine::Vector3(0, 0.5f, 0));
    const int q = static_cast<int>(std::lround(r.trackRotations[0] / 90)) % 4;
    // The exit step by quarter turn, two units to the next cell: yaw 0 leads to -z, 90 to -x, 180
    // to +z and 270 to +x.
    const int dx[] = {0, -2, 0, 2}, dz[] = {-2, 0, 2, 0};
    EXPECT_TRUE(Near(r.trackCoordinates[1].x, r.trackCoordinates[0].x + dx[q]) &&
                Near(r.trackCoordinates[1].z, r.trackCoordinates[0].z + dz[q]));
    return {dx[q], dz[q]};
}

std::pair<std::size_t, std::size_t> ExpectCrossingPair(const GameLevelData& r,
                                                       const std::vector<std::size_t>& pair,
                                                       bool upperListedFirst) {
    EXPECT_EQ(pair[1], pair[0] + 1) << "a crossing's pieces are listed together";
    // The upper piece is found by height, not by list order, so the result is right for tables
    // that allow the lower piece first. Equal heights give a gap of 0 and fail below.
    const bool firstHigher = r.trackCoordinates[pair[0]].y > r.trackCoordinates[pair[1]].y;
    if (upperListedFirst) {
        EXPECT_TRUE(firstHigher) << "a crossing lists its upper piece first";
    }
    const std::size_t upper = firstHigher ? pair[0] : pair[1];
    const std::size_t lower = firstHigher ? pair[1] : pair[0];
    const float gap = r.trackCoordinates[upper].y - r.trackCoordinates[lower].y;
    // Allows gaps of one to three units, with 0.1 to spare at both ends.
    EXPECT_TRUE(gap > 0.9f && gap < 3.1f) << "crossing at piece " << upper;
    EXPECT_EQ(r.trackType[lower], "StraightFlat");
    EXPECT_TRUE(r.trackType[upper] == "StraightFlat" || r.trackType[upper] == "Hill1m" ||
                r.trackType[upper] == "Hill2m");
    // The tracks must cross at a right angle: yaws 0 and 90 or 0 and 270 both leave 90, while the
    // parallel 0 and 180 leave 0.
    EXPECT_FLOAT_EQ(std::fmod(std::fabs(r.trackRotations[upper] - r.trackRotations[lower]), 180.0f),
                    90.0f);
    return {upper, lower};
}

void ExpectSceneryOnBoard(const GameLevelData& r) {
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        const engine::Vector3& s = r.natureCoordinates[i];
        EXPECT_EQ(s.y, 0.0f);
        EXPECT_TRUE(s.x >= -6.35f && s.x <= 5.62f && s.z >= -4.63f && s.z <= 6.12f) << "item " << i;
        // Trees are left out, as they may be turned.
        if (levelrules::IsTunnel(r.natureType[i]) || r.natureType[i].rfind("Rock", 0) == 0) {
            EXPECT_EQ(r.natureRotations[i], 0.0f) << "item " << i;
        }
    }
}

int TimesListed(const GameLevelData& r, const std::string& kind, const engine::Vector3& at,
                float yaw) {
    int found = 0;
    for (std::size_t i = 0; i < r.natureType.size(); ++i) {
        // Kind, place and turn must all match, so a tree of another kind on the same spot does not
        // count. The three nature arrays must be equally long.
        found +=
            r.natureType[i] == kind && r.natureCoordinates[i] == at && r.natureRotations[i] == yaw;
    }
    return found;
}

void ExpectRecordOfItsOwn(GameLevelData (*get)(int), int level) {
    GameLevelData first = get(level);
    const GameLevelData second = get(level);
    EXPECT_EQ(first.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(first.natureType, second.natureType);
    EXPECT_EQ(first.lockedTracks, second.lockedTracks);
    // Changes one copy by clearing, appending and overwriting, then fetches again. The third
    // record is held against the second, which was not touched; shared storage would show the
    // changes. The record needs at least one scenery item for the overwrite.
    first.trackCoordinates.clear();
    first.lockedTracks.push_back(1);
    first.natureType[0] = "Rock01";
    const GameLevelData third = get(level);
    EXPECT_EQ(third.trackCoordinates, second.trackCoordinates);
    EXPECT_EQ(third.lockedTracks, second.lockedTracks);
    EXPECT_EQ(third.natureType, second.natureType);
}

}  // namespace loopvard::piratesboard
