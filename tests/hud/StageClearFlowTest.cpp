/*
 * Plays the end of a level through the real menus, from the closed circuit to the collected coins.
 * A test starts it by setting session->trackComplete, 1 for a closed circuit and 2 for a lost one.
 * The partial menu then slides in, animateStars covers the handing out of stars, a collect button
 * pays, and animateBackgroundFull covers the last part, after which the ticket check has run.
 * Tests step frames until a flag in `menus` changes, so they have to wait for these phases in this
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "hud/StageClearButton.h"
#include "level/LevelSessionFixture.h"
#include "menus/MessageMenuManager.h"
#include "shop/IronSourceManager.h"

namespace loopvard {
namespace {

// A level session whose circuit the test closes (or loses) by hand; trains
// are held back so that nothing launches.
class StageClearFlow : public test::LevelSessionTest {
protected:
    // The stars' clips and the coin bursts play as in the app.
    StageClearFlow() {
        // Without this system the star clips would not advance, and the landings they report would
        // never be counted in starParticlesOn.
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
        engine.AddSystem(std::make_unique<engine::ParticleSystemUpdater>());
    }

    void OpenLevel(int level, const std::string& levelType = "") {
        Open(1, level);
        // The type is set after the level has been opened, so it affects only what reads it from
        // here on.
        session->gameLevelData.levelType = levelType;
        // The tests make no moves, so a budget of 10 leaves a normal clear at three stars.
        session->movesForThreeStars = 10;
        session->trainsOnTrack = 1000;
        menus = FindInRoot<CoasterMenuManager>("Canvas");
        ASSERT_NE(menus, nullptr);
        Run(5);  // the menus' layout, three frames after their start
    }
    engine::Transform* Contents(const char* path) {
        return FindRootObject("Canvas")->transform()->Find(std::string("LevelCompleteContents/") +
                                                           path);
    }
    // Frames until `done` holds, at most `limit`; -1 when it never does.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // A frame runs before each check, so a condition that already holds returns 1 and not 0. A
        // result above 0 therefore means that it was met, and callers test for that.
        for (int frame = 1; frame <= limit; ++frame) {
            Run(1);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
    void AddAdService(bool videosUnavailable) {
        engine::PhoneServices::Current()->SetRewardedVideo(
            std::make_unique<engine::TimedRewardedVideo>(videosUnavailable));
        engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
        Run(1);
    }

    CoasterMenuManager* menus = nullptr;
};

TEST_F(StageClearFlow, StarsLandAQuarterSecondAfterTheStopThenEveryHalfSecond) {
    OpenLevel(5);
    session->trackComplete = 1;
    const int slide = FramesUntil([&] { return menus->animateStars; });
    ASSERT_GT(slide, 0);
    // No moves against a budget of 10 earn three stars, which on an easy level with nothing stored
    // before pay 50 coins.
    EXPECT_EQ(menus->starsEarned, 3);
    EXPECT_EQ(menus->coinsEarned, 50);
    std::vector<int> landed;
    int frame = 0;
    // Frames are counted from the moment the star phase begins, and a landing is the frame in
    // which starsGiven changes. The limit of 300 ends the loop if the phase never does.
    while (menus->animateStars && frame < 300) {
        const int given = menus->starsGiven;
        Run(1);
        ++frame;
        if (menus->starsGiven != given) {
            landed.push_back(frame);
        }
    }
    // 0.25 s, then every 0.5 s, at 1/60 s a frame (a frame of rounding either way).
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_NEAR(landed[0], 15, 1);
    EXPECT_NEAR(landed[1] - landed[0], 30, 1);
    EXPECT_NEAR(landed[2] - landed[1], 30, 1);
    // Both collect buttons on a level past the first three.
    auto* collect = engine::AsRect(Contents("CollectCoinsButtonContainer"));
    // State 1 goes with the wide layout at -306 that holds both buttons. State 2, on the first
    // easy levels, goes with the single button at -127.
    EXPECT_EQ(
        collect->gameObject()->GetComponent<engine::Animator>()->GetInteger("CollectCoinsState"),
        1);
    EXPECT_EQ(collect->anchoredPosition().x, -306.0f);
    // Each star's clip reports its landing: the shadows light and the stars fly.
    Run(30);
    EXPECT_EQ(menus->starParticlesOn, 3);
    EXPECT_TRUE(Contents("StarShadowContainer/2")->GetChild(0)->gameObject()->activeSelf());

    const int coinsBefore = values->playerCoins;
    menus->CollectEndOfLevelCoins(false);
    // The coins are in the saved total at once. The text on screen catches up later, which is why
    // it is waited for separately below.
    EXPECT_EQ(values->playerCoins, coinsBefore + 50);
    const int full = FramesUntil([&] { return menus->animateBackgroundFull; });
    // 75 frames at 1/60 s are 1.25 s.
    EXPECT_NEAR(full, 75, 1);
    // The coins have flown into the counter and rolled it.
    const int rolled = FramesUntil([&] {
        auto* text = FindRootObject("Canvas")
                         ->transform()
                         ->Find("GameMenu/UpperRightButtonContainer/CoinScoreContainer/CoinsText")
                         ->gameObject()
                         ->GetComponent<engine::Text>();
        return text->text == std::to_string(coinsBefore + 50);
    });
    EXPECT_GT(rolled, 0);
    EXPECT_TRUE(Contents("NextButtonContainer")->gameObject()->activeSelf());

    // The next level's partial menu rises without last level's Next and Retry.
    session->LoadNextLevel(3, "Retry");
    Run(60);
    session->trackComplete = 1;
    // Ten frames are few enough that the partial menu is still moving when it is checked.
    Run(10);
    EXPECT_TRUE(menus->animatePartialMenu);
    EXPECT_FALSE(Contents("NextButtonContainer")->gameObject()->activeInHierarchy());
}

TEST_F(StageClearFlow, TheFirstEasyLevelsOfferOnlyTheSingleCollect) {
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        OpenLevel(level);
        session->trackComplete = 1;
        ASSERT_GT(FramesUntil([&] { return menus->animateStars; }), 0);
        ASSERT_GT(FramesUntil([&] { return !menus->animateStars; }), 0);
        auto* collect = engine::AsRect(Contents("CollectCoinsButtonContainer"));
        auto* animator = collect->gameObject()->GetComponent<engine::Animator>();
        EXPECT_EQ(animator->GetInteger("CollectCoinsState"), 2);
        EXPECT_EQ(collect->anchoredPosition().x, -127.0f);
        // 50 frames are about 0.83 s, just past the delay of the wiggle.
        Run(50);
        // Level 1 wiggles the button after 0.75 s.
        EXPECT_EQ(animator->GetInteger("CollectCoinsState"), level == 1 ? 3 : 2);
        session->LoadNextLevel(3, "Retry");
        Run(60);
    }
}

TEST_F(StageClearFlow, ALooseCoasterLostAfterTheCircuitClosedStillClearsWithOneStar) {
    OpenLevel(4, "LooseCoaster");
    session->numberOfCoasters = 1;
    session->trackComplete = 1;
    // The order matters here: the circuit is closed first, and losing the last coaster afterwards
    // must leave trackComplete at 1 instead of turning the clear into a loss.
    session->LostCoaster();
    ASSERT_EQ(session->numberOfCoasters, 0);
    ASSERT_EQ(session->trackComplete, 1);
    ASSERT_GT(FramesUntil([&] { return menus->animateStars; }), 0);
    EXPECT_EQ(menus->starsEarned, 1);
    // The star phase has to finish within 120 frames although only one star is given, so it must
    // not wait for the other two.
    EXPECT_GT(FramesUntil([&] { return !menus->animateStars; }, 120), 0);
    EXPECT_EQ(menus->starsGiven, 1);
}

TEST_F(StageClearFlow, LosingTheLastLooseCoasterFailsWithoutStarsOrCoins) {
    OpenLevel(4, "LooseCoaster");
    session->trackComplete = 2;
    Run(1);
    EXPECT_TRUE(menus->stageFinishMenuShowing);
    // The menu slides in for a loss as well, so its contents are read only after the slide has
    // ended.
    ASSERT_GT(FramesUntil([&] { return !menus->animatePartialMenu; }), 0);
    Run(60);
    auto* banner = Contents("ClearBannerContainer/ClearBanner")
                       ->gameObject()
                       ->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(banner->text, "LEVEL FAIL");
    EXPECT_TRUE(Contents("LevelFailButtonContainer")->gameObject()->activeSelf());
    EXPECT_FALSE(Contents("CollectCoinsButtonContainer")->gameObject()->activeSelf());
    EXPECT_EQ(menus->starsEarned, 0);
    EXPECT_EQ(menus->starsGiven, 0);
    EXPECT_EQ(menus->coinsEarned, 0);
    // "Retry" rebuilds the level and re-arms the end check.
    Contents("LevelFailButtonContainer/RetryButton")
        ->gameObject()
        ->GetComponent<StageClearButton>()
        ->StageClearButtonPressed();
    Run(90);
    EXPECT_EQ(session->trackComplete, 0);
    EXPECT_FALSE(menus->stageFinishMenuShowing);
}

TEST_F(StageClearFlow, TheBuilderNeverRaisesTheMenu) {
    OpenLevel(5, "Builder");
    // Neither a closed nor a lost circuit may bring the menu up in the builder.
    for (int trackComplete : {1, 2}) {
        session->trackComplete = trackComplete;
        Run(60);
        EXPECT_FALSE(menus->stageFinishMenuShowing);
        EXPECT_FALSE(menus->animatePartialMenu);
    }
}

TEST_F(StageClearFlow, TheTicketCheckRunsOncePerArrivalAndNeverPastTheFourthTicket) {
    struct Case {
        int ticketsEarned;
        int starsStored;
        bool newTicket;
    };
    // With 72 stars stored before the level the first ticket is given, with 71 it is not. A player
    // with four tickets gets no more, even with 3000 stars.
    for (const Case c : {Case{0, 72, true}, Case{0, 71, false}, Case{4, 3000, false}}) {
        SCOPED_TRACE(testing::Message() << c.ticketsEarned << " tickets, " << c.starsStored);
        OpenLevel(5);
        values->totalTicketsEarned = c.ticketsEarned;
        // A single entry carries the whole star total, so the case does not need a realistic list
        // of levels.
        values->seaSideLevelStars = {{1, 1, c.starsStored}};
        auto* box = FindInRoot<MessageMenuManager>("Canvas");
        // Clearing the type keeps a ticket message from the previous case from passing for a new
        // one.
        box->messageType.clear();
        session->trackComplete = 1;
        ASSERT_GT(FramesUntil([&] { return menus->animateStars; }), 0);
        ASSERT_GT(FramesUntil([&] { return !menus->animateStars; }), 0);
        menus->CollectEndOfLevelCoins(false);
        ASSERT_GT(FramesUntil([&] { return menus->animateBackgroundFull; }), 0);
        // The box is read only once the background phase is over, and the stars and the collect
        // have to come before that.
        ASSERT_GT(FramesUntil([&] { return !menus->animateBackgroundFull; }), 0);
        EXPECT_EQ(box->messageType == "NewTicket", c.newTicket) << box->messageType;
        session->LoadNextLevel(3, "Retry");
        Run(60);
    }
}

// `offered` is the expected state of the triple button. Payment is checked separately and depends
// only on the video.
struct TripleCase {
    bool videosUnavailable;
    int levelCounter;
    bool offered;
};

class StageClearTripleCollect : public StageClearFlow,
                                public testing::WithParamInterface<TripleCase> {};

TEST_P(StageClearTripleCollect, NeedsAVideoAndAPlayerPastTwoLevels) {
    const TripleCase c = GetParam();
    OpenLevel(5);
    AddAdService(c.videosUnavailable);
    values->playerLevelCounter = c.levelCounter;
    session->trackComplete = 1;
    // animateStars is also false before the stars begin, so the wait needs starsGiven above 0 to
    // get past that earlier stretch.
    ASSERT_GT(FramesUntil([&] { return !menus->animateStars && menus->starsGiven > 0; }), 0);
    engine::Transform* triple = Contents("CollectCoinsButtonContainer/TripleCollect");
    EXPECT_EQ(triple->gameObject()->GetComponent<engine::Button>()->interactable, c.offered);
    const int before = values->playerCoins;
    // The handler is called directly, whatever `interactable` says. That is why the case with a
    // level counter of 2 still pays 150 although its button is not offered.
    triple->gameObject()->GetComponent<StageClearButton>()->StageClearButtonPressed();
    EXPECT_EQ(values->playerCoins, before) << "paid before the video ended";
    Run(150);
    // Only a video watched to the end pays, three times the coins.
    EXPECT_EQ(values->playerCoins, before + (c.videosUnavailable ? 0 : 150));
}

INSTANTIATE_TEST_SUITE_P(Cases, StageClearTripleCollect,
                         testing::Values(TripleCase{false, 2, false}, TripleCase{false, 3, true},
                                         TripleCase{true, 3, false}));

}  // namespace
}  // namespace loopvard
