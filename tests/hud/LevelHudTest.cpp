/*
 * Checks the HUD shown during a level by driving CoasterMenuManager directly. The fixture opens a
 * level session, keeps the manager in `menus` and lets five frames pass before a test touches it.
 * A test then changes the shared `values` or calls a manager method, runs frames where an effect
 * needs time, and reads the outcome back from the objects under Canvas/GameMenu.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/LevelSessionFixture.h"
#include "shop/IronSourceManager.h"

namespace loopvard {
namespace {

class LevelHud : public test::LevelSessionTest {
protected:
    void SetUp() override {
        Open();
        menus = FindInRoot<CoasterMenuManager>("Canvas");
        ASSERT_NE(menus, nullptr);
        Run(5);
    }
    engine::Transform* Hud(const char* path) {
        return FindRootObject("Canvas")->transform()->Find(std::string("GameMenu/") + path);
    }
    std::string TextOf(engine::Transform* object) {
        return object->gameObject()->GetComponentInChildren<engine::Text>(true)->text;
    }

    CoasterMenuManager* menus = nullptr;
};

TEST_F(LevelHud, TheLevelLabelNamesTheDifficulty) {
    menus->UpdateLevelText(2, 5);
    EXPECT_EQ(TextOf(Hud("UpperRightButtonContainer/LevelNumberContainer")), "MEDIUM LVL 5");
    menus->UpdateLevelText(0, 7);
    // Difficulty 0 has no name, yet the separating space stays, so the label starts with a blank.
    EXPECT_EQ(TextOf(Hud("UpperRightButtonContainer/LevelNumberContainer")), " LVL 7");
}

TEST_F(LevelHud, TheCounterCountsMovesOrTheCoastersLeft) {
    engine::Transform* displays = Hud("LowerRightContainer/MoveCountContainer/TextContainer");
    menus->SetCounterType("LooseCoaster");
    EXPECT_TRUE(displays->Find("CoasterCount")->gameObject()->activeSelf());
    EXPECT_FALSE(displays->Find("MoveCount")->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(displays->Find("CoasterCount")), "x 3");
    menus->SetCounterType("");
    EXPECT_EQ(TextOf(displays->Find("MoveCount")), "MOVES: 0");
    // The pulse peaks at 1.15 halfway and is not snapped back to 1.
    menus->SetMoveCounterValue(4, "Standard");
    // Seven frames land near the peak, hence above 1.1. After 27 frames the scale may end slightly
    // under 1, so the last check allows anything up to 1.0.
    Run(7);
    EXPECT_GT(displays->Find("MoveCount")->GetChild(0)->localScale().x, 1.1f);
    Run(20);
    EXPECT_LE(displays->Find("MoveCount")->GetChild(0)->localScale().x, 1.0f);
}

TEST_F(LevelHud, TheHintBadgeShowsFromFiveHintsUsedAndShrinksAtAHundred) {
    struct Case {
        int used;
        int available;
        float alpha;
        float scale;
    };
    // Four hints used keep the badge transparent and five show it. Going from 99 to 100 available
    // shrinks the number to 0.7.
    for (const Case c :
         {Case{4, 99, 0.0f, 1.0f}, Case{5, 99, 1.0f, 1.0f}, Case{5, 100, 1.0f, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << c.used << " used, " << c.available << " left");
        values->hintsUsed = c.used;
        values->hintsAvailable = c.available;
        menus->UpdateHintCount();
        engine::Transform* badge = Hud("LowerLeftButtonContainer/HintButton/HintCount");
        EXPECT_EQ(badge->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, c.alpha);
        EXPECT_FLOAT_EQ(badge->GetChild(0)->localScale().x, c.scale);
        // The number is written even while the badge is transparent, as the first case shows.
        EXPECT_EQ(TextOf(Hud("LowerLeftButtonContainer/HintButton")), std::to_string(c.available));
    }
}

TEST_F(LevelHud, TheRateButtonWantsADayALevelCounterOfSevenAndAVideo) {
    engine::PhoneServices::Current()->SetRewardedVideo(
        std::make_unique<engine::TimedRewardedVideo>(false));
    engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
    const engine::DateTime now = engine::DateTime::Now();
    // With the clock held still, 24.0 hours stays exactly 24.0 and is refused. On a running clock
    // that case would drift past the limit.
    engine::Time::SetNow(now);
    struct Case {
        double hours;
        int levels;
        bool shown;
    };
    for (const Case c : {Case{24.0, 7, false}, Case{24.01, 6, false}, Case{24.01, 7, true}}) {
        SCOPED_TRACE(testing::Message() << c.hours << " h, level counter " << c.levels);
        values->lastTimeReviewRequested = now.AddHours(-c.hours);
        values->playerLevelCounter = c.levels;
        // State left by the previous case would otherwise decide the next one.
        values->reviewScreenShown = false;
        menus->TurnOffRateButton();
        menus->MenusToInitialPosition();
        EXPECT_EQ(menus->GetRateButtonXform()->activeSelf(), c.shown);
    }
    // Focus regained hides it; the play time is stamped 3 s later.
    menus->OnApplicationFocus(true);
    EXPECT_FALSE(menus->GetRateButtonXform()->activeSelf());
    // The held clock is static and outlives this test. An ASSERT added above could return early
    // and leave it held for later tests.
    engine::Time::ClearNow();
}

TEST_F(LevelHud, ACoinRollCountsToItsEndEitherWay) {
    engine::Text* coins = Hud("UpperRightButtonContainer/CoinScoreContainer/CoinsText")
                              ->gameObject()
                              ->GetComponent<engine::Text>();
    // The roll is tried upwards, downwards and with nothing to roll. The last pair has no value
    // strictly between its ends, so its halfway check is skipped.
    for (const auto& [from, to] : {std::pair{0, 120}, std::pair{120, 40}, std::pair{40, 40}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        menus->StartRoutine(menus->RollScoreTo(from, to, 0.0f));
        Run(30);
        if (from != to) {
            const int halfway = std::stoi(coins->text);
            EXPECT_GT(halfway, std::min(from, to));
            EXPECT_LT(halfway, std::max(from, to));
        }
        Run(40);
        EXPECT_EQ(coins->text, std::to_string(to));
    }
}

}  // namespace
}  // namespace loopvard
