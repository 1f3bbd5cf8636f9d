/*
 * Checks the message box of a world scene against a table that gives, for each message key, the
 * text, buttons, picture and layout it must show. One test walks the whole table on a single box;
 * the others follow the box as it slides in, is replaced, closes, meets an unknown key and takes
 * an acknowledgement. Expected values are written out here, and the catalogue lends only its size,
 * so a change there has to be repeated in the table. Each test calls OpenMenus first, because that
 * is what finds the box.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuFixture.h"
#include "menus/MessageCatalogue.h"
#include "shop/IronSourceManager.h"

namespace loopvard {
namespace {

using engine::Vector2;
using test::MenuTest;

// The button groups under Buttons. Each key is checked against the full list, so a group left on
// by mistake is noticed only if it is named here.
const char* const kSets[] = {"OKButton",
                             "YesNo",
                             "HintAdButton",
                             "MainMenuChoiceButtons",
                             "DifficultyChoiceButtons",
                             "CustomizeButton",
                             "UnlockWorldButtons",
                             "CreatorsPlaceMenu"};
// The same for the pictures under Images. A path that leads nowhere reads as hidden, so these must
// match the scene's object names letter for letter.
const char* const kPictures[] = {"NewTicketPicture", "PiratesPicture", "CreatorPicture",
                                 "TunnelInstuctionsPicture"};

// What one key must show. Messages are matched by their beginning, and messageY and fontSize count
// only when there is a text. An empty set or picture matches no name, so all of them must then be
// hidden.
struct Row {
    const char* key;
    const char* textStart;  // null: the label is off
    bool close;
    const char* set;      // "" none
    const char* picture;  // "" none
    Vector2 panel;
    float messageY;
    Vector2 buttonsAt;
    Vector2 imagesAt;
    int fontSize;
};

// The layout most keys share; rows with a picture or a menu of their own spell out a taller panel.
constexpr Vector2 SMALL{700, 500};
constexpr Vector2 BUTTONS{0, -211};
constexpr Vector2 NO_SHIFT{0, 0};

// The rows are shown one after another without closing the box, so each also checks that the row
// before it left nothing behind: UnlockWorld2 must clear NewTicket's picture and buttons.
const Row kRows[] = {
    {"MoreHints", "You are out of hints. Do you want more hints?", true, "HintAdButton", "", SMALL,
     -120, BUTTONS, NO_SHIFT, 48},
    {"NoHints", "No hint available. Try again later.", false, "OKButton", "", SMALL, -100, BUTTONS,
     NO_SHIFT, 48},
    {"ConfirmSaveOverwrite", "Do you want to overwrite existing roller coaster?", false, "YesNo",
     "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"ConfirmMainMenu", "You have unsaved changes. Are you sure you want to leave?", false, "YesNo",
     "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"CollectCoins", "Your first coaster! Collect your coins when you are done watching the ride.",
     false, "OKButton", "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"MedLevelsAvailable",
     "Medium difficulty levels available now. (Hint: they're worth more coins)", false,
     "DifficultyChoiceButtons", "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"HardLevelsAvailable",
     "Hard difficulty levels available now. (Hint: they're worth more coins)", false,
     "MainMenuChoiceButtons", "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"FirstMedLevel", "Tracks can move up and down in Medium and Hard levels.", false, "OKButton",
     "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"ExtraPieces", "HINT: Not all track pieces are used in this puzzle.", false, "OKButton", "",
     SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"LooseCoaster", "Yikes! Hurry and finish the track before the coasters crash!", false,
     "OKButton", "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"TutorialComplete", "Tutorial Complete! You're ready to build cool coasters!", false,
     "OKButton", "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"CustomizationMenu", "Have some free coins to buy new coasters!", false, "CustomizeButton", "",
     SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"MaxNature", "No more nature items allowed. Please remove items before adding more.", false,
     "OKButton", "", SMALL, -100, BUTTONS, NO_SHIFT, 48},
    {"BuilderAchievementError", "Builder Achievements Error", false, "OKButton", "", SMALL, -100,
     BUTTONS, NO_SHIFT, 48},
    {"PuzzleAchievementError", "Puzzle Achievements Error", false, "OKButton", "", SMALL, -100,
     BUTTONS, NO_SHIFT, 48},
    {"NewTicket",
     "You earned a New World Ticket! Unlock new worlds from the World Menu.",
     false,
     "MainMenuChoiceButtons",
     "NewTicketPicture",
     {700, 900},
     -100,
     {0, -626},
     {0, -10},
     48},
    {"UnlockWorld2",
     "Pirates and cannon fire reign supreme in this tropical paradise",
     true,
     "UnlockWorldButtons",
     "PiratesPicture",
     {700, 1075},
     -105,
     {0, -792},
     {0, 48},
     38},
    {"UnlockWorld3",
     "Build and ride your own thrilling roller coasters",
     true,
     "UnlockWorldButtons",
     "CreatorPicture",
     {700, 1075},
     -105,
     {0, -792},
     {0, 48},
     38},
    {"CrossingInstructions",
     "Crossing Instructions<size=40%>\n\n<size=80%><color=#F47E1B>",
     true,
     "",
     "TunnelInstuctionsPicture",
     {700, 900},
     -67,
     BUTTONS,
     NO_SHIFT,
     38},
    {"CreatorsPlaceOpen",
     nullptr,
     true,
     "CreatorsPlaceMenu",
     "",
     {700, 750},
     -120,
     {0, -38},
     NO_SHIFT,
     48},
    {"CreatorsPlaceSaveMenu",
     nullptr,
     true,
     "CreatorsPlaceMenu",
     "",
     {700, 900},
     -120,
     {0, -38},
     NO_SHIFT,
     48},
};

// Position relative to the anchor, in canvas units. The transform must be a UI element with a
// rectangle.
Vector2 Position(engine::Transform* t) {
    return engine::AsRect(t)->anchoredPosition();
}

TEST_F(MenuTest, EveryKeyShowsItsTextButtonsPictureAndLayout) {
    OpenMenus();
    // A message added to the catalogue without a row here stops the test at once, rather than
    // going unchecked.
    ASSERT_EQ(std::size(kRows), MessageCatalogue().size());
    for (const Row& row : kRows) {
        // Adds the key to each failure below; otherwise the row at fault couldn't be told.
        SCOPED_TRACE(row.key);
        box->ShowMessage(row.key);
        EXPECT_EQ(box->messageType, row.key);
        EXPECT_TRUE(box->animateMenu);
        EXPECT_TRUE(Active("Canvas/MessageMenu/Background"));
        auto* label =
            BoxPart("MessageContainer/Message")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(BoxShows("MessageContainer/Message"), row.textStart != nullptr);
        if (row.textStart != nullptr) {
            // rfind from position 0 can match only at the very start, so this is a "starts with"
            // check. The crossing text needs it, as its row gives only the heading.
            EXPECT_EQ(label->text.rfind(row.textStart, 0), 0u) << label->text;
            EXPECT_EQ(Position(BoxPart("MessageContainer/Message")), Vector2(0, row.messageY));
            EXPECT_EQ(label->fontSize, row.fontSize);
        }
        EXPECT_EQ(BoxShows("MessageContainer/CloseMenuButton"), row.close);
        for (const char* set : kSets) {
            // Compared as std::string, because two char pointers would be compared by address.
            // Exactly the row's own group may show.
            EXPECT_EQ(BoxShows(std::string("MessageContainer/Buttons/") + set),
                      std::string(set) == row.set)
                << set;
        }
        for (const char* picture : kPictures) {
            EXPECT_EQ(BoxShows(std::string("Images/") + picture),
                      std::string(picture) == row.picture)
                << picture;
        }
        // The empty path stands for the panel itself.
        EXPECT_EQ(engine::AsRect(BoxPart(""))->sizeDelta(), row.panel);
        EXPECT_EQ(Position(BoxPart("MessageContainer/Buttons")), row.buttonsAt);
        EXPECT_EQ(Position(BoxPart("Images")), row.imagesAt);
        EXPECT_TRUE(session->menuStoppingPlaytime);
    }
}

TEST_F(MenuTest, ANewMessageReplacesTheOldAndSlidesUpFromBelowTheScreen) {
    OpenMenus();
    auto* panel = engine::AsRect(BoxPart(""));
    box->ShowMessage("NoHints");
    // Long enough for the first slide to end, so the box is seen to leave the middle when the next
    // message comes.
    Run(120);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    box->ShowMessage("UnlockWorld2");
    // Parked with the height before the resize: the small box's.
    const float screen = static_cast<float>(engine::Screen::height()) / box->canvasScale;
    // Half the box and half the screen below the middle, just out of sight. With a canvas 1920
    // high that is -250 - 960 = -1210; the new box's 1075 would give -1497.5 instead.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -500.0f / 2 - screen / 2);
    // The buttons are swapped within ShowMessage: no frame has run since.
    EXPECT_FALSE(BoxShows("MessageContainer/Buttons/OKButton"));
    EXPECT_TRUE(BoxShows("MessageContainer/Buttons/UnlockWorldButtons"));
    // One frame must already lift the box, and the longer run below must bring it to rest at 0.
    Run(1);
    EXPECT_GT(panel->anchoredPosition().y, -500.0f / 2 - screen / 2);
    Run(120);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
}

TEST_F(MenuTest, ClosingParksTheBoxAndGivesThePlayTimeBack) {
    OpenMenus();
    box->ShowMessage("ExtraPieces");
    EXPECT_TRUE(session->menuStoppingPlaytime);
    // Calls the button's click directly, with no touch, so it works although the box is still
    // parked below the screen.
    PressInBox("Buttons/OKButton/OK");
    EXPECT_FALSE(box->animateMenu);
    EXPECT_FALSE(session->menuStoppingPlaytime);
    EXPECT_FALSE(Active("Canvas/MessageMenu/Background"));
    EXPECT_FALSE(BoxShows("MessageContainer/Buttons/OKButton"));
    // Closing keeps the key of the last message.
    EXPECT_EQ(box->messageType, "ExtraPieces");
}

TEST_F(MenuTest, AnUnknownKeyOpensAnEmptyBoxThatTheCloseButtonLeaves) {
    OpenMenus();
    box->ShowMessage("NoSuchMessage");
    EXPECT_TRUE(box->animateMenu);
    // With no buttons and no text, the close button is the only way out, so an unknown key must
    // show it.
    EXPECT_TRUE(BoxShows("MessageContainer/CloseMenuButton"));
    EXPECT_EQ(BoxPart("MessageContainer/Message")->gameObject()->GetComponent<engine::Text>()->text,
              "");
    for (const char* set : kSets) {
        EXPECT_FALSE(BoxShows(std::string("MessageContainer/Buttons/") + set)) << set;
    }
    PressInBox("CloseMenuButton");
    EXPECT_FALSE(box->animateMenu);
}

TEST_F(MenuTest, TheHintsVideoButtonFollowsTheVideosAvailability) {
    OpenMenus();
    box->ShowMessage("MoreHints");
    auto* button = BoxPart("MessageContainer/Buttons/HintAdButton")
                       ->gameObject()
                       ->GetComponent<engine::Button>();
    const IronSourceManager* ads = IronSourceManager::ironSourceInstance;
    // The scene may have no ads manager; the button must then be off, just as when no video is
    // ready.
    EXPECT_EQ(button->interactable, ads != nullptr && ads->RewardAdAvailable());
    // Both states are also set by hand, so each is checked whatever the ads report. The face's
    // colour must change along with the button.
    box->EnableAddHintsButton(false);
    EXPECT_FALSE(button->interactable);
    auto* face = button->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(engine::Color32(face->color), box->disabledColor);
    box->EnableAddHintsButton(true);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(engine::Color32(face->color), box->enabledColor);
}

TEST_F(MenuTest, OkButtonPressAcknowledgesAndLeavesTheBoxOpen) {
    OpenMenus();
    box->ShowMessage("MedLevelsAvailable");
    // Set by hand after the message is shown: world 1 with difficulty 2 is the pair that the press
    // must add to the shown list.
    box->difficultyMessageAck = {1, 2};
    box->OkButtonPress();
    // OkButtonPress only acknowledges. In the closing test above it is the click on an OK button
    // that shuts the box.
    EXPECT_TRUE(box->animateMenu);
    EXPECT_EQ(values->difficultyUnlockMessageShown, (std::vector<WorldDifficultyPair>{{1, 2}}));
}

}  // namespace
}  // namespace loopvard
