/*
 * Drives a live level session through star saving, star totals, ticket progress and the ways out
 * of a level. Tests write the session's and the saved values' fields directly, call one session
 * method and then step frames with Run. The level number changes as soon as LoadNextLevel is
 * called, while the old pieces stand until the frame loop clears them and builds the new level. So
 * a test has to run past that reload before it looks at pieces, at trackComplete or at the
 * analytics log.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "catalogue/GameLevels.h"
#include "engine/core/Files.h"
#include "level/LevelSessionFixture.h"
#include "menus/GameReviewManager.h"
#include "state/GameConstants.h"

namespace loopvard {
namespace {

using test::LevelSessionTest;

// A log that can't be read counts as zero, because the search then starts at npos and the loop is
// never entered. Each search resumes one character after the last hit.
int CountInAnalytics(const std::string& dir, const std::string& what) {
    const auto text = engine::Files::ReadAllText(dir + "/analytics.log");
    int n = 0;
    for (std::size_t at = text ? text->find(what) : std::string::npos; at != std::string::npos;
         at = text->find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The three results 2, 3 and 1 must leave one entry, not three, and it keeps the best: {1, 5, 3}
// is difficulty, level, stars. The level counts as beaten before only from the second result on.
TEST_F(LevelSessionTest, StarListIsSavedWithTheBestStars) {
    Open(1, 5);
    session->UpdateStarList(2);
    EXPECT_FALSE(session->levelBeatenPreviously);
    session->UpdateStarList(3);
    session->UpdateStarList(1);
    EXPECT_TRUE(session->levelBeatenPreviously);
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved);
    ASSERT_EQ(values->seaSideLevelStars.size(), 1u);
    EXPECT_EQ(values->seaSideLevelStars[0], (StarEntry{1, 5, 3}));
    ASSERT_TRUE(saved->seaSideLevelStars);
    ASSERT_EQ(saved->seaSideLevelStars->size(), 1u);
    EXPECT_EQ((*saved->seaSideLevelStars)[0].cells, (std::vector<std::int32_t>{1, 5, 3}));
}

// The stars passed in stand for the level in hand and replace its saved ones: with level 2 in
// hand, 3 + 3 = 6, not 3 + 2. Level 3 has no entry, so its 3 come on top of 5 and make 8. With
// another world in hand the argument is left out and the saved 5 remain.
TEST_F(LevelSessionTest, StarsOfAWorldCountTheLevelInHand) {
    Open(1, 2);
    values->seaSideLevelStars = {{1, 1, 3}, {1, 2, 2}};
    EXPECT_EQ(session->EarnedStarsInWorld(1, 3), 6);
    session->currentLevelNumber = 3;
    EXPECT_EQ(session->EarnedStarsInWorld(1, 3), 8);
    session->currentWorldNumber = 2;
    EXPECT_EQ(session->EarnedStarsInWorld(1, 3), 5);
    EXPECT_EQ(session->GetPlayerTotalStarsGameManager(0), 5);
}

TEST_F(LevelSessionTest, StarTotalsOfEditedEntriesStopAtTheIntRange) {
    Open(1, 2);
    const int most = std::numeric_limits<int>::max();
    values->seaSideLevelStars = {{1, 1, most}, {1, 3, most}};
    values->piratesBayLevelStars = {{1, 1, most}};
    values->creatorsPlaceTotalStars = most;
    EXPECT_EQ(session->EarnedStarsInWorld(1, 3), most);
    EXPECT_EQ(session->EarnedStarsInWorld(3, 3), most);
    EXPECT_EQ(session->GetPlayerTotalStarsGameManager(3), most);
    // Two entries of -2147483647 sum to less than an int can hold, so the total has to stop at the
    // minimum and not wrap round to a positive number.
    values->seaSideLevelStars = {{1, 1, -most}, {1, 3, -most}};
    EXPECT_EQ(session->EarnedStarsInWorld(1, 0), std::numeric_limits<int>::min());
}

TEST_F(LevelSessionTest, TicketProgressIsOneWithAllTicketsEarned) {
    Open();
    values->seaSideLevelStars = {{1, 1, 3}};
    values->totalTicketsEarned = 4;
    EXPECT_FLOAT_EQ(session->GetPercentProgressToNextTicket(0), 1.0f);
    values->totalTicketsEarned = 0;
    // The thresholds are set here so that the fraction is known: with no ticket earned, 3 stars of
    // the first 75 give 0.04.
    GameConstants::starsToUnlockTickets = {75, 250, 800, 1600};
    EXPECT_FLOAT_EQ(session->GetPercentProgressToNextTicket(0), 3.0f / 75.0f);
}

// One way out of a level and where it must lead. Every action other than "Higher" is handed to
// LoadNextLevel as it stands. The hardest difficulty has none above it, so "Higher" from 3 keeps
// both the difficulty and the level.
struct FlowCase {
    const char* name;
    int difficulty;
    int level;
    const char* action;  // "Next", "Retry" or "Higher"
    int expectDifficulty;
    int expectLevel;
};

TEST_F(LevelSessionTest, NextRetryAndHigherDifficultyReloadInTheScene) {
    const FlowCase cases[] = {
        {"next", 1, 4, "Next", 1, 5},
        {"retry", 1, 4, "Retry", 1, 4},
        {"higher from easy", 1, 4, "Higher", 2, 1},
        {"higher from hard", 3, 7, "Higher", 3, 7},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.difficulty, c.level);
        session->currentDifficultyLevel = c.difficulty;
        session->currentLevelNumber = c.level;
        LayThreePieces();
        if (std::string(c.action) == "Higher") {
            session->PlayHigherDifficulty();
        } else {
            session->LoadNextLevel(3, c.action);
        }
        EXPECT_EQ(session->currentDifficultyLevel, c.expectDifficulty);
        EXPECT_EQ(session->currentLevelNumber, c.expectLevel);
        // Set after the request has returned, so the 0 expected below can only come from the
        // reload itself.
        session->trackComplete = 1;
        // The handle turns false once its object is gone, which lets the test ask about the old
        // piece after the new level has been built.
        const engine::Handle<engine::GameObject> oldPiece = first;
        Run(40);  // under the cover: the old level still stands
        ASSERT_TRUE(oldPiece);
        EXPECT_FALSE(oldPiece->destroyPending());
        Run(8);  // 0.75 s: cleared, then built again by the loop
        EXPECT_FALSE(session->buildLevel);
        EXPECT_FALSE(oldPiece);
        EXPECT_EQ(session->trackComplete, 0);
    }
}

// The second "Next" comes ten frames into the reload and has to be ignored, or a double tap would
// skip level 5 unplayed.
TEST_F(LevelSessionTest, ASecondNextDuringTheReloadPassesNoFurtherLevel) {
    Open(1, 4);
    LayThreePieces();
    session->trackComplete = 1;
    session->LoadNextLevel(3, "Next");
    Run(10);
    session->LoadNextLevel(3, "Next");
    EXPECT_EQ(session->currentLevelNumber, 5);
    Run(50);
    EXPECT_FALSE(session->levelLoadUnderWay);
    EXPECT_EQ(session->currentLevelNumber, 5);
    // Once the level stands, the next "Next" passes it.
    session->LoadNextLevel(3, "Next");
    EXPECT_EQ(session->currentLevelNumber, 6);
}

// Level 72 is the last, so the number first runs on to 73 and is settled only during the reload:
// to level 1 of medium if that is unlocked, otherwise back to level 1 of easy.
TEST_F(LevelSessionTest, NextPastTheLastLevelGoesOnByTheUnlockedDifficulties) {
    if (GameLevels::GetLevelData(1, 1, 72).trackCoordinates.empty()) {
        GTEST_SKIP() << "the Seaside Park easy levels have not landed in content/levels";
    }
    for (bool mediumUnlocked : {false, true}) {
        SCOPED_TRACE(mediumUnlocked);
        Open(1, 72);
        values->mediumLevelsUnlockedArray[0] = mediumUnlocked;
        session->trackComplete = 1;
        session->LoadNextLevel(3, "Next");
        EXPECT_EQ(session->currentLevelNumber, 73);
        Run(60);
        EXPECT_EQ(session->currentDifficultyLevel, mediumUnlocked ? 2 : 1);
        EXPECT_EQ(session->currentLevelNumber, 1);
    }
}

// The log grows over the whole test, so the zero after the lost level is what makes the later
// count of one belong to the passed level.
TEST_F(LevelSessionTest, OnlyAPassedLevelReportsAPassWhenLeft) {
    Open();
    session->trackComplete = 2;  // a lost loose-coaster level
    session->LoadNextLevel(0, "Retry");
    Run(60);
    EXPECT_EQ(CountInAnalytics(dir.str(), "endLevel"), 0);
    session->trackComplete = 1;
    session->LoadNextLevel(2, "Retry");
    Run(60);
    EXPECT_EQ(CountInAnalytics(dir.str(), "endLevel"), 1);
}

TEST_F(LevelSessionTest, APreparedReviewIsShownWhenTheLevelIsLeft) {
    Open();
    auto* review = FindInRoot<GameReviewManager>("RuntimeScripts");
    ASSERT_NE(review, nullptr);
    session->showReviewThisLevel = true;
    review->LoadReviewWindow();
    Run(2);  // the platform prepares the flow a frame later
    // No frame is run after this call, so the prepared review has to be shown within it.
    session->LoadNextLevel(3, "Next");
    EXPECT_EQ(review->reviewWindowsShown, 1);
}

}  // namespace
}  // namespace loopvard
