/*
 * Checks two separate ways of asking for a rating: the in-app review, prepared in advance and
 * launched later, and the rating menu, which opens the store page and pays coins when the player
 * comes back. The review goes through LoadReviewWindow, a few frames for the service to answer,
 * then ShowReviewWindow, with playReviewInfo holding the prepared review in between. The rating
 * menu depends on application focus events sent after its Rate button. Both report to an analytics
 * log that the tests read back from disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/services/PhoneServices.h"
#include "menus/GameReviewManager.h"
#include "menus/MenuFixture.h"
#include "menus/RatingMenuManager.h"
#include "state/GameSettings.h"

namespace loopvard {
namespace {

using engine::DateTime;

class RatingAndReview : public test::MenuTest {
protected:
    // The manager pointers are asserted here because the test bodies use them without checking.
    void SetUp() override {
        OpenMenus();
        review = FindInRoot<GameReviewManager>("RuntimeScripts");
        rating = FindInRoot<RatingMenuManager>("Canvas");
        ASSERT_NE(review, nullptr);
        ASSERT_NE(rating, nullptr);
        Run(60);  // analytics ready
    }
    // The fixed clock is global to the engine, so it is released after each test, including those
    // that never set it.
    void TearDown() override { engine::Time::ClearNow(); }
    static engine::InAppReview& Service() {
        return engine::PhoneServices::Current()->inAppReview();
    }
    // Casting to a reference throws if another service is installed, so a wrong setup fails the
    // test at once.
    static engine::DesktopInAppReview& Desktop() {
        return dynamic_cast<engine::DesktopInAppReview&>(Service());
    }
    // Counts occurrences of the text in the log, not lines. An unreadable log counts as zero, so
    // an expected count of 0 does not prove that the log exists.
    int AnalyticsCount(const std::string& what) const {
        const auto text = engine::Files::ReadAllText(dir.str() + "/analytics.log");
        int n = 0;
        for (auto at = text ? text->find(what) : std::string::npos; at != std::string::npos;
             at = text->find(what, at + 1)) {
            ++n;
        }
        return n;
    }
    GameReviewManager* review = nullptr;
    RatingMenuManager* rating = nullptr;
};

// A review is prepared when three conditions meet: the level counter is 7, 11 or 15 (5, 6 and 8
// are refused), the last request is 25 hours old and not 23, or never happened, and
// reviewScreenShown is already true.
TEST_F(RatingAndReview, ALevelBuildPreparesTheReviewUnderTheRule) {
    const DateTime now(2025, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
    engine::Time::SetNow(now);
    const struct {
        int counter;
        double hoursAgo;  // < 0: never asked
        bool rated;
        bool prepares;
    } cases[] = {
        {5, 25, true, false}, {6, 25, true, false}, {7, 25, true, true},
        {11, 25, true, true}, {15, 25, true, true}, {8, 25, true, false},
        {7, 23, true, false}, {7, -1, true, true},  {11, 25, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.counter) + " " + std::to_string(c.hoursAgo) + " " +
                     std::to_string(c.rated));
        // A review left over from the previous row would make LoadReviewWindow skip its request,
        // so each row starts with none.
        review->playReviewInfo = nullptr;
        // The service lives through all rows and its counter keeps growing, so each row compares
        // the difference.
        const int requests = Desktop().requests();
        values->playerLevelCounter = c.counter;
        values->reviewScreenShown = c.rated;
        // A default DateTime stands for a player who was never asked, which passes the waiting
        // time rule.
        values->lastTimeReviewRequested = c.hoursAgo < 0 ? DateTime() : now.AddHours(-c.hoursAgo);
        // The review is prepared as a side effect of building the level; the frames after it let
        // the request finish.
        session->ClearPreviousLevel();
        session->BuildLevel();
        Run(3);
        EXPECT_EQ(session->showReviewThisLevel, c.prepares);
        EXPECT_EQ(Desktop().requests() - requests, c.prepares ? 1 : 0);
        EXPECT_EQ(review->playReviewInfo != nullptr, c.prepares);
    }
}

TEST_F(RatingAndReview, APreparedReviewLaunchesOnceAndRecordsTheTime) {
    const DateTime now(2025, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
    engine::Time::SetNow(now);
    review->LoadReviewWindow();
    Run(2);
    ASSERT_NE(review->playReviewInfo, nullptr);
    review->LoadReviewWindow();  // already prepared: nothing more asked
    EXPECT_EQ(Desktop().requests(), 1);
    // The first call uses up the prepared review, so the second finds nothing to launch. Recording
    // the time starts the waiting period for the next request.
    review->ShowReviewWindow();
    review->ShowReviewWindow();
    Run(2);
    EXPECT_EQ(Desktop().launches(), 1);
    EXPECT_EQ(review->playReviewInfo, nullptr);
    EXPECT_GE(values->lastTimeReviewRequested.Ticks(), now.Ticks());
    EXPECT_EQ(AnalyticsCount("InGameReviewLoad"), 1);
    EXPECT_EQ(AnalyticsCount("InGameReviewShow"), 1);
}

TEST_F(RatingAndReview, AFailedRequestPreparesNothing) {
    // The service is replaced before the request, and this one makes the request fail.
    engine::PhoneServices::Current()->SetInAppReview(
        std::make_unique<engine::DesktopInAppReview>(true));
    review->LoadReviewWindow();
    Run(2);
    EXPECT_EQ(review->playReviewInfo, nullptr);
    EXPECT_EQ(AnalyticsCount("LoadReviewError"), 1);
    // Showing without a prepared review must do nothing, so the failed request does not lead to a
    // launch.
    review->ShowReviewWindow();
    Run(2);
    EXPECT_EQ(Desktop().launches(), 0);
}

// Pressing Rate only arms the reward; regaining focus pays it. Two presses open the store page
// twice but still pay once.
TEST_F(RatingAndReview, RateThenComingBackPaysFiveHundredCoinsOnce) {
    const std::string button = "Canvas/GameMenu/RateButtonContainer/RateButton";
    At(button)->gameObject()->SetActive(true);
    Run(1);
    values->playerCoins = 40;
    Press(button);
    EXPECT_FALSE(Active(button));
    EXPECT_TRUE(rating->animateMenu);
    Press("Canvas/RatingMenu/Panel/Rate");
    Press("Canvas/RatingMenu/Panel/Rate");
    EXPECT_TRUE(values->reviewScreenShown);
    EXPECT_EQ(dynamic_cast<engine::LoggedUrlOpener&>(engine::PhoneServices::Current()->urlOpener())
                  .opened(),
              (std::vector<std::string>(2, GameSettings::Current().storeUrl)));
    EXPECT_TRUE(rating->animateMenu);
    // Losing focus must not pay, because at that moment the player is only leaving for the store.
    engine.SendApplicationFocus(false);
    Run(1);
    EXPECT_EQ(values->playerCoins, 40);
    // The return pays 40 + 500 = 540. A second focus event finds the reward already used, and the
    // new balance is saved without a further step.
    engine.SendApplicationFocus(true);
    EXPECT_EQ(values->playerCoins, 540);
    engine.SendApplicationFocus(true);
    EXPECT_EQ(values->playerCoins, 540);
    EXPECT_EQ(SaveSystem::LoadGameData()->playerCoins, 540);
    // The menu closes by itself after a delay: still open 50 frames after the return, closed by
    // frame 70.
    Run(50);
    EXPECT_TRUE(rating->animateMenu);
    Run(20);
    EXPECT_FALSE(rating->animateMenu);
}

TEST_F(RatingAndReview, NoThanksClosesAtOnceAndLeavesTheRatingAlone) {
    rating->OpenRatingMenu();
    EXPECT_TRUE(Active("Canvas/RatingMenu/Background"));
    Press("Canvas/RatingMenu/Panel/NoThanks");
    EXPECT_FALSE(rating->animateMenu);
    EXPECT_FALSE(Active("Canvas/RatingMenu/Background"));
    EXPECT_FALSE(values->reviewScreenShown);
    EXPECT_EQ(AnalyticsCount("RateMenuReviewNoThanks"), 1);
    // A focus event without an earlier Rate press pays nothing.
    engine.SendApplicationFocus(true);
    EXPECT_EQ(values->playerCoins, 0);
}

}  // namespace
}  // namespace loopvard
