// The medium and hard levels of the second world repeat the easy circuits:
// medium m those of easy 49 - 2m, hard h those of easy 50 - 2h.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "LevelRules.h"
#include "PiratesBoard.h"
#include "catalogue/GameLevelsPirates.h"

namespace loopvard {
namespace {

// Easy levels whose circuit is not repeated yet (level 1 has no repeat).
const std::set<int> NOT_REPEATED = {1, 34};

// An easy level and its repeat; difficulty is 2 for medium and 3 for hard.
struct Pair {
    int easy, difficulty, level;
};

// Solves the two formulas for the repeat: easy 47 gives medium 1, easy 48 gives hard 1, easy 2
// gives hard 24. The difference is even on both branches, so the division is exact.
Pair SourceOf(int easy) {
    return easy % 2 ? Pair{easy, 2, (49 - easy) / 2} : Pair{easy, 3, (50 - easy) / 2};
}

GameLevelData Repeating(const Pair& p) {
    return p.difficulty == 2 ? GameLevelsPirates::GetLevelDataPiratesMedium(p.level)
                             : GameLevelsPirates::GetLevelDataPiratesHard(p.level);
}

// Rounds before taking the remainder, so a turn of 359.99 counts as 4 quarters and then as 0, the
// same as no turn.
int Quarters(double turn) {
    return static_cast<int>(std::lround(turn / 90)) % 4;
}

TEST(PiratesRepeatsTest, EachRepeatHasItsEasyLevelsCircuitDepotAndPark) {
    // Stops at 48, because 49 and 50 would map to level 0.
    for (int e = 2; e <= 48; ++e) {
        if (NOT_REPEATED.count(e))
            continue;
        const Pair p = SourceOf(e);
        SCOPED_TRACE(testing::Message()
                     << "easy " << e << ", difficulty " << p.difficulty << " level " << p.level);
        const GameLevelData easy = GameLevelsPirates::GetLevelDataPiratesEasy(e);
        const GameLevelData other = Repeating(p);
        EXPECT_EQ(other.depotCoordinates, easy.depotCoordinates);
        EXPECT_EQ(other.depotRotation, easy.depotRotation);
        ASSERT_FALSE(other.trackRotations.empty());
        EXPECT_EQ(other.trackRotations[0], easy.trackRotations[0]);
        EXPECT_EQ(other.natureType, easy.natureType);
        EXPECT_EQ(other.natureCoordinates, easy.natureCoordinates);
        EXPECT_EQ(other.natureRotations, easy.natureRotations);

        const leveldesign::SearchResult easyProof = levelrules::Prove(easy, false);
        // Of several circuits, the easy level takes the dearest.
        leveldesign::SearchOptions options;
        options.heightMoves = true;
        // The first proof serves only to count circuits; the second search then supplies the
        // pieces, so that both sides are compared on the same circuit.
        options.dearest = levelrules::Prove(other, true).circuits > 1;
        const leveldesign::SearchResult otherProof =
            leveldesign::Search(levelrules::ToText(other), options);
        ASSERT_EQ(easyProof.circuits, 1);
        const auto easySolved = levelrules::SolvedPieces(easy, easyProof);
        const auto otherSolved = levelrules::SolvedPieces(other, otherProof);
        const std::size_t n = std::max(easySolved.size(), otherSolved.size());
        for (std::size_t i = 0; i < n; ++i) {
            // The lists may differ in length, so an index past the end of one counts as off its
            // circuit, and the && keeps onCircuit from being read there. Pieces are matched by
            // index, so the circuit must be listed in the same order in both levels.
            const bool inEasy = i < easySolved.size() && easyProof.onCircuit[i];
            const bool inOther = i < otherSolved.size() && otherProof.onCircuit[i];
            ASSERT_EQ(inEasy, inOther) << "piece " << i;
            if (!inEasy)
                continue;
            const leveldesign::TextPiece& a = easySolved[i];
            const leveldesign::TextPiece& b = otherSolved[i];
            EXPECT_EQ(a.kind, b.kind) << "piece " << i;
            EXPECT_NEAR(a.x, b.x, 0.01) << "piece " << i;
            EXPECT_NEAR(a.z, b.z, 0.01) << "piece " << i;
            EXPECT_NEAR(a.y, b.y, 0.01) << "piece " << i;
            // A straight fits at either of its two solved turns.
            const int modulo = a.kind == "StraightFlat" ? 2 : 4;
            // Modulo 2 makes 0 and 180 equal, as well as 90 and 270; other kinds must agree on the
            // full quarter.
            EXPECT_EQ(Quarters(a.turn) % modulo, Quarters(b.turn) % modulo) << "piece " << i;
        }
    }
}

}  // namespace
}  // namespace loopvard
