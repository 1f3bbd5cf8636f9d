/*
 * Runs the level session frame by frame and checks how it handles requests, launches, undo, taps
 * and height swipes. Most tests open a level, lay a station and pieces, write session fields
 * directly to reach a state, and then run frames. Requests wait in fields until the loop serves
 * them, so a test must run a frame before it looks for an effect. A turn or height move lasts
 * several frames, which is why 30 or 40 are run before an angle or height is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/BuildManager.h"
#include "level/LevelSessionFixture.h"
#include "ride/VehicleMovement.h"

namespace loopvard {
namespace {

using test::LevelSessionTest;

// The parent of the placed trains, looked up anew at each call because reopening a level can
// replace the scene.
engine::Transform* Cars() {
    return FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
}

// Every request raised at once is served one per frame, in the loop's order.
TEST_F(LevelSessionTest, ServesOneRequestPerFrameInOrder) {
    Open();
    LayThreePieces();
    session->trackComplete = 1;
    session->piecesOfTrack = 20;
    // Far beyond the launch interval of 20 pieces times 0.2 s = 4 s, so a train is due at once.
    session->trainTimer = 1000.0f;
    session->trainsOnTrack = 1;  // one more train may leave
    session->pressedTrackPiece = first;
    session->checkTrackNextFrame = true;
    session->buildLevel = true;
    session->oneMoreUndo = true;
    std::vector<std::string> served;
    // Five requests and six frames: the last frame shows that nothing is served twice.
    for (int frame = 0; frame < 6; ++frame) {
        // The state is copied before the frame. A request counts as served when its field was set
        // before the frame and is clear after it.
        const int trains = session->trainsOnTrack;
        const bool pressed = static_cast<bool>(session->pressedTrackPiece);
        const bool check = session->checkTrackNextFrame;
        const bool build = session->buildLevel;
        const bool undo = session->oneMoreUndo;
        Run(1);
        std::vector<std::string> now;
        // Trains off a closed circuit crash and leave; only launches count here.
        if (session->trainsOnTrack > trains)
            now.push_back("launch");
        if (pressed && !session->pressedTrackPiece)
            now.push_back("tap");
        if (check && !session->checkTrackNextFrame)
            now.push_back("check");
        if (build && !session->buildLevel)
            now.push_back("build");
        if (undo && !session->oneMoreUndo)
            now.push_back("undo");
        // Two requests served in one frame would pass a check of the order alone, so the count is
        // checked too.
        ASSERT_LE(now.size(), 1u) << "frame " << frame;
        served.push_back(now.empty() ? "-" : now[0]);
    }
    EXPECT_EQ(served, (std::vector<std::string>{"launch", "tap", "check", "build", "undo", "-"}));
}

TEST_F(LevelSessionTest, AfterCompletionATapIsDroppedAndASwipeChangesNothing) {
    // The second difficulty allows height swipes, so completion is the only thing left to block
    // the one below.
    Open(2);
    LayThreePieces();
    session->trackComplete = 1;
    // Two trains are the limit here, so a launch does not take the frame ahead of the tap.
    session->trainsOnTrack = 2;
    session->pressedTrackPiece = first;
    session->ChangeTrackHeight(first, true);
    Run(40);
    EXPECT_FALSE(session->pressedTrackPiece);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    EXPECT_NEAR(first->transform()->position().y, 0.3f, 1e-4f);
    EXPECT_EQ(session->numberOfMoves, 0);
}

TEST_F(LevelSessionTest, TwoTrainsLeaveThePieceCountTimesAFifthOfASecondApart) {
    Open();
    LayThreePieces();
    session->trackComplete = 1;
    session->piecesOfTrack = 20;
    session->trainTimer = 1000.0f;
    std::vector<int> launchFrames;
    // Launches would fall at frames 0, 240 and 480, so 600 frames leave room for a third. Finding
    // exactly two also proves the limit on trains.
    for (int frame = 0; frame < 600; ++frame) {
        const float timer = session->trainTimer;
        Run(1);
        // The timer grows from frame to frame and starts again at a launch, so a drop marks one.
        if (session->trainTimer < timer) {
            launchFrames.push_back(frame);
        }
    }
    ASSERT_EQ(launchFrames.size(), 2u);
    EXPECT_EQ(launchFrames[0], 0);
    // 20 pieces times 0.2 s is 4 s, or 240 frames. One frame either way is allowed for rounding in
    // the summed frame times.
    EXPECT_NEAR(launchFrames[1] - launchFrames[0], 240, 1);
}

TEST_F(LevelSessionTest, LooseCoastersStandStillUnderAMenuAndTheThirdLossFails) {
    Open();
    LayThreePieces();
    session->gameLevelData.levelType = "LooseCoaster";
    session->trainTimer = 1000.0f;
    Run(1);
    EXPECT_EQ(session->coastersLaunched, 1);
    session->menuStoppingPlaytime = true;
    const float held = session->trainTimer;
    // 700 frames are 11.7 s, longer than the 10 s between loose coasters, so a timer that ran on
    // under the menu would launch one.
    Run(700);
    EXPECT_EQ(session->coastersLaunched, 1);
    EXPECT_FLOAT_EQ(session->trainTimer, held);
    session->menuStoppingPlaytime = false;
    // The wait goes on from the held timer value: 600 frames make 10 s, and one more allows for
    // rounding.
    Run(601);
    EXPECT_EQ(session->coastersLaunched, 2);
    for (int lost = 0; lost < 3; ++lost) {
        session->LostCoaster();
    }
    EXPECT_EQ(session->trackComplete, 2);
    // Only two coasters were launched, so a count above two is no tally of trains. It stays high
    // in the failed level, and no third coaster leaves in the next 700 frames.
    EXPECT_GT(session->trainsOnTrack, 2);
    Run(700);
    EXPECT_EQ(session->coastersLaunched, 2);
}

TEST_F(LevelSessionTest, LostCoasterCountsOnlyInLooseCoasterLevels) {
    Open();
    session->LostCoaster();
    // The level is not of the loose coaster type, so the stock of three stays whole and the level
    // is not failed.
    EXPECT_EQ(session->numberOfCoasters, 3);
    EXPECT_EQ(session->trackComplete, 0);
}

// Undo right after a hint locked a piece drops that piece's entries and
// undoes the newest move of another piece in the next frame.
TEST_F(LevelSessionTest, UndoSkipsAHintLockedPiece) {
    Open();
    LayThreePieces();
    first->GetComponent<RotateTrack>()->Rotate();
    // A turn has to finish before the next one starts, so that each call adds its own history
    // entry.
    Run(30);
    for (int i = 0; i < 2; ++i) {
        second->GetComponent<RotateTrack>()->Rotate();
        Run(30);
    }
    ASSERT_EQ(session->historyStack.size(), 3u);
    EXPECT_EQ(session->numberOfMoves, 3);
    second->GetComponent<RotateTrack>()->trackLocked = true;
    session->UndoButtonPress();
    // The two newest entries belong to the locked second piece and go at once. The first piece's
    // entry stays for the next frame, which `oneMoreUndo` asks for.
    EXPECT_EQ(session->historyStack.size(), 1u);
    EXPECT_TRUE(session->oneMoreUndo);
    Run(1);
    EXPECT_TRUE(session->historyStack.empty());
    Run(30);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    // The locked piece keeps both of its quarter turns; dropping its entries does not turn it
    // back.
    EXPECT_NEAR(Yaw(second), 180.0f, 1e-3f);
    // Undo lowers the move count.
    EXPECT_EQ(session->numberOfMoves, 2);
}

TEST_F(LevelSessionTest, UndoWhileThePieceStillTurnsKeepsTheHistory) {
    Open();
    LayThreePieces();
    first->GetComponent<RotateTrack>()->Rotate();
    // Five frames leave the piece in mid-turn. The press must then leave the entry in place, or
    // the move could no longer be undone once the turn ends.
    Run(5);
    session->UndoButtonPress();
    EXPECT_EQ(session->historyStack.size(), 1u);
    Run(30);
    session->UndoButtonPress();
    EXPECT_TRUE(session->historyStack.empty());
    Run(30);
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    session->UndoButtonPress();  // nothing left: only the click
    EXPECT_TRUE(session->historyStack.empty());
}

TEST_F(LevelSessionTest, UndoDropsAnEntryOfAnUnknownMoveType) {
    Open();
    LayThreePieces();
    session->historyStack.push({1, 7});
    session->UndoButtonPress();
    // The entry has to go although nothing is undone, since left on top of the stack it would
    // block every older move beneath it.
    EXPECT_TRUE(session->historyStack.empty());
    EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
}

// One tap and its expected outcome. The two flags say which of the station and the first piece may
// have turned afterwards.
struct TapCase {
    const char* name;
    const char* levelType;
    bool rotateOnTouch;
    int tapped;  // 0 station, 1 first piece, 2 a support of the first piece
    bool stationTurns;
    bool firstTurns;
};

TEST_F(LevelSessionTest, TappedPiecesTurnByTheirPlace) {
    const TapCase cases[] = {
        {"station in an ordinary level", "", true, 0, false, false},
        {"station in a crash course", "CrashCourse", true, 0, true, false},
        {"a piece", "", true, 1, false, true},
        {"a support turns its piece", "", true, 2, false, true},
        {"height mode", "", false, 1, false, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopened for each case, because a turn from the case before would shift the expected
        // angles.
        Open();
        LayThreePieces();
        session->gameLevelData.levelType = c.levelType;
        session->rotateTracksOnTouch = c.rotateOnTouch;
        engine::GameObject* tapped = c.tapped == 0 ? station : first;
        if (c.tapped == 2) {
            tapped = FindChildNamed(first->transform(), "StraightBottomSupports1")->gameObject();
        }
        session->pressedTrackPiece = tapped;
        Run(30);
        // The request is cleared even where nothing turns, so a refused tap does not stay waiting.
        EXPECT_FALSE(session->pressedTrackPiece);
        // A tap takes 90 degrees off the yaw: the station goes from 90 to 0, the first piece from
        // 0 to 270.
        EXPECT_NEAR(Yaw(station), c.stationTurns ? 0.0f : 90.0f, 1e-3f);
        EXPECT_NEAR(Yaw(first), c.firstTurns ? 270.0f : 0.0f, 1e-3f);
    }
}

// A tap on a piece or on one of its supports reaches the builder as the piece:
// with the tunnel tool a tunnel covers it, and the piece stays unturned.
TEST_F(LevelSessionTest, BuilderTapsGoToTheBuilderAsThePiece) {
    for (const bool onSupport : {false, true}) {
        SCOPED_TRACE(onSupport);
        Open();
        LayThreePieces();
        session->gameLevelData.levelType = "Builder";
        BuildManager* builder = session->GetBuildManager();
        builder->builderState = "PlacingNature";
        engine::GameObject* tapped = first;
        if (onSupport) {
            tapped = FindChildNamed(first->transform(), "StraightBottomSupports1")->gameObject();
        }
        session->pressedTrackPiece = tapped;
        Run(1);
        // The position is the piece's own, also when the tap landed on its support.
        EXPECT_TRUE(builder->IsTunnelPlacedHere(-2, 0));
        ASSERT_FALSE(builder->playerHistoryList.empty());
        EXPECT_EQ(builder->playerHistoryList.back().moveType, "AddTunnel");
        EXPECT_NEAR(Yaw(first), 0.0f, 1e-3f);
    }
}

TEST_F(LevelSessionTest, HeightSwipesMoveOnlyFromTheSecondDifficulty) {
    for (int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        Open(difficulty);
        LayThreePieces();
        session->ChangeTrackHeight(first, true);
        // The station is swiped as well, to show that it neither moves nor adds to the move count.
        session->ChangeTrackHeight(station, true);
        Run(40);
        // One swipe up is one unit, from 0.3 to 1.3.
        EXPECT_NEAR(first->transform()->position().y, difficulty == 2 ? 1.3f : 0.3f, 1e-4f);
        EXPECT_NEAR(station->transform()->position().y, 0.3f, 1e-4f);
        EXPECT_EQ(session->numberOfMoves, difficulty == 2 ? 1 : 0);
        session->trackComplete = 1;
        // At the second difficulty this swipe would raise the count to 2 if completion did not
        // block it.
        session->ChangeTrackHeight(first, true);
        Run(40);
        EXPECT_EQ(session->numberOfMoves, difficulty == 2 ? 1 : 0);
    }
}

TEST_F(LevelSessionTest, TrainsTakeTheChosenCarAndItsCount) {
    Open();
    values->lastCarUsed = "TrainDedizIr";
    // The two lists run in parallel: the chosen car is at index 1 in the names, which gives skin 1
    // and, from the counts, 4 cars.
    values->unlockedCoasterCars = {"StandardBlue", "TrainDedizIr"};
    values->coasterCarCounts = {2, 4};
    session->PlaceNewTrain(true, 0, 0, "Standard");
    session->PlaceNewTrain(true, 1, 3, "CrashCourse");
    std::vector<VehicleMovement*> trains;
    for (engine::Transform* car : Cars()->children()) {
        trains.push_back(car->gameObject()->GetComponentInChildren<VehicleMovement>(true));
    }
    ASSERT_EQ(trains.size(), 2u);
    ASSERT_NE(trains[0], nullptr);
    EXPECT_EQ(trains[0]->numberCars, 4);
    EXPECT_EQ(trains[0]->carSkin, 1);
    EXPECT_TRUE(trains[0]->turnOnCamera);
    // A crash course train has a single car, whatever count is stored for the chosen one. It also
    // starts on the piece index passed in, here 3.
    EXPECT_EQ(trains[1]->numberCars, 1);
    EXPECT_EQ(trains[1]->trackIndexToSpawnOn, 3);
    EXPECT_FALSE(trains[1]->turnOnCamera);
}

TEST_F(LevelSessionTest, PassBySoundRestsThreeAndAQuarterToFourAndAQuarterSeconds) {
    Open();
    session->PlayCoasterSound();
    EXPECT_TRUE(session->coasterSoundTimeout);
    // The rest varies between 3.25 and 4.25 s, so the test looks just before the earliest end, at
    // 194 / 60 = 3.23 s, and just after the latest, at 258 / 60 = 4.3 s.
    Run(194);  // 3.23 s
    EXPECT_TRUE(session->coasterSoundTimeout);
    Run(64);  // 4.3 s
    EXPECT_FALSE(session->coasterSoundTimeout);
}

TEST_F(LevelSessionTest, HintButtonAnimatesOnceTheBudgetIsReached) {
    Open();
    session->gameLevelData.movesForThreeStars = 10;
    EXPECT_FALSE(session->ShouldHintButtonBeAnimated(9));
    // The budget itself already counts as reached, so the change comes between 9 and 10 moves.
    EXPECT_TRUE(session->ShouldHintButtonBeAnimated(10));
    // A budget of zero means the level has none. Without that case, any move count would reach it
    // and the button would animate from the start.
    session->gameLevelData.movesForThreeStars = 0;
    EXPECT_FALSE(session->ShouldHintButtonBeAnimated(50));
}

}  // namespace
}  // namespace loopvard
