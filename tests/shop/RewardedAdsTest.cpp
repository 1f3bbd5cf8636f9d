/*
 * Drives the ad service through scripted video events and checks what gets paid, saved, greyed out
 * and passed on. Most tests set the reward key on ads, queue events on the recording video
 * service, run frames, and then read the coins, hints and ad count in the shared game values. A
 * payment needs the reward event to come before the close, so the order inside each script
 * matters. The last test builds its own engine, because it needs a scene registered as the main
 * menu instead of the fixture's level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/BuilderAchievements.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "hud/AchievementBar.h"
#include "hud/CoasterMenuManager.h"
#include "shop/ShopFixture.h"
#include "state/GameSettings.h"

namespace loopvard::test {
namespace {

using E = engine::RewardedVideo::Event;

class RewardedAds : public ShopTest {};

// One script of video events and the state expected after it. The reward string is the key the ad
// service looks up, and adsWatched, hints and coins are totals after the script, not differences:
// 350 coins means the starting 50 plus 300.
struct VideoCase {
    const char* name;
    std::string reward;
    std::vector<E> events;
    int adsWatched;
    int hints;
    int coins;
};

// The player starts each case with 0 hints and 50 coins, the store open at page 1.
TEST_F(RewardedAds, EachEventScriptPaysWhatItsKeyOwesAndOnlyOnce) {
    // The pairs of cases separate the rules. Opened and closed without a reward pays nothing, a
    // reward arriving after the close is too late, and a second close does not pay again. An
    // unknown key still counts as a watched ad but changes neither hints nor coins.
    const std::vector<VideoCase> cases = {
        {"hints set to ten", "Hints", {E::Opened, E::Rewarded, E::Closed}, 1, 10, 50},
        {"300 coins", "300coins", {E::Opened, E::Rewarded, E::Closed}, 1, 0, 350},
        {"closed early", "300coins", {E::Opened, E::Closed}, 0, 0, 50},
        {"closed twice", "300coins", {E::Opened, E::Rewarded, E::Closed, E::Closed}, 1, 0, 350},
        {"rewarded after the close", "Hints", {E::Opened, E::Closed, E::Rewarded}, 0, 0, 50},
        {"an unknown key", "Jackpot", {E::Opened, E::Rewarded, E::Closed}, 1, 0, 50},
        {"started, ended, failed", "Hints", {E::Started, E::Ended, E::ShowFailed}, 0, 0, 50},
    };
    OpenStoreAt(1);
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one scene with one ad service, so the totals are put back before each
        // script. Without this the 350 coins of one case would carry into the next.
        values->adsWatched = 0;
        values->hintsAvailable = 0;
        values->playerCoins = 50;
        ads->reward = c.reward;
        for (E e : c.events) {
            videos->Queue(e);
        }
        // Queued events reach the ad service only when a frame runs, and one frame delivers the
        // whole script.
        Run(1);
        EXPECT_EQ(values->adsWatched, c.adsWatched);
        EXPECT_EQ(values->hintsAvailable, c.hints);
        EXPECT_EQ(values->playerCoins, c.coins);
        // The file is compared only when a video counted. The other scripts change nothing, so
        // they give no reason to expect a fresh save.
        if (c.adsWatched > 0) {
            const GameData saved = Saved();
            EXPECT_EQ(saved.adsWatched, c.adsWatched);
            EXPECT_EQ(saved.playerCoins, c.coins);
        }
        EXPECT_EQ(ads->reward, c.reward) << "the key is kept after a payment";
        Run(70);  // the coin roll
    }
}

TEST_F(RewardedAds, ThreeHundredCoinsSparkleTheFocusedPageAndRollTheStoreCounter) {
    // Each store page has its own offer and its own particle system, so both pages take a turn as
    // the focused one.
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        OpenStoreAt(page);
        // Read again for each page, because the first round has already added 300 coins by the
        // time the second starts.
        const int before = values->playerCoins;
        auto* sparkle = Offer(page)->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
        // With only pages 0 and 1, 1 - page gives the page that is not focused.
        auto* other =
            Offer(1 - page)->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
        // Both systems are stopped first, so a playing one afterwards must have been started by
        // the payment.
        sparkle->Stop(true);
        other->Stop(true);
        ads->reward = "300coins";
        Deliver({E::Opened, E::Rewarded, E::Closed});
        // The full amount is in the values straight after the delivery frame, while the label on
        // screen is still counting up. Code that needs the real balance must read the values and
        // not the label.
        EXPECT_EQ(values->playerCoins, before + 300);
        EXPECT_TRUE(sparkle->isPlaying());
        EXPECT_FALSE(other->isPlaying());
        const std::string counter =
            "StoreContainer/TopPanel/TopPanelButtonContainer/RightSideSpacer/CoinCountContainer";
        // Thirty frames later the label must lie strictly between the old and new totals, which
        // proves that it rolls instead of jumping. After forty more it has to show the exact
        // total.
        Run(30);
        const int halfway = std::stoi(Label(counter));
        EXPECT_GT(halfway, before);
        EXPECT_LT(halfway, before + 300);
        Run(40);
        EXPECT_EQ(Label(counter), std::to_string(before + 300));
        Run(200);
    }
}

// The store is never opened here, so the payment has to work without a visible counter or focused
// page: 10 + 300 = 310, in memory and on disk.
TEST_F(RewardedAds, ThreeHundredCoinsPaidWithTheStoreClosedStillPay) {
    values->playerCoins = 10;
    ads->reward = "300coins";
    Deliver({E::Opened, E::Rewarded, E::Closed});
    EXPECT_EQ(values->playerCoins, 310);
    EXPECT_EQ(Saved().playerCoins, 310);
}

TEST_F(RewardedAds, TheTripleCollectPaysThreeTimesTheLevelsCoins) {
    auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
    // The level's earnings are read from the menu manager, so they are set there: 5 + 3 x 40 =
    // 125. The 40 coins are not paid separately here.
    menus->coinsEarned = 40;
    values->playerCoins = 5;
    ads->reward = "EndOfLevelCoinReward";
    Deliver({E::Opened, E::Rewarded, E::Closed});
    EXPECT_EQ(values->playerCoins, 125);
    EXPECT_EQ(values->adsWatched, 1);
}

// Fills the first row of the stage clear menu with an achievement worth 70 coins and returns its
// bar. The amount is set on the row itself, so a video that pays 70 must have found its reward
// through that row.
AchievementBar* ARowOnTheStageClearMenu() {
    engine::Transform* rows =
        FindRootObject("Canvas")->transform()->Find("LevelCompleteContents/AchievementsContainer");
    auto* bar = rows->GetChild(0)->gameObject()->GetComponent<AchievementBar>();
    BuilderAchievements::AchievementData data;
    data.description = "Play a level";
    data.rewardType = "Coins";
    data.rewardAmount = 70;
    data.achievementType = "PuzzleRecurring";
    data.achievementUniqueID = 3;
    bar->UpdateBarUI(data, 0.5f, false, true);
    return bar;
}

TEST_F(RewardedAds, AnAchievementVideoPaysItsRowAndNothingOnceTheRowIsGone) {
    AchievementBar* bar = ARowOnTheStageClearMenu();
    values->playerCoins = 0;
    ads->reward = "AchievementBar";
    // The key alone does not say which achievement to pay, so the pressed row is handed over as
    // well.
    ads->achievementBarPressed = bar->gameObject();
    Deliver({E::Opened, E::Rewarded, E::Closed});
    EXPECT_EQ(values->playerCoins, 70);

    // The row is handed over again while it still exists and destroyed afterwards. The ad service
    // is therefore left pointing at a row that disappears between the button press and the reward.
    ads->achievementBarPressed = bar->gameObject();
    engine::Destroy(bar->gameObject());
    // Destruction takes effect with the frame, so one runs before the events are delivered.
    Run(1);
    Deliver({E::Opened, E::Rewarded, E::Closed});
    EXPECT_EQ(values->playerCoins, 70) << "a row left behind pays nothing";
    // The second video still counts as watched even though it had no row left to pay.
    EXPECT_EQ(values->adsWatched, 2);
}

TEST_F(RewardedAds, ANotReadyVideoIsNeitherShownNorPaid) {
    // The recording service counts how often a video is shown. While it reports none available,
    // the request must stop in the ad service, leaving the count at 0 and the hints at 3. The same
    // call goes through once availability returns, so the refusal leaves nothing blocked.
    videos->available = false;
    values->hintsAvailable = 3;
    ads->reward = "Hints";
    ads->ShowRewardedVideo();
    EXPECT_EQ(videos->shows, 0);
    Run(2);
    EXPECT_EQ(values->hintsAvailable, 3);
    videos->available = true;
    ads->ShowRewardedVideo();
    EXPECT_EQ(videos->shows, 1);
}

TEST_F(RewardedAds, ButtonsGreyWhenAVideoOpensAndComeBackOnlyWithAvailability) {
    auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
    // The triple button is switched on first, so that finding it off later can only be the work of
    // the opened video.
    menus->EnableEndOfLevelCoinsRewardButton(true);
    engine::Button* triple =
        FindRootObject("Canvas")
            ->transform()
            ->Find("LevelCompleteContents/CollectCoinsButtonContainer/TripleCollect")
            ->gameObject()
            ->GetComponent<engine::Button>();
    OpenStoreAt(0);
    ASSERT_TRUE(Pressable(Offer(0)));
    ads->reward = "300coins";
    // Only the open event is sent, so the buttons can be examined while the video is still up. The
    // reward and close follow in a later frame.
    Deliver({E::Opened});
    EXPECT_FALSE(Pressable(Offer(0)));
    EXPECT_FALSE(Pressable(Offer(1)));
    EXPECT_FALSE(triple->interactable);
    EXPECT_EQ(Offer(0)->gameObject()->GetComponentInChildren<engine::Text>(true)->color,
              engine::Color(engine::Color32{200, 200, 200, 200}));
    Deliver({E::Rewarded, E::Closed});
    EXPECT_FALSE(Pressable(Offer(0))) << "the close alone enables nothing";
    // Availability has to be reported by the video service itself. This is the event that turns
    // the offers and the triple button back on.
    videos->Queue(E::AvailabilityChanged, true);
    Run(1);
    EXPECT_TRUE(Pressable(Offer(0)));
    EXPECT_TRUE(Pressable(Offer(1)));
    EXPECT_TRUE(triple->interactable);
}

TEST_F(RewardedAds, TheAppsPauseStateIsPassedOn) {
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(videos->pauseStates, (std::vector<bool>{true, false}));
}

TEST_F(RewardedAds, TheServiceStartsOnceWithTheSettingsKeyAndALaterCopyGoes) {
    // The fixture's SetUp has already started the service, so the counts are 1 before this test
    // does anything.
    EXPECT_EQ(videos->initCalls, 1);
    EXPECT_EQ(videos->appKey, GameSettings::Current().adAppKey);
    EXPECT_EQ(videos->appKey.size(), 9u);
    EXPECT_EQ(videos->validations, 1);
    // A second manager stands for the one a later scene would bring. After a frame the static
    // instance must still be the first, and the video service must not have been started again.
    engine::GameObject* copy = engine::GameObject::Create("IronSourceManager");
    copy->AddComponent<IronSourceManager>();
    Run(1);
    EXPECT_EQ(IronSourceManager::ironSourceInstance.get(), ads);
    EXPECT_EQ(videos->initCalls, 1);
    // If the copy were still listening, this single pause would be recorded twice.
    engine.SendApplicationPause(true);
    EXPECT_EQ(videos->pauseStates.size(), 1u) << "only the kept instance forwards";
}

// A main menu with a level canvas beside the shop: only the shop follows.
TEST(RewardedAdsMainMenu, InTheMainMenuOnlyTheShopsButtonsFollowAvailability) {
    TempDir dir;
    // This test does not use the shop fixture, so it sets up the engine, phone services and scene
    // by hand, in that order.
    engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
    engine::AddDesktopPhoneServices(engine);
    auto recording = std::make_unique<engine::RecordingRewardedVideo>();
    engine::RecordingRewardedVideo* videos = recording.get();
    engine::PhoneServices::Current()->SetRewardedVideo(std::move(recording));
    // The flag is static and outlives a single test, so it is reset before the scene loads.
    SaveSystem::saveFileOpen = false;
    engine.scenes().RegisterScene("MainMenu", [] {
        engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
        engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
        // The park is built under the main menu's scene name, which puts a level canvas and a shop
        // side by side. The test can then show that the level's triple button is left alone.
        scenes::BuildSeasideParkScene();
    });
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame(1.0f / 60.0f);
    }
    auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
    // The triple button starts enabled and availability is then withdrawn. It has to stay enabled
    // while each shop offer goes off.
    menus->EnableEndOfLevelCoinsRewardButton(true);
    IronSourceManager::ironSourceInstance->RewardAdsAvailable(false);
    auto* triple = FindRootObject("Canvas")
                       ->transform()
                       ->Find("LevelCompleteContents/CollectCoinsButtonContainer/TripleCollect")
                       ->gameObject()
                       ->GetComponent<engine::Button>();
    EXPECT_TRUE(triple->interactable);
    for (auto* offer :
         FindRootObject("Shop&CustomMenus")->GetComponentsInChildren<AdForCoinsButton>(true)) {
        EXPECT_FALSE(
            offer->gameObject()->GetComponentInChildren<engine::Button>(true)->interactable);
    }
    (void)videos;
}

}  // namespace
}  // namespace loopvard::test
