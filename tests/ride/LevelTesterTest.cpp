/*
 * These cases lay a ring of five pieces, given as the taps each piece still lacks, and check what
 * the tester says about it. A full test fills solutionList and minSteps, a hint marks a piece with
 * movingToHint, and ShowNextSolution turns the pieces themselves. A case that lays several rings
 * clears the session and runs one frame before each, because the rings share one session. Pieces
 * count from 1, while RING and the taps array start at 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "level/RingFixture.h"
#include "level/TrackMotion.h"
#include "ride/LevelTester.h"

namespace loopvard {
namespace {

using LevelTesterTest = test::RingTest;
using test::RING;
using test::STRAIGHT;

// Every start turn of every piece, with one height and with five: the one
// circuit is found, counted once whatever way the straight lies, at its
// fewest taps.
TEST_F(LevelTesterTest, RingFromEveryStartTurnClosesOnceAtItsFewestTaps) {
    for (bool heights : {false, true}) {
        for (int k = 0; k < 4; ++k) {
            session->ClearPreviousLevel();
            Run(1);
            // Shifting the pattern by k takes each piece through all four turns: k = 1 lays 1, 2,
            // 3, 0, 1.
            const std::array<int, 5> taps{k, (k + 1) % 4, (k + 2) % 4, (k + 3) % 4, k};
            LayRing(taps);
            FullTest(heights);
            SCOPED_TRACE("start turn " + std::to_string(k) + (heights ? ", five heights" : ""));
            EXPECT_EQ(tester->heightsToTest, heights ? 5 : 1);
            EXPECT_EQ(tester->solutionList.size(), 1u);
            EXPECT_EQ(tester->minSteps, FewestTaps(taps));
            EXPECT_TRUE(tester->testSolutionFound);
        }
    }
}

// Pieces 2 and 4 both lack three taps, the most in the ring, so the hint takes the lower number.
// The next move asks only for the first piece that lacks a tap, which is piece 1.
TEST_F(LevelTesterTest, HintMovesTheNeediestLowestPieceAndNextMoveTheLowestNeedingAny) {
    LayRing({1, 3, 0, 3, 0});
    ASSERT_TRUE(tester->GiveHint(true));
    EXPECT_TRUE(Piece(2)->movingToHint);
    EXPECT_FALSE(Piece(4)->movingToHint);
    EXPECT_FLOAT_EQ(Piece(2)->hintTargetRotation, TrackMotion::HintYaw(RING[1].solvedYaw));
    // No frame has run since the hint, so piece 2 still lacks its three taps when the next move is
    // chosen.
    Piece(2)->movingToHint = false;

    tester->GetNextMove();
    EXPECT_TRUE(Piece(1)->showNextMove);
    EXPECT_FALSE(Piece(2)->showNextMove);
}

// No tap is missing, so the search finds its solution but has no move to offer. A false result
// therefore does not mean an unsolvable ring; solutionList tells the two apart.
TEST_F(LevelTesterTest, ClosedLayoutHandsItsFirstPieceOverWithoutAMove) {
    LayRing({0, 0, 0, 0, 0});
    EXPECT_FALSE(tester->GiveHint(true));
    EXPECT_TRUE(Piece(1)->movingToHint);
    EXPECT_EQ(tester->solutionList.size(), 1u);
}

TEST_F(LevelTesterTest, LockedPieceIsTriedOnlyInPlace) {
    struct Case {
        int lockedTaps;
        bool solvable;
    };
    // The free pieces can be solved in both rounds, so the lock alone decides: a tap missing on
    // piece 5 cannot be made up.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        session->ClearPreviousLevel();
        Run(1);
        LayRing({2, 1, 0, 3, c.lockedTaps});
        Piece(5)->trackLocked = true;
        EXPECT_EQ(tester->GiveHint(true), c.solvable);
        EXPECT_EQ(tester->solutionList.empty(), !c.solvable);
        EXPECT_FALSE(Piece(5)->movingToHint);
    }
}

// A +90 degree correction takes three taps; 2.3 down to 0.3 two lifts.
TEST_F(LevelTesterTest, MovesCountTapsAndHeightLevels) {
    struct Case {
        std::array<int, 5> taps;
        float straightHeight;
        int moves;
    };
    // Missing taps count modulo four, so -1 is the same as 3. The last case adds both kinds of
    // move: one tap and three levels from 3.3 down to 0.3 make 4.
    for (const Case& c : {Case{{-1, 0, 0, 0, 0}, 0.3f, 3}, Case{{0, 0, 0, 0, 0}, 2.3f, 2},
                          Case{{1, 0, 0, 0, 0}, 3.3f, 4}}) {
        session->ClearPreviousLevel();
        Run(1);
        LayRing(c.taps, {0.3f, 0.3f, c.straightHeight, 0.3f, 0.3f});
        FullTest(true);
        EXPECT_EQ(tester->minSteps, c.moves) << c.straightHeight;
    }
}

TEST_F(LevelTesterTest, ShowNextSolutionCyclesThroughSolutionsAndTheRecordedLayout) {
    LayRing({1, 2, 1, 0, 3});
    FullTest(false);
    ASSERT_EQ(tester->solutionList.size(), 1u);
    const auto yaws = [this] {
        std::vector<float> out;
        for (engine::GameObject* p : pieces) {
            // Rounding to whole degrees removes float drift, so that whole lists can be compared
            // for equality.
            out.push_back(std::round(Yaw(p)));
        }
        return out;
    };
    const std::vector<float> recorded = yaws();
    tester->ShowNextSolution();
    const std::vector<float> solved = yaws();
    for (std::size_t i = 0; i < RING.size(); ++i) {
        // The straight closes the ring either way round, so its yaw may be 180 degrees off the
        // table.
        if (static_cast<int>(i) + 1 != STRAIGHT) {
            EXPECT_FLOAT_EQ(std::fmod(solved[i] + 360.0f, 360.0f), RING[i].solvedYaw) << i;
        }
    }
    // One solution and the recorded layout make a cycle of two, so the third call shows the
    // solution again.
    tester->ShowNextSolution();
    EXPECT_EQ(yaws(), recorded);
    tester->ShowNextSolution();
    EXPECT_EQ(yaws(), solved);
}

// The step past the cap may hand the piece over; one step earlier it cannot.
TEST_F(LevelTesterTest, HintCapCountsTheStepThatHandsOver) {
    LayRing({1, 2, 1, 0, 3});
    ASSERT_TRUE(tester->GiveHint(true));
    const int needed = tester->stepsMade;
    for (RotateTrack* p : Track()->gameObject()->GetComponentsInChildren<RotateTrack>(true)) {
        p->movingToHint = false;
    }
    // A search may make one step more than its cap: if 100 steps are needed, a cap of 99 succeeds
    // at step 100 and a cap of 98 gives up after 99.
    EXPECT_TRUE(tester->GiveHint(true, false, needed - 1));
    EXPECT_EQ(tester->stepsMade, needed);
    EXPECT_FALSE(tester->GiveHint(true, false, needed - 2));
    EXPECT_EQ(tester->stepsMade, needed - 1);
    EXPECT_FALSE(session->testingLevel);
    EXPECT_FALSE(tester->givingHint);
}

TEST_F(LevelTesterTest, PieceMidTurnCountsAsMoving) {
    LayRing({1, 0, 0, 0, 0});
    EXPECT_FALSE(tester->AnyTrackMoving());
    Piece(1)->Rotate();
    Run(2);
    EXPECT_TRUE(tester->AnyTrackMoving());
    Run(60);
    EXPECT_FALSE(tester->AnyTrackMoving());
}

}  // namespace
}  // namespace loopvard
