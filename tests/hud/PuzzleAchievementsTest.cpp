/*
 * Checks how achievement goals are measured, offered, drawn and paid. PuzzleAchievements turns the
 * saved `values` into a progress figure, where 1 means reached, and decides which recurring goals
 * are on offer. CoasterMenuManager::SetupAchievements puts up to three goals into rows, and the
 * AchievementBar of a row draws its goal and pays the claim. The tests share `values` with all of
 * these, so whatever decides the choice of goals has to be set before SetupAchievements fills the
 * rows.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "hud/AchievementBar.h"
#include "hud/AchievementButton.h"
#include "hud/CoasterMenuManager.h"
#include "hud/PuzzleAchievementProgress.h"
#include "hud/PuzzleAchievements.h"
#include "level/LevelSessionFixture.h"
#include "shop/IronSourceManager.h"
#include "state/SaveSystem.h"

namespace loopvard {
namespace {

// Opens a level and then puts the saved values that the goals read back to a new player's. Values
// it leaves alone, such as playerCoins, are noted by a test beforehand and compared as a
// difference.
class PuzzleAchievement : public test::LevelSessionTest {
protected:
    void SetUp() override {
        Open();
        Run(5);
        puzzle = FindInRoot<PuzzleAchievements>("RuntimeScripts");
        progress = FindInRoot<PuzzleAchievementProgress>("RuntimeScripts");
        menus = FindInRoot<CoasterMenuManager>("Canvas");
        ASSERT_NE(puzzle, nullptr);
        ASSERT_NE(progress, nullptr);
        // A new player: one car with two cars a train, one track skin.
        values->unlockedCoasterCars = {"StandardBlue"};
        values->coasterCarCounts = {2};
        values->unlockedTracks = {"WhiteSleeperMetalSupports"};
        values->passedPuzzleAchievements.clear();
        values->passedBuilderAchievements.clear();
        values->progressTo5Levels = 0;
        values->countdownTo5LevelsAchievement = 0;
        values->countdownTolast3PlayTimes = 0;
        values->hintsUsed = 0;
    }
    // Rows 0 to 2, then the message row.
    engine::Transform* Row(int i) {
        return FindRootObject("Canvas")
            ->transform()
            ->Find("LevelCompleteContents/AchievementsContainer")
            ->GetChild(i);
    }

    PuzzleAchievements* puzzle = nullptr;
    PuzzleAchievementProgress* progress = nullptr;
    CoasterMenuManager* menus = nullptr;
};

TEST_F(PuzzleAchievement, ANewPlayersProgress) {
    EXPECT_EQ(puzzle->availableNonRecurringPuzzleAchievements.size(), 13u);
    EXPECT_EQ(puzzle->availableRecurringPuzzleAchievements.size(), 3u);
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(0), 1.0f);
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(10), 0.0f);
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(55), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(70), 0.0f);
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(15), 0.0f);
    // This goal follows a flag in the volatile values, not a saved counter, so it jumps from 0 to
    // 1 with no steps between.
    VolatileGameValues::playerChangedRollerCoasterView = true;
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(15), 1.0f);
    values->hintsUsed = 12;
    // Progress is not capped at 1: 12 hints against a goal of 5 give 2.4. Code that draws it has
    // to limit it itself.
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(40), 2.4f);
    // An unknown id gives zero progress but a null data pointer, so the pointer needs a check
    // before it is used.
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(999), 0.0f);
    EXPECT_EQ(puzzle->GetNonRecurringAchievementDataByID(999), nullptr);
}

TEST_F(PuzzleAchievement, LevelGoalsReadTheStarLists) {
    // A medium level 3 is not level 1 of medium.
    values->seaSideLevelStars = {{2, 3, 3}};
    EXPECT_FLOAT_EQ(progress->PuzzlePassed(0, 2, 1), 0.0f);
    values->piratesBayLevelStars = {{2, 1, 1}};
    // World 0 finds a pass in either list, while world 1 does not see the Pirates Bay entry. A
    // world number without a list, such as 7, gives 0 and no error.
    EXPECT_FLOAT_EQ(progress->PuzzlePassed(0, 2, 1), 1.0f);
    EXPECT_FLOAT_EQ(progress->PuzzlePassed(1, 2, 1), 0.0f);
    EXPECT_FLOAT_EQ(progress->PuzzlePassed(7, 2, 1), 0.0f);
    // Any ten easy levels count for "level 10".
    values->seaSideLevelStars.clear();
    // Levels 30 to 34 are five entries, none of them level 10, and still count as 5 of 10.
    for (int level = 30; level < 35; ++level) {
        values->seaSideLevelStars.push_back({1, level, 1});
    }
    EXPECT_FLOAT_EQ(puzzle->GetNonRecurringAchievementProgress(30), 0.5f);
}

TEST_F(PuzzleAchievement, PlayedThreeTimesTodayReportsAtLeastAThird) {
    const engine::DateTime now = engine::DateTime::Now();
    engine::Time::SetNow(now);
    const engine::DateTime old = now.AddHours(-30);
    struct Case {
        std::array<engine::DateTime, 3> times;
        float progress;
    };
    // A play counts while it is less than a day old, so 23.9 hours is in and 30 hours is out. No
    // recent play still gives 1/3, and two give 2/3, so the third is a floor and not an extra play
    // added on top.
    for (const Case& c : {Case{{old, old, old}, 1.0f / 3.0f},
                          Case{{now.AddHours(-1), now.AddHours(-23.9), old}, 2.0f / 3.0f},
                          Case{{now, now.AddHours(-2), now.AddHours(-3)}, 1.0f}}) {
        values->last3PlayTimes = c.times;
        EXPECT_FLOAT_EQ(puzzle->GetRecurringAchievementProgress(20), c.progress);
    }
    engine::Time::ClearNow();
}

TEST_F(PuzzleAchievement, RecurringGoalsComeAndGoByTheirCounters) {
    EXPECT_EQ(puzzle->GetAvailableRecurringAchievements().size(), 2u) << "no loose coasters here";
    session->gameLevelData.levelType = "LooseCoaster";
    ASSERT_EQ(puzzle->GetAvailableRecurringAchievements().size(), 3u);
    // Two stars of three make 2/3 for the loose coaster goal.
    menus->starsEarned = 2;
    EXPECT_FLOAT_EQ(puzzle->GetRecurringAchievementProgress(0), 2.0f / 3.0f);
    // Claiming goal 10 starts a countdown at 3 and claiming goal 20 one at 5. While its countdown
    // runs a goal is withheld, which leaves only the loose coaster goal on offer until the reset.
    puzzle->RecurringAchievementEarned(10);
    puzzle->RecurringAchievementEarned(20);
    EXPECT_EQ(values->countdownTo5LevelsAchievement, 3);
    EXPECT_EQ(values->countdownTolast3PlayTimes, 5);
    EXPECT_EQ(puzzle->GetAvailableRecurringAchievements().size(), 1u);
    puzzle->ResetRecurringAchievements();
    // The reading of 0.2 is one level out of five.
    EXPECT_FLOAT_EQ(puzzle->GetRecurringAchievementProgress(10), 0.2f);
    EXPECT_EQ(puzzle->GetAvailableRecurringAchievements().size(), 3u);
}

TEST_F(PuzzleAchievement, RowsPutOneOffGoalsAboveRecurringOnes) {
    struct Case {
        const char* levelType;
        bool everyOneOffClaimed;
        int countdowns;
        // Only the first `rows` entries are compared, so the third number of the last case is
        // filler.
        std::array<int, 3> shown;
        int rows;
    };
    // One-off and recurring goals can have the same id, so the displayed list adds this threshold
    // to recurring ones: one-off goal 10 appears as 10, recurring goal 10 as RECURRING + 10.
    const int RECURRING = CoasterMenuManager::RECURRING_ACHIEVEMENT_THRESHOLD;
    const Case cases[] = {
        {"", false, 0, {10, RECURRING + 10, RECURRING + 20}, 3},
        {"LooseCoaster", false, 0, {RECURRING, RECURRING + 10, RECURRING + 20}, 3},
        // Nothing to show: the counters are reset once and two rows come back.
        {"", true, 5, {RECURRING + 10, RECURRING + 20, RECURRING + 20}, 2},
    };
    // With two recurring goals on offer, one row is left and goes to the next one-off goal, 10. On
    // a loose coaster level three recurring goals take all the rows, and goal 10 gets none
    // although it is unclaimed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelType << " " << c.everyOneOffClaimed);
        session->gameLevelData.levelType = c.levelType;
        values->passedPuzzleAchievements = {0};
        if (c.everyOneOffClaimed) {
            for (const auto& data : puzzle->availableNonRecurringPuzzleAchievements) {
                values->passedPuzzleAchievements.push_back(data.achievementUniqueID);
            }
        }
        // A countdown of 5 on both withholds the two recurring goals, so in the last case there is
        // nothing left to list at first.
        values->countdownTo5LevelsAchievement = c.countdowns;
        values->countdownTolast3PlayTimes = c.countdowns;
        values->progressTo5Levels = 0;
        menus->SetupAchievements();
        int rows = 0;
        for (int i = 0; i < 3; ++i) {
            rows += Row(i)->gameObject()->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(rows, c.rows);
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(menus->achievementsBeingDisplayed[static_cast<std::size_t>(i)], c.shown[i]);
        }
        EXPECT_FALSE(Row(3)->gameObject()->activeSelf()) << "the message row";
    }
}

TEST_F(PuzzleAchievement, ABarDrawsItsProgressAndItsLook) {
    auto* bar = Row(0)->gameObject()->GetComponent<AchievementBar>();
    Row(0)->gameObject()->SetActive(true);
    const AchievementData& data = *puzzle->GetNonRecurringAchievementDataByID(40);
    auto* fill = engine::AsRect(Row(0)->Find("Background/Bar"));
    struct Case {
        float progress;
        bool fillShown;
        float width;
        bool claimLook;
    };
    // Zero progress hides the fill entirely. The width at 0.01 fits a line from 128 to 600, as 128
    // + 0.01 * 472 = 132.72, and progress of 1.7 stops at the full 600.
    for (const Case c : {Case{0.0f, false, 0, false}, Case{0.01f, true, 132.72f, false},
                         Case{1.7f, true, 600, true}}) {
        SCOPED_TRACE(c.progress);
        bar->UpdateBarUI(data, c.progress, true, false);
        // The width is read only after 90 frames, so that the bar has time to settle.
        Run(90);
        EXPECT_EQ(fill->gameObject()->activeSelf(), c.fillShown);
        if (c.fillShown) {
            EXPECT_NEAR(fill->sizeDelta().x, c.width, 0.01f);
        }
        // The ad icon marks a goal that is not yet reached and needs a video. Its absence is the
        // look of a goal ready to claim.
        EXPECT_EQ(!Row(0)->Find("Button/AdIcon")->gameObject()->activeSelf(), c.claimLook);
    }
}

TEST_F(PuzzleAchievement, AClaimRecordsPaysAndSavesByItsType) {
    menus->SetupAchievements();
    auto* bar = Row(0)->gameObject()->GetComponent<AchievementBar>();
    ASSERT_EQ(bar->uniqueAchievementID, 0);
    const int coins = values->playerCoins;
    values->countdownTo5LevelsAchievement = 1;
    // One claim records the id, adds 50 coins and lowers both countdowns by one, from 1 to 0 and
    // from 0 to -1.
    bar->RewardPlayer();
    EXPECT_EQ(values->passedPuzzleAchievements, std::vector<int>{0});
    EXPECT_EQ(values->playerCoins, coins + 50);
    EXPECT_EQ(values->countdownTo5LevelsAchievement, 0);
    EXPECT_EQ(values->countdownTolast3PlayTimes, -1) << "no lower bound";
    // The whole state was saved: a fresh load reads the claim back.
    const auto loaded = SaveSystem::LoadGameData();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->passedPuzzleAchievements, std::optional(std::vector<int>{0}));
    EXPECT_EQ(loaded->playerCoins, coins + 50);

    // A recurring claim resets its counter; a star reward goes to the builder's world.
    AchievementData stars{"Test", "Stars", 4, "PuzzleRecurring", 10};
    values->progressTo5Levels = 5;
    // Handing data straight to the bar replaces the goal it held, so the next RewardPlayer pays
    // this one whatever the row was set up with.
    bar->UpdateBarUI(stars, 1.0f, true, true);
    const int builderStars = values->creatorsPlaceTotalStars;
    bar->RewardPlayer();
    EXPECT_EQ(values->progressTo5Levels, 0);
    // The claimed goal's own countdown ends at 3, so the lowering that each claim brings does not
    // cut into it.
    EXPECT_EQ(values->countdownTo5LevelsAchievement, 3);
    EXPECT_EQ(values->creatorsPlaceTotalStars, builderStars + 4);
    // A builder claim is recorded in its own list.
    bar->UpdateBarUI({"Ride", "Stars", 2, "Builder", 7}, 1.0f, true, true);
    bar->RewardPlayer();
    EXPECT_EQ(values->passedBuilderAchievements, std::vector<int>{7});
    // The total is 4 stars from the recurring claim and 2 from this one.
    EXPECT_EQ(values->creatorsPlaceTotalStars, builderStars + 6);
    // The claimed row fades out and comes back with the next goal.
    Run(100);
    // Goal 0 has been claimed, so the refilled row cannot offer it again.
    EXPECT_NE(menus->achievementsBeingDisplayed[0], 0);
}

TEST_F(PuzzleAchievement, AClaimOnCountersAtTheirEndsStopsThere) {
    menus->SetupAchievements();
    auto* bar = Row(0)->gameObject()->GetComponent<AchievementBar>();
    // Ten below the maximum, the reward of 50 would overflow an int, and lowering a countdown
    // already at the minimum would as well. Both have to stop at the limit, since signed overflow
    // is undefined in C++.
    values->playerCoins = std::numeric_limits<int>::max() - 10;
    values->countdownTo5LevelsAchievement = std::numeric_limits<int>::min();
    bar->RewardPlayer();
    EXPECT_EQ(values->playerCoins, std::numeric_limits<int>::max());
    EXPECT_EQ(values->countdownTo5LevelsAchievement, std::numeric_limits<int>::min());
}

// `paid` is the number of coins expected once the video has had time to run.
struct VideoCase {
    bool videosUnavailable;
    int paid;
};

class PuzzleAchievementVideo : public PuzzleAchievement,
                               public testing::WithParamInterface<VideoCase> {};

TEST_P(PuzzleAchievementVideo, AVideoClaimPaysOnlyItsPressedRow) {
    engine::PhoneServices::Current()->SetRewardedVideo(
        std::make_unique<engine::TimedRewardedVideo>(GetParam().videosUnavailable));
    // The video service is replaced before this component is created, and one frame runs before
    // anything is pressed.
    engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
    Run(1);
    menus->SetupAchievements();
    // Row 1 is "Build 5 roller coasters" at 0/5: it asks for a video.
    auto* bar = Row(1)->gameObject()->GetComponent<AchievementBar>();
    ASSERT_EQ(bar->uniqueAchievementID, 10);
    ASSERT_TRUE(Row(1)->Find("Button/AdIcon")->gameObject()->activeSelf());
    const int coins = values->playerCoins;
    Row(1)
        ->Find("Button")
        ->gameObject()
        ->GetComponent<AchievementButton>()
        ->AchievementButtonPressed();
    // The press alone pays nothing; the coins may come only after the video has ended.
    EXPECT_EQ(values->playerCoins, coins);
    Run(150);
    EXPECT_EQ(values->playerCoins, coins + GetParam().paid);
    // The paid claim adds nothing to this list itself, so an entry here would mean that some other
    // row had been claimed too.
    EXPECT_TRUE(values->passedPuzzleAchievements.empty()) << "row 0 stays unclaimed";
    EXPECT_EQ(values->adsWatched, GetParam().paid > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PuzzleAchievementVideo,
                         testing::Values(VideoCase{false, 150}, VideoCase{true, 0}));

}  // namespace
}  // namespace loopvard
