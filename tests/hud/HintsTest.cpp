/*
 * Checks what pressing the hint button does to the hint counts, the track pieces and the message
 * menu. The fixture lays a small ring with chosen pieces out of place, presses the button through
 * the menu manager and runs frames so that the pieces can turn. A last test goes through the
 * stored layouts for one that the forward search cannot solve.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/RingFixture.h"
#include "menus/MessageMenuManager.h"
#include "ride/StoredLayouts.h"

namespace loopvard {
namespace {

class HintsTest : public test::RingTest {
protected:
    void SetUp() override {
        // The base set-up must come first, because the menus are looked up in the scene right
        // after it.
        RingTest::SetUp();
        menus = FindInRoot<CoasterMenuManager>("Canvas");
        ASSERT_NE(menus, nullptr);
        messages = menus->GetMessageMenuManager();
        ASSERT_NE(messages, nullptr);
    }
    void Press() {
        menus->HintButtonPress(true);
        Run(2);
    }
    std::string CountShown() {
        engine::GameObject* left = menus->GetLowerLeftButtonContainer();
        auto* text = left->transform()
                         ->Find("HintButton")
                         ->gameObject()
                         ->GetComponentInChildren<engine::Text>(true);
        return text != nullptr ? text->text : "";
    }

    CoasterMenuManager* menus = nullptr;
    MessageMenuManager* messages = nullptr;
};

TEST_F(HintsTest, LastHintIsSpentThenMoreHintsIsOffered) {
    LayRing({1, 0, 0, 0, 0});
    values->hintsAvailable = 1;
    // A press moves one hint from available to used, so 1 and 4 become 0 and 5.
    values->hintsUsed = 4;
    Press();
    EXPECT_EQ(values->hintsAvailable, 0);
    EXPECT_EQ(values->hintsUsed, 5);
    EXPECT_EQ(CountShown(), "0");
    EXPECT_TRUE(Piece(1)->movingToHint);
    // The turn takes a number of frames; once it is over, the hinted piece is locked in place.
    Run(90);
    EXPECT_TRUE(Piece(1)->trackLocked);
    EXPECT_FALSE(menus->movingToHint);

    // With no hints left the press opens the offer, and both counts stay as they were.
    Press();
    EXPECT_EQ(messages->messageType, "MoreHints");
    EXPECT_EQ(values->hintsAvailable, 0);
    EXPECT_EQ(values->hintsUsed, 5);
}

// A press while a hinted piece, or any piece, moves does nothing but end the
// button's pulse.
TEST_F(HintsTest, PressWhileAPieceMovesIsIgnored) {
    LayRing({2, 2, 0, 0, 0});
    values->hintsAvailable = 5;
    Press();
    ASSERT_EQ(values->hintsAvailable, 4);
    menus->AnimateHintButton(true);
    // Called directly rather than through Press, so that no frame passes and the first hinted
    // piece is still moving.
    menus->HintButtonPress(true);
    EXPECT_EQ(values->hintsAvailable, 4);
    EXPECT_TRUE(menus->playerAckdHintAnimationThisLevel);
    Run(120);
    ASSERT_FALSE(menus->movingToHint);

    Piece(4)->Rotate();
    Run(2);
    // Here the player's own turn is under way and no hint is, which is the other reason to ignore
    // a press.
    ASSERT_TRUE(Piece(4)->trackRotating);
    menus->HintButtonPress(true);
    EXPECT_EQ(values->hintsAvailable, 4);
    EXPECT_FALSE(menus->movingToHint);
}

TEST_F(HintsTest, NoSolutionEitherWayTellsThePlayerAndCostsNothing) {
    LayRing({1, 0, 0, 0, 1});
    // The piece is out of place and locked, so neither search direction can use it to close the
    // ring.
    Piece(5)->trackLocked = true;
    values->hintsAvailable = 3;
    values->hintsUsed = 2;
    const float stationYaw = Yaw(station);
    Press();
    EXPECT_EQ(messages->messageType, "NoHints");
    EXPECT_EQ(values->hintsAvailable, 3);
    EXPECT_EQ(values->hintsUsed, 2);
    EXPECT_FALSE(menus->movingToHint);
    EXPECT_FLOAT_EQ(Yaw(station), stationYaw);
}

// A layout whose forward search gives up is hinted by the reversed one; the
// station, which loose coasters start on, never turns.
TEST(HintsReverse, ReverseSearchHintsWithoutTurningTheStation) {
    test::LayoutScene scene(catalogue::Layout::Default);
    for (const test::StoredLayout& layout : test::AllStoredLayouts()) {
        GameManager* session = scene.Build(layout);
        auto* tester = FindInRoot<LevelTester>("RuntimeScripts");
        // Skips layouts where the forward search gives a hint or leaves a solution behind. The
        // first one that passes is tested and ends the test.
        if (session == nullptr || tester == nullptr || tester->GiveHint(true) ||
            !tester->solutionList.empty()) {
            continue;
        }
        SCOPED_TRACE(layout.Name());
        auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
        ASSERT_NE(menus, nullptr);
        // Set after the probe above, so the counts checked below reflect the button press alone.
        GameValues::instance->hintsAvailable = 10;
        GameValues::instance->hintsUsed = 0;
        engine::Transform* station = tester->GetFirstTrack()->transform();
        // Kept as a value, so that it can be compared with the station's rotation in later frames.
        const engine::Quaternion turn = station->rotation();
        menus->HintButtonPress(true);
        for (int frame = 0; frame < 10; ++frame) {
            EXPECT_EQ(station->rotation(), turn);
            scene.Run(1);
        }
        EXPECT_EQ(GameValues::instance->hintsAvailable, 9);
        EXPECT_EQ(GameValues::instance->hintsUsed, 1);
        EXPECT_TRUE(menus->movingToHint);
        return;
    }
    // Reports a skip rather than a pass when the loop found no layout to test.
    GTEST_SKIP() << "no layout needs the reverse search";
}

}  // namespace
}  // namespace loopvard
