/*
 * Exercises the builder's menu inside a running level session: camera presets, achievement rows,
 * the ride menu's slide, and the star progress that leads to a ticket. SetUp switches the menu on
 * and blocks train launches, then the tests change the shared saved values or the session, call
 * the menu directly and run frames until its animations settle. Waits are counted in frames at 60
 * per second. Saved values have to be changed before the menu call that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/BuilderAchievements.h"
#include "builder/BuilderMenuManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/AchievementBar.h"
#include "hud/CoasterMenuManager.h"
#include "level/LevelSessionFixture.h"
#include "menus/MessageMenuManager.h"

namespace loopvard {
namespace {

// A world scene with "BuilderMenu" switched on, as the builder has it.
class BuilderMenuTest : public test::LevelSessionTest {
protected:
    void SetUp() override {
        Open();
        session->trainsOnTrack = 1000;  // nothing launches
        session->gameLevelData.levelType = "Builder";
        FindInRoot<CoasterMenuManager>("Canvas")->TurnOnBuilderMenu(true);
        menu = FindInRoot<BuilderMenuManager>("Canvas");
        achievements = FindInRoot<BuilderAchievements>("RuntimeScripts");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(achievements, nullptr);
        Run(2);
    }
    engine::Transform* Find(const std::string& path) { return menu->transform()->Find(path); }
    // Children 0 to 2 are the achievement rows; child 3 is the notice shown when none are left.
    engine::Transform* Row(int i) {
        return Find("CoasterRideMenu/CoasterRideMenuContents/AchievementsContainer")->GetChild(i);
    }
    bool Active(engine::Transform* t) { return t->gameObject()->activeSelf(); }
    // Every builder achievement claimed but these.
    void LeaveUnclaimed(std::vector<int> ids) {
        // Starting from an empty list makes each call replace the previous claims, so cases in a
        // loop do not build on one another.
        values->passedBuilderAchievements.clear();
        for (const AchievementData& a : achievements->availableBuilderAchievements) {
            if (std::find(ids.begin(), ids.end(), a.achievementUniqueID) == ids.end()) {
                values->passedBuilderAchievements.push_back(a.achievementUniqueID);
            }
        }
    }
    std::string Percent() {
        return Find("ULButtonContainerRideMenu/StarProgressContainer/PercentText")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text;
    }

    BuilderMenuManager* menu = nullptr;
    BuilderAchievements* achievements = nullptr;
};

TEST_F(BuilderMenuTest, TheCameraButtonPicksAPresetByTheCamerasPitch) {
    struct Case {
        float pitch;
        int preset;
    };
    // Pitches 55 and 71 lead to preset 1, while 52 and 90 lead to preset 0, so the middle band
    // picks one preset and both sides of it the other. The expected order 1, 1, 0, 0 repeats
    // itself, which a button that merely toggled the index would fail.
    for (const Case c : {Case{55, 1}, Case{71, 1}, Case{52, 0}, Case{90, 0}}) {
        engine::Camera* camera = engine::Camera::main();
        camera->transform()->SetLocalEulerAngles({c.pitch, -45, 0});
        menu->CameraPress();
        EXPECT_EQ(menu->builderCamTargetIndex, c.preset) << c.pitch;
        Run(240);
        const engine::Vector3 angles = menu->buildingCameraAngleV3s[static_cast<size_t>(c.preset)];
        // Rotations are compared by the angle between them, because different Euler triples can
        // describe the same orientation.
        EXPECT_LT(engine::Quaternion::Angle(camera->transform()->localRotation(),
                                            engine::Quaternion::Euler(angles)),
                  0.05f)
            << c.pitch;
        EXPECT_LT(
            engine::Vector3::Distance(camera->transform()->localPosition(),
                                      menu->buildingCameraPosV3s[static_cast<size_t>(c.preset)]),
            0.02f);
        EXPECT_NEAR(camera->orthographicSize(), 10.24f, 0.01f);
    }
}

TEST_F(BuilderMenuTest, DuringARideTheCameraButtonCyclesTheFinishViewAndKeepsThePreset) {
    // A preset other than the default 0 is set first, so that a reset of the index during the ride
    // would show.
    menu->builderCamTargetIndex = 1;
    session->trackComplete = 1;
    const std::string before = rig->finishCamType;
    menu->CameraPress();
    EXPECT_NE(rig->finishCamType, before);
    EXPECT_EQ(menu->builderCamTargetIndex, 1);
}

TEST_F(BuilderMenuTest, RowsShowWhatIsLeftInListOrderAndTheNoticeWhenNothingIs) {
    struct Case {
        std::vector<int> left;
        std::vector<int> shown;
    };
    // The third case lists 160 before 40 and still expects 40 first: order comes from the list of
    // available achievements, not from the test's ids. The last case leaves four, and 20 finds no
    // row because there are only three.
    const Case cases[] = {
        {{}, {}},
        {{90}, {90}},
        {{160, 40}, {40, 160}},
        {{0, 5, 10, 20}, {0, 5, 10}},
    };
    for (const Case& c : cases) {
        LeaveUnclaimed(c.left);
        menu->SetupAchievements();
        for (int i = 0; i < 3; ++i) {
            const bool filled = i < static_cast<int>(c.shown.size());
            EXPECT_EQ(Active(Row(i)), filled) << c.left.size() << " left, row " << i;
            if (filled) {
                EXPECT_EQ(menu->achievementsBeingDisplayed[static_cast<size_t>(i)],
                          c.shown[static_cast<size_t>(i)]);
            }
        }
        EXPECT_EQ(Active(Row(3)), c.shown.empty()) << "the notice, " << c.left.size() << " left";
    }
}

TEST_F(BuilderMenuTest, AClaimedRowIsRefilledWithAnAchievementNotShownElsewhere) {
    values->passedBuilderAchievements.clear();
    menu->SetupAchievements();
    ASSERT_EQ(menu->achievementsBeingDisplayed, (std::array<int, 3>{0, 5, 10}));
    // The claim is recorded before the row is replaced. With 5 claimed and 0 and 10 still on show
    // in the other rows, the next one free is 20.
    values->passedBuilderAchievements.push_back(5);
    menu->ReplaceAchievement(Row(1)->gameObject());
    EXPECT_EQ(menu->achievementsBeingDisplayed, (std::array<int, 3>{0, 20, 10}));
    const auto alpha = [this](int row) {
        return Row(row)
            ->Find("Background")
            ->gameObject()
            ->GetComponent<engine::CanvasGroup>()
            ->alpha;
    };
    EXPECT_EQ(alpha(1), 0.0f);
    Run(60 + 30);  // the 1 s wait and the fade
    EXPECT_EQ(alpha(1), 1.0f);
    EXPECT_EQ(Row(1)->GetComponent<AchievementBar>()->uniqueAchievementID, 20);

    // nothing left to show: the row stays in place, invisible and inert
    LeaveUnclaimed({0, 10});
    // This leaves only 10 unclaimed, and row 2 already shows it, so row 0 has no candidate.
    values->passedBuilderAchievements.push_back(0);
    menu->ReplaceAchievement(Row(0)->gameObject());
    Run(120);
    EXPECT_TRUE(Active(Row(0)));
    EXPECT_EQ(alpha(0), 0.0f);
    EXPECT_FALSE(
        Row(0)->Find("Button")->gameObject()->GetComponent<engine::CanvasGroup>()->interactable);
}

TEST_F(BuilderMenuTest, TheRideMenuRisesOverTheHiddenButtonsAndParksAgain) {
    auto* rideMenu = engine::AsRect(Find("CoasterRideMenu"));
    EXPECT_EQ(rideMenu->anchoredPosition().y, 0.0f);
    menu->ShowBuilderLevelCompleteMenu(true);
    for (const char* group : {"UpperCenterContainer", "LowerLeftButtonContainer",
                              "LowerRightContainer", "UpperLeftButtonContainer"}) {
        // A group that this scene's menu does not have is skipped.
        if (engine::Transform* t = Find(group)) {
            EXPECT_FALSE(Active(t)) << group;
        }
    }
    Run(90);
    EXPECT_GT(rideMenu->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(Active(Find("CoasterRideMenu/CoasterRideMenuContents/ClearBannerContainer")));
    EXPECT_FALSE(Find("CoasterRideMenu/CoasterRideMenuContents/ClearBannerContainer/ClearBanner")
                     ->gameObject()
                     ->GetComponent<engine::Text>()
                     ->text.empty());
    EXPECT_EQ(engine::AsRect(Find("ULButtonContainerRideMenu"))->anchoredPosition().x, 0.0f);
    // the rows' lower edge rests 15 canvas units above the safe area
    auto* rows =
        engine::AsRect(Find("CoasterRideMenu/CoasterRideMenuContents/AchievementsContainer"));
    const float scale = FindRootObject("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
    // World position is divided by the canvas scale to get canvas units, and the height is then
    // subtracted, which takes the position to be the rows' upper edge. The safe area is given in
    // pixels and needs the same division before the two are compared.
    const float lowerEdge = rows->position().y / scale - rows->rect().height;
    EXPECT_NEAR(lowerEdge - engine::Screen::safeArea().y / scale, 15.0f, 0.5f);
    menu->ShowBuilderLevelCompleteMenu(false);
    // No frame runs between the call and this check: parking is immediate, unlike the rise.
    EXPECT_EQ(rideMenu->anchoredPosition().y, 0.0f);
    EXPECT_FALSE(Active(Find("ULButtonContainerRideMenu")));
}

TEST_F(BuilderMenuTest, ASecondAwardCutsTheRollShort) {
    values->totalTicketsEarned = 0;
    values->creatorsPlaceTotalStars = 0;
    menu->UpdateStarCount(0);
    // Marks the starting count as already displayed, so the roll begins from zero stars.
    menu->displayStars = menu->totalStars;
    // Without any tickets the goal works out at 75 stars: 30 / 75 gives 40% here, and 60 / 75
    // gives the 80% expected at the end.
    values->creatorsPlaceTotalStars = 30;
    menu->UpdateStarCount(0);
    menu->StarReachedTicket();
    Run(31);  // half a second into the roll to 40%
    values->creatorsPlaceTotalStars = 60;
    menu->UpdateStarCount(0);
    menu->StarReachedTicket();
    // The displayed count jumps to the new total at once; only the percentage and the bar take
    // time to follow.
    EXPECT_EQ(menu->displayStars, 60);
    Run(30);  // where the first roll would have ended at 40%
    EXPECT_NE(Percent(), "40.0%");
    // Together with the 30 frames above this makes 70 since the second award, enough for its
    // one-second roll to finish.
    Run(40);
    EXPECT_EQ(Percent(), "80.0%");
    EXPECT_NEAR(
        engine::AsRect(Find("ULButtonContainerRideMenu/StarProgressContainer/Background/Bar"))
            ->sizeDelta()
            .x,
        128 + 192 * 0.8f, 0.01f);
}

TEST_F(BuilderMenuTest, NewTicketOnlyInTheBuilderAndNeverWithFourTickets) {
    auto* box = FindRootObject("Canvas")
                    ->transform()
                    ->Find("MessageMenu")
                    ->gameObject()
                    ->GetComponent<MessageMenuManager>();
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* levelType;
        int tickets;
        int stars;
        bool asked;
    };
    // The first two cases lie on either side of the 75 stars needed for the first ticket. The
    // other two have more than enough stars and are held back by the level type and by the four
    // tickets already earned.
    const Case cases[] = {
        {"Builder", 0, 80, true},
        {"Builder", 0, 70, false},
        {"", 0, 80, false},
        {"Builder", 4, 5000, false},
    };
    for (const Case& c : cases) {
        // A "NewTicket" left over from the first case would otherwise count as an answer in the
        // later ones.
        box->messageType.clear();
        session->gameLevelData.levelType = c.levelType;
        values->totalTicketsEarned = c.tickets;
        values->creatorsPlaceTotalStars = 0;
        // Going through zero stars first gives each case the same starting point, whatever the
        // case before it left on display.
        menu->UpdateStarCount(0);
        menu->displayStars = menu->totalStars;
        values->creatorsPlaceTotalStars = c.stars;
        menu->UpdateStarCount(0);
        menu->StarReachedTicket();
        Run(70);
        EXPECT_EQ(box->messageType == "NewTicket", c.asked)
            << c.levelType << ", " << c.tickets << " tickets, " << c.stars << " stars";
    }
}

}  // namespace
}  // namespace loopvard
