/*
 * Opens the message box by key, presses one of its buttons by path and checks what that press
 * changed. The tests follow the effects through the shared values object, the session, the save
 * slots and the static VolatileGameValues, which hold the world, difficulty and level chosen for
 * the next scene. ShowMessage has to come before the press, and in the difficulty tests
 * difficultyMessageAck is set between the two. Some effects are visible at once, such as the
 * chosen world, while others need frames to run first, such as the session taking over a new
 * level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/ui/Text.h"
#include "menus/MenuFixture.h"
#include "shop/IronSourceManager.h"
#include "state/GameConstants.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

using test::MenuTest;

// Adds the save slot menu and an ad manager to the opened menus, so that buttons acting outside
// the box have something to act on.
class MessageButtons : public MenuTest {
protected:
    void SetUp() override {
        OpenMenus();
        // The instance is static and may already exist, so one is created only when it is null.
        // The HintAdButton row dereferences it.
        if (!IronSourceManager::ironSourceInstance) {
            engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
        }
        slots = Slots();
        // No button under test writes 9 here. A 9 left after a press therefore proves that no
        // world was chosen, while 0, 1 or 2 proves that the press wrote one.
        VolatileGameValues::currentWorldNumber = 9;
        VolatileGameValues::currentLevelNumber = 9;
    }
    // Reads the ticket count exactly as displayed, colour tags and line break included, so the
    // expected strings must carry them too.
    static std::string Count() {
        return BoxPart("MessageContainer/Buttons/UnlockWorldButtons/TicketCountText/Text")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text;
    }
    // Star entries worth `stars` in world 1.
    void GiveStars(int stars) {
        // Clearing first makes each call set the total instead of adding to it. GiveStars(80)
        // gives 26 levels of 3 stars and a 27th with the remaining 2.
        values->seaSideLevelStars.clear();
        for (int level = 1; stars > 0; ++level, stars -= 3) {
            values->seaSideLevelStars.push_back({1, level, std::min(stars, 3)});
        }
    }

public:
    BuilderSaveLoadMenu* slots = nullptr;
};

// Runs the buttons that do not change the scene as one table. They can share a test because each
// row sets the slot numbers again and shows its own message.
TEST_F(MessageButtons, EachButtonTypeDoesItsAction) {
    struct Case {
        const char* key;
        const char* button;
        // Whether the press alone must close the box. The two builder slot buttons leave it open,
        // since they only switch the slot menu's type.
        bool closes;
        // Null when closing is the whole effect; otherwise it runs after the press.
        std::function<void(MessageButtons&)> check;
    };
    const Case cases[] = {
        {"NoHints", "Buttons/OKButton/OK", true, nullptr},
        {"ConfirmSaveOverwrite", "Buttons/YesNo/Yes", true,
         [](MessageButtons& t) { EXPECT_EQ(t.slots->activeSlotNumber, 4); }},
        {"ConfirmSaveOverwrite", "Buttons/YesNo/Close", true,
         [](MessageButtons& t) { EXPECT_EQ(t.slots->activeSlotNumber, 0); }},
        {"MoreHints", "Buttons/HintAdButton", true,
         [](MessageButtons&) {
             EXPECT_EQ(IronSourceManager::ironSourceInstance->reward, "Hints");
         }},
        {"CreatorsPlaceSaveMenu", "Buttons/CreatorsPlaceMenu/MenuBody/SaveSection/BuilderSaveMenu",
         false, [](MessageButtons& t) { EXPECT_EQ(t.slots->menuType, "Save"); }},
        {"CreatorsPlaceOpen", "Buttons/CreatorsPlaceMenu/MenuBody/LoadSection/BuilderLoadMenu",
         false, [](MessageButtons& t) { EXPECT_EQ(t.slots->menuType, "Load"); }},
        {"CrossingInstructions", "CloseMenuButton", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.button);
        // the overwrite question waits on slot 4
        slots->activeSlotNumber = 0;
        // Slot 4 is only a candidate until the answer: Yes makes it the active slot, and Close
        // leaves activeSlotNumber at the 0 set above.
        slots->potentialSaveSlotNum = 4;
        box->ShowMessage(c.key);
        PressInBox(c.button);
        // animateMenu is true while the box is open, so the expectation is the inverse of closes.
        EXPECT_EQ(box->animateMenu, !c.closes);
        if (c.check) {
            c.check(*this);
        }
    }
}

// A scene change is one at a time: one leaving button a test.
TEST_F(MessageButtons, NewDifficultyLeavesForTheMainMenu) {
    box->ShowMessage("HardLevelsAvailable");
    PressInBox("Buttons/MainMenuChoiceButtons/NewDifficulty");
    // Leaving for the main menu does not close the box, and the world number is already 0 without
    // an extra frame being run here.
    EXPECT_TRUE(box->animateMenu);
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 0);
}

// Opening the builder is a world choice like any other: world 1, difficulty 1 and the reserved
// builder level number, while the box stays open.
TEST_F(MessageButtons, TheSeasideBuilderButtonOpensTheBuilder) {
    box->ShowMessage("CreatorsPlaceOpen");
    PressInBox("Buttons/CreatorsPlaceMenu/MenuBody/New/NewButtons/BuilderSeasideButton");
    EXPECT_FALSE(box->animateMenu);
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 1);
    EXPECT_EQ(VolatileGameValues::difficultyLevel, 1);
    EXPECT_EQ(VolatileGameValues::currentLevelNumber, GameManager::BUILDER_LEVEL_NUMBER);
}

// Covers both sides of the lock in one box: a tap on the greyed button must change nothing, and
// the same button must work once world 2 is listed as unlocked.
TEST_F(MessageButtons, PiratesBuilderIsGreyedUntilTheSecondWorldOpens) {
    const std::string pirates =
        "Canvas/MessageMenu/Panel/MessageContainer/Buttons/CreatorsPlaceMenu/MenuBody/New/"
        "NewButtons/BuilderPiratesButton";
    box->ShowMessage("CreatorsPlaceOpen");
    Run(60);  // slid into sight
    auto* button = At(pirates)->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(button->IsInteractable());
    Tap(pirates);
    // The world is still the 9 from SetUp, so the tap on the disabled button chose nothing.
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 9);
    EXPECT_FALSE(BoxShows("MessageContainer/Buttons/CreatorsPlaceMenu/MenuBody/SaveSection"));
    // The lock follows this list, and the test shows the message again after changing it so that
    // the button state is worked out anew.
    values->worldUnlockMessageShown = {1, 2};
    box->ShowMessage("CreatorsPlaceOpen");
    Run(60);
    // The pointer from the first showing is still used here, so this checks that the existing
    // button is enabled.
    EXPECT_TRUE(button->IsInteractable());
    Tap(pirates);
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 2);
    EXPECT_EQ(VolatileGameValues::currentLevelNumber, GameManager::BUILDER_LEVEL_NUMBER);
}

TEST_F(MessageButtons, LoadNewDiffLevelAcknowledgesAndPlaysTheNextDifficulty) {
    box->ShowMessage("MedLevelsAvailable");
    // The pending pair is world 1, difficulty 2. Pressing the button moves it into
    // difficultyUnlockMessageShown, which is what marks the message as seen.
    box->difficultyMessageAck = {1, 2};
    PressInBox("Buttons/DifficultyChoiceButtons/LoadNewDiffLevel");
    EXPECT_FALSE(box->animateMenu);
    EXPECT_EQ(values->difficultyUnlockMessageShown, (std::vector<WorldDifficultyPair>{{1, 2}}));
    // The session takes over the new difficulty and level only while frames run, so these checks
    // wait, unlike the acknowledgement above.
    Run(120);
    EXPECT_EQ(session->currentDifficultyLevel, 2);
    EXPECT_EQ(session->currentLevelNumber, 1);
}

// The press acknowledges the message even though leaving is held back by a question. The world
// stays 9 until Yes is pressed.
TEST_F(MessageButtons, AnUnsavedBuilderAsksBeforeNewDifficultyLeaves) {
    session->currentLevelNumber = GameManager::BUILDER_LEVEL_NUMBER;
    // This flag together with the builder level number brings up the question; with the flag true,
    // the next test leaves directly.
    slots->saveCoasterUpToDate = false;
    box->ShowMessage("HardLevelsAvailable");
    box->difficultyMessageAck = {1, 3};
    PressInBox("Buttons/MainMenuChoiceButtons/NewDifficulty");
    EXPECT_EQ(values->difficultyUnlockMessageShown, (std::vector<WorldDifficultyPair>{{1, 3}}));
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 9);
    EXPECT_EQ(box->messageType, "ConfirmMainMenu");
    PressInBox("Buttons/YesNo/Yes");
    Run(2);
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 0);
}

TEST_F(MessageButtons, ASavedBuilderLeavesAtNewDifficulty) {
    session->currentLevelNumber = GameManager::BUILDER_LEVEL_NUMBER;
    slots->saveCoasterUpToDate = true;
    box->ShowMessage("HardLevelsAvailable");
    PressInBox("Buttons/MainMenuChoiceButtons/NewDifficulty");
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 0);
    // The message type is unchanged, which shows that no ConfirmMainMenu question took the box's
    // place.
    EXPECT_EQ(box->messageType, "HardLevelsAvailable");
}

// The faults this box once had, one row each.
TEST_F(MessageButtons, TicketsArePaidWhenDueAndOnlyOncePerBox) {
    // Star totals at which the first to fourth tickets fall due. The amounts below are picked
    // around them: 10 is under the first, 80 is past the first but short of 250.
    GameConstants::starsToUnlockTickets = {75, 250, 800, 1600};
    // A "NewTicket" box with no ticket due pays nothing.
    GiveStars(10);
    box->ShowMessage("NewTicket");
    PressInBox("Buttons/MainMenuChoiceButtons/Continue");
    EXPECT_EQ(values->playerTickets, 0);
    EXPECT_EQ(values->totalTicketsEarned, 0);
    // A due ticket is paid once, however often the box is acknowledged.
    GiveStars(80);
    box->ShowMessage("NewTicket");
    // The repeated presses try to collect the same ticket three times through two different
    // buttons. Both the balance and the earned total must stop at 1.
    PressInBox("Buttons/MainMenuChoiceButtons/NewDifficulty");
    PressInBox("Buttons/MainMenuChoiceButtons/NewDifficulty");
    PressInBox("Buttons/MainMenuChoiceButtons/Continue");
    EXPECT_EQ(values->playerTickets, 1);
    EXPECT_EQ(values->totalTicketsEarned, 1);
    // Outside the main menu no world can open, so nothing is spent.
    box->ShowMessage("UnlockWorld2");
    PressInBox("Buttons/UnlockWorldButtons/UnlockWithTicket");
    EXPECT_EQ(values->playerTickets, 1);
    EXPECT_EQ(values->ticketsUsed, 0);
    // With four earned the count line is its first line alone.
    values->totalTicketsEarned = 4;
    // Four earned tickets use up all four thresholds, so there is no next ticket to announce. The
    // balance is still 1, hence the singular word.
    box->ShowMessage("UnlockWorld3");
    EXPECT_EQ(Count(), "You have <color=#F47E1B>1 ticket</color>");
}

// Opening an unlock message can itself pay a ticket, and the payment must come first so that the
// count text and the ticket button show the new balance.
TEST_F(MessageButtons, TheUnlockBoxGrantsADueTicketBeforeItFillsThePanel) {
    GameConstants::starsToUnlockTickets = {75, 250, 800, 1600};
    GiveStars(300);  // past two thresholds: one ticket per opening
    box->ShowMessage("UnlockWorld2");
    EXPECT_EQ(values->playerTickets, 1);
    // One ticket has been earned, so the text measures against the second threshold: 250 - 300
    // gives -50.
    EXPECT_EQ(Count(),
              "You have <color=#F47E1B>1 ticket</color>\nEarn <color=#F47E1B>-50 more stars "
              "</color>for next ticket");
    EXPECT_TRUE(BoxShows("MessageContainer/Buttons/UnlockWorldButtons/UnlockWithTicket"));
    box->ShowMessage("UnlockWorld2");
    EXPECT_EQ(values->playerTickets, 2);
    EXPECT_EQ(values->totalTicketsEarned, 2);
    // With two earned, the next threshold is 800 and 300 stars do not reach it, so a third opening
    // pays nothing.
    box->ShowMessage("UnlockWorld2");
    EXPECT_EQ(values->playerTickets, 2);
    // Emptying the balance but not the earned total hides the ticket button without making another
    // ticket due. The text then counts 800 - 300 = 500 stars.
    values->playerTickets = 0;
    box->ShowMessage("UnlockWorld3");
    EXPECT_FALSE(BoxShows("MessageContainer/Buttons/UnlockWorldButtons/UnlockWithTicket"));
    EXPECT_EQ(Count(),
              "You have <color=#F47E1B>0 tickets</color>\nEarn <color=#F47E1B>500 more stars "
              "</color>for next ticket");
}

}  // namespace
}  // namespace loopvard
