/*
 * Turns a stored level into the form the exact search reads, has it solved, and measures the
 * outcome for the level tests. Prove sends ToText's output to the search; its proof then goes,
 * with the same record, to SolvedPieces and DistanceToCircuit. Piece order is kept on the way, so
 * one index means the same piece in the record, the proof and the solved list. A proof taken from
 * another record would break that match.
 */
#include "LevelRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RowScenery.h"

namespace loopvard::levelrules {

leveldesign::TextLevel ToText(const GameLevelData& r) {
    leveldesign::TextLevel level;
    level.depotX = r.depotCoordinates.x;
    level.depotY = r.depotCoordinates.y;
    level.depotZ = r.depotCoordinates.z;
    level.depotTurn = r.depotRotation;
    level.budget = r.movesForThreeStars;
    level.levelType = r.levelType;
    for (std::size_t i = 0; i < r.trackType.size(); ++i) {
        // The kinds set the count, so the coordinate and rotation lists must be at least as long
        // as trackType.
        const engine::Vector3& p = r.trackCoordinates[i];
        level.pieces.push_back({r.trackType[i], p.x, p.y, p.z, r.trackRotations[i]});
    }
    level.locked = r.lockedTracks;
    level.spawn = r.spawnTracks;
    return level;
}

leveldesign::SearchResult Prove(const GameLevelData& r, bool heightMoves) {
    leveldesign::SearchOptions options;
    options.heightMoves = heightMoves;
    options.stationMoves = r.levelType == "CrashCourse";
    return leveldesign::Search(ToText(r), options);
}

int CountKind(const GameLevelData& r, const std::string& kind) {
    int n = 0;
    for (const std::string& k : r.trackType)
        n += k == kind;
    return n;
}

bool IsTunnel(const std::string& kind) {
    return kind.find("Tunnel") != std::string::npos;
}

int CountTunnels(const GameLevelData& r) {
    int n = 0;
    for (const std::string& k : r.natureType)
        n += IsTunnel(k);
    return n;
}

bool SameCell(const engine::Vector3& a, const engine::Vector3& b) {
    // Height is left out on purpose: the two pieces of a crossing differ in y yet share a cell.
    return std::fabs(a.x - b.x) < 0.05f && std::fabs(a.z - b.z) < 0.05f;
}

int CrossingCells(const GameLevelData& r) {
    int n = 0;
    for (std::size_t i = 0; i < r.trackCoordinates.size(); ++i) {
        for (std::size_t j = i + 1; j < r.trackCoordinates.size(); ++j) {
            // Counts pairs rather than cells: two pieces on a cell add 1, but three would add 3.
            n += SameCell(r.trackCoordinates[i], r.trackCoordinates[j]);
        }
    }
    return n;
}

std::vector<leveldesign::TextPiece> SolvedPieces(const GameLevelData& r,
                                                 const leveldesign::SearchResult& proof) {
    return leveldesign::Apply(ToText(r), proof.best).pieces;
}

double DistanceToCircuit(const GameLevelData& r, const leveldesign::SearchResult& proof,
                         std::size_t item) {
    const std::vector<leveldesign::TextPiece> solved = SolvedPieces(r, proof);
    // Remains the result when no piece is on the circuit.
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < solved.size(); ++i) {
        // Extras are skipped, so an item may stand close to one without lowering the distance.
        if (!proof.onCircuit[i])
            continue;
        const leveldesign::TextPiece& p = solved[i];
        best = std::min(best, leveldesign::DistanceToTrack(
                                  p.kind, p.x, p.z, leveldesign::QuartersOf(p.turn),
                                  r.natureCoordinates[item].x, r.natureCoordinates[item].z));
    }
    return best;
}

void ExpectBareRecord(const GameLevelData& r, const std::string& worldType) {
    EXPECT_EQ(r.worldType, worldType);
    EXPECT_TRUE(r.trackCoordinates.empty() && r.trackRotations.empty() && r.trackType.empty());
    EXPECT_TRUE(r.natureType.empty() && r.natureCoordinates.empty() && r.natureRotations.empty());
    EXPECT_TRUE(r.lockedTracks.empty() && r.spawnTracks.empty());
    EXPECT_EQ(r.depotCoordinates, engine::Vector3::zero());
    EXPECT_EQ(r.depotRotation, 0.0f);
    EXPECT_EQ(r.movesForThreeStars, 0);
    EXPECT_EQ(r.levelType, "");
}

}  // namespace loopvard::levelrules
