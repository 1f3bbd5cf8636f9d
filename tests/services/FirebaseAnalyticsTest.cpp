/*
 * Checks which events the service object writes, by comparing the lines added to analytics.log in
 * a temporary directory with exact JSON. The fixture runs a headless engine until the analytics
 * handle appears and the second service has started; each test then sends events and reads back
 * the new lines through NewLines. The log keeps growing during a test, so a test that cares just
 * about its own events first calls NewLines to drop those from the start. Further tests clear the
 * handle, or run with services that are unavailable, to pin down what is still written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(LevelKeyTest, BothWorldsOnThreeDigits) {
    struct Row {
        int world, difficulty, level;
        const char* key;
    };
    // The world picks the prefix, and a world without a name, such as 3 or 0, leaves it empty so
    // that the key starts at the underscore. The level is padded to at least three digits but not
    // cut to them: 7 gives L007, 100 gives L100 and 10000 gives L10000.
    const Row rows[] = {
        {1, 2, 7, "001_Seaside_D2_L007"},
        {2, 1, 24, "002_Pirates_D1_L024"},
        {1, 1, 9, "001_Seaside_D1_L009"},
        {1, 1, 10, "001_Seaside_D1_L010"},
        {2, 3, 99, "002_Pirates_D3_L099"},
        {2, 3, 100, "002_Pirates_D3_L100"},
        {1, 1, 10000, "001_Seaside_D1_L10000"},
        {3, 1, 1, "_D1_L001"},
        {0, 2, 5, "_D2_L005"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FirebaseManager::GetLevelAsString(row.world, row.difficulty, row.level), row.key);
    }
}

// The run-wide service object in a headless engine with the desktop services,
// its analytics handle obtained through the real dependency check.
class FirebaseAnalyticsTest : public ::testing::Test {
protected:
    FirebaseAnalyticsTest() : engine_(engine::EngineOptions{.persistentDataPath = dir_.str()}) {
        engine::AddDesktopPhoneServices(engine_);
        values_ = engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
        firebase_ = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
        // The handle is set by a check that may need several frames, so the loop gives it up to
        // three and stops as soon as it is there.
        for (int frame = 0; frame < 3 && firebase_->app == nullptr; ++frame) {
            engine_.RunFrame(kFrame);
        }
        // An ASSERT returns from the function, which a constructor does not allow, so a missing
        // handle is reported here and the test body still runs.
        EXPECT_NE(firebase_->app, nullptr);
        Seconds(1.1f);  // past the second service's start
    }

    // Runs whole frames and drops any fraction of one: 1.1 seconds becomes 66 frames.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            engine_.RunFrame(kFrame);
        }
    }

    // The lines written since the last call.
    std::vector<std::string> NewLines() {
        // The whole file is read again on each call and the first seen_ lines are skipped, so the
        // log must not shrink during a test: with fewer lines than seen_ the range below would
        // begin past its end. A file that does not exist yet reads as no lines, which is fine
        // while seen_ is 0.
        std::ifstream in(dir_.str() + "/analytics.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(seen_), lines.end());
        seen_ = lines.size();
        return fresh;
    }

    // Declared before the engine, because the constructor reads its path for the engine options
    // and members are built in this order. It also outlives the engine, which is destroyed first.
    test::TempDir dir_;
    engine::Engine engine_;
    GameValues* values_ = nullptr;
    FirebaseManager* firebase_ = nullptr;
    // How many log lines NewLines has handed out so far.
    std::size_t seen_ = 0;
};

// The constructor has already run past both starts, so this single line is the whole log: starting
// up sends no event to the other services.
TEST_F(FirebaseAnalyticsTest, TheSecondServiceIsOnlyInitialised) {
    EXPECT_EQ(NewLines(), std::vector<std::string>{
                              R"({"service":"secondary_analytics","event":"initialize"})"});
}

TEST_F(FirebaseAnalyticsTest, EveryEventWithItsParameters) {
    // Drops the initialize line, so that the first row is compared with its own output alone.
    NewLines();
    struct Row {
        const char* what;
        std::function<void(FirebaseManager&)> send;
        std::vector<std::string> lines;
    };
    // Each row lists its complete output in order, so an extra line fails as well as a missing
    // one. The long fractions are the floats 0.1f and 0.02f written with double precision. A first
    // clear of a puzzle writes an analytics and an attribution line, a repeated one just the
    // attribution line; a passed level is reported either way and carries the repeat as
    // levelBeatenPreviously 1.
    const Row rows[] = {
        {"review no thanks",
         [](FirebaseManager& f) { f.ReviewEvent("RateMenuReviewNoThanks"); },
         {R"({"service":"analytics","event":"reviewEvent","parameters":{"result":"RateMenuReviewNoThanks","value":0.0,"currency":"USD","version":"1.0.0"}})"}},
        {"review click from the settings",
         [](FirebaseManager& f) { f.ReviewEvent("SettingsMenuReviewClick"); },
         {R"({"service":"analytics","event":"reviewEvent","parameters":{"result":"SettingsMenuReviewClick","value":0.10000000149011612,"currency":"USD","version":"1.0.0"}})"}},
        {"review click from the rate menu",
         [](FirebaseManager& f) { f.ReviewEvent("RateMenuReviewClick"); },
         {R"({"service":"analytics","event":"reviewEvent","parameters":{"result":"RateMenuReviewClick","value":0.10000000149011612,"currency":"USD","version":"1.0.0"}})"}},
        {"achievement",
         [](FirebaseManager& f) { f.AchievementEarned("AddCarStandardRed3", 1500); },
         {R"({"service":"analytics","event":"unlock_achievement","parameters":{"type":"AddCarStandardRed3","value":1500,"version":"1.0.0"}})"}},
        {"ad",
         [](FirebaseManager& f) { f.AdEvent("Reward"); },
         {R"({"service":"analytics","event":"ad_impression","parameters":{"ad_unit_name":"Reward","value":0.019999999552965164,"currency":"USD","version":"1.0.0"}})"}},
        {"world unlocked",
         [](FirebaseManager& f) { f.WorldUnlocked(2); },
         {R"({"service":"analytics","event":"worldUnlocked","parameters":{"worldUnlocked":2,"value":0.0,"currency":"USD","version":"1.0.0"}})"}},
        {"first clear of a puzzle",
         [](FirebaseManager& f) { f.PuzzlePassedEvent(2, 2, 3, 2, 14, false, 37.5f); },
         {R"({"service":"analytics","event":"puzzle_end","parameters":{"levelNumberString":"002_Pirates_D2_L003","starsEarned":2,"movesRequired":14,"timeToBeat":37.5,"value":0.0,"currency":"USD","version":"1.0.0","mediaSource":"organic"}})",
          R"({"service":"attribution","event":"af_level_achieved","values":{"af_level":"002_Pirates_D2_L003","af_score":"2"}})"}},
        {"repeated clear of a puzzle",
         [](FirebaseManager& f) { f.PuzzlePassedEvent(2, 2, 3, 3, 9, true, 12.0f); },
         {R"({"service":"attribution","event":"af_level_achieved","values":{"af_level":"002_Pirates_D2_L003","af_score":"3"}})"}},
        {"level passed",
         [](FirebaseManager& f) { f.LevelPassedEvent(1, 3, 12, 1, 30, true); },
         {R"({"service":"analytics","event":"level_end","parameters":{"levelNumberString":"001_Seaside_D3_L012","starsEarned":1,"movesRequired":30,"levelBeatenPreviously":1,"value":0.0,"currency":"USD","version":"1.0.0"}})",
          R"({"service":"engine","event":"endLevel","data":{"levelNumberString":"001_Seaside_D3_L012","starsEarned":1,"levelBeatenPreviously":1}})"}},
        {"tutorial",
         [](FirebaseManager& f) { f.TutorialEvent(); },
         {R"({"service":"analytics","event":"tutorial_complete","parameters":{"tutorialPassResult":1,"value":0.0,"currency":"USD","version":"1.0.0"}})",
          R"({"service":"engine","event":"tutorialPassed"})",
          R"({"service":"attribution","event":"af_tutorial_completion","values":{"af_success":"true","af_content_id":"0","af_content_type":"category_x"}})"}},
    };
    // The rows share one service object and one log. NewLines moves on even when a comparison
    // fails, so one wrong row does not spoil the next.
    for (const Row& row : rows) {
        row.send(*firebase_);
        EXPECT_EQ(NewLines(), row.lines) << row.what;
    }
}

TEST_F(FirebaseAnalyticsTest, WithoutTheHandleOnlyEngineAndAttributionEventsGo) {
    NewLines();
    // Clearing the handle afterwards leaves the rest of the start intact, so the difference in
    // output comes from the handle alone.
    firebase_->app = nullptr;
    firebase_->ReviewEvent("RateMenuReviewClick");
    firebase_->AchievementEarned("x", 1);
    firebase_->AdEvent("Reward");
    firebase_->WorldUnlocked(2);
    EXPECT_TRUE(NewLines().empty());

    firebase_->LevelPassedEvent(1, 1, 2, 3, 4, false);
    firebase_->PuzzlePassedEvent(1, 1, 2, 3, 4, false, 1.0f);
    firebase_->TutorialEvent();
    const std::vector<std::string> lines = NewLines();
    // One line comes from the level, one from the puzzle and two from the tutorial. The count is
    // asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(R"("event":"endLevel")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("event":"af_level_achieved")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("event":"tutorialPassed")"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("event":"af_tutorial_completion")"), std::string::npos);
}

TEST_F(FirebaseAnalyticsTest, TutorialEndsWithEasyLevelSixUntilItIsBeaten) {
    NewLines();
    // Each call misses the condition in one value: level 5, then world 2, then difficulty 2.
    firebase_->LevelStartedEvent(1, 1, 5);
    firebase_->LevelStartedEvent(2, 1, 6);
    firebase_->LevelStartedEvent(1, 2, 6);
    EXPECT_TRUE(NewLines().empty());

    // An entry holds difficulty, level and stars. Neither {1, 5, 3} nor {2, 6, 1} matches both
    // difficulty 1 and level 6, so the tutorial still counts as unfinished.
    values_->seaSideLevelStars = {{1, 5, 3}, {2, 6, 1}};  // medium 6 is not easy 6
    firebase_->LevelStartedEvent(1, 1, 6);
    // The three lines are those of TutorialEvent: one each for analytics, engine and attribution.
    EXPECT_EQ(NewLines().size(), 3u);

    // With {1, 6, 2} in the list the level has been beaten, and starting it again must not report
    // the tutorial a second time.
    values_->seaSideLevelStars.push_back({1, 6, 2});
    firebase_->LevelStartedEvent(1, 1, 6);
    EXPECT_TRUE(NewLines().empty());
}

TEST(FirebaseAnalyticsUnavailableTest, AFailedDependencyCheckKeepsNoHandle) {
    test::TempDir dir;
    engine::Engine engine(engine::EngineOptions{.persistentDataPath = dir.str()});
    engine.AddSystem(std::make_unique<engine::PhoneServices>());  // null forms: unavailable
    auto* firebase = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    // Ten frames are well beyond the three in which a successful check has to deliver the handle,
    // so a null handle here means failure and not delay.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame(kFrame);
    }
    EXPECT_EQ(firebase->app, nullptr);
    // Sending without a handle has to be harmless, and no log file may come of it.
    firebase->WorldUnlocked(1);
    EXPECT_FALSE(engine::Files::Exists(dir.str() + "/analytics.log"));
}

}  // namespace
}  // namespace loopvard
