/*
 * Holds the message box's texts and layout as a constant table and looks rows up by key. Callers
 * either walk the whole table through a span or ask for one row, which a scan from the top finds.
 * The rows sit in static storage and do not change, so the spans, pointers and string views handed
 * out need no owner and stay valid while the program runs.
 */
#include "menus/MessageCatalogue.h"

#include <array>

namespace loopvard {

namespace {

using engine::Vector2;
using Extra = MessageExtra;
// Has two effects by column: in the text column it switches the label off, in a layout column it
// keeps the value the box was reset to.
constexpr auto none = std::nullopt;
// Both heights go into messageY. A row may also carry its own value, as the two unlock rows do
// with -105.
constexpr float SHOWN_CLOSE_Y = -120.0f;
constexpr float HIDDEN_CLOSE_Y = -100.0f;

// A box with one plain message and its set, the close button hidden.
constexpr MessageRow Plain(std::string_view key, std::string_view text, std::string_view set) {
    // The values are matched by position to the fields of MessageRow, so a field added or moved
    // there must be added or moved here and in the full rows below.
    return {key, text, false, set, "", HIDDEN_CLOSE_Y, none, none, none, none, Extra::None};
}

// The size must equal the number of rows. One row too many does not compile, but one too few
// leaves a blank row at the end with an empty key, which FindMessage("") would then return. Keys
// are also written out as literals by callers, for example in ShowMessage("ConfirmMainMenu"), so a
// renamed key must be changed there too.
const std::array<MessageRow, 21> kCatalogue = {{
    {"MoreHints", "You are out of hints. Do you want more hints?", true, "HintAdButton", "",
     SHOWN_CLOSE_Y, none, none, none, none, Extra::HintsVideoState},
    Plain("NoHints", "No hint available. Try again later.", "OKButton"),
    Plain("ConfirmSaveOverwrite", "Do you want to overwrite existing roller coaster?", "YesNo"),
    Plain("ConfirmMainMenu", "You have unsaved changes. Are you sure you want to leave?", "YesNo"),
    Plain("CollectCoins",
          "Your first coaster! Collect your coins when you are done watching the ride.",
          "OKButton"),
    Plain("MedLevelsAvailable",
          "Medium difficulty levels available now. (Hint: they're worth more coins)",
          "DifficultyChoiceButtons"),
    Plain("HardLevelsAvailable",
          "Hard difficulty levels available now. (Hint: they're worth more coins)",
          "MainMenuChoiceButtons"),
    Plain("FirstMedLevel", "Tracks can move up and down in Medium and Hard levels.", "OKButton"),
    Plain("ExtraPieces", "HINT: Not all track pieces are used in this puzzle.", "OKButton"),
    Plain("LooseCoaster", "Yikes! Hurry and finish the track before the coasters crash!",
          "OKButton"),
    Plain("TutorialComplete", "Tutorial Complete! You're ready to build cool coasters!",
          "OKButton"),
    Plain("CustomizationMenu", "Have some free coins to buy new coasters!", "CustomizeButton"),
    Plain("MaxNature", "No more nature items allowed. Please remove items before adding more.",
          "OKButton"),
    Plain("BuilderAchievementError", "Builder Achievements Error", "OKButton"),
    Plain("PuzzleAchievementError", "Puzzle Achievements Error", "OKButton"),
    {"NewTicket", "You earned a New World Ticket! Unlock new worlds from the World Menu.", false,
     "MainMenuChoiceButtons", "NewTicket", HIDDEN_CLOSE_Y, Vector2{700, 900}, Vector2{0, -626},
     Vector2{0, -10}, none, Extra::WorldUnlockedSound},
    {"UnlockWorld2", "Pirates and cannon fire reign supreme in this tropical paradise", true,
     "UnlockWorldButtons", "Pirates", -105.0f, Vector2{700, 1075}, Vector2{0, -792}, Vector2{0, 48},
     38, Extra::TicketPanel},
    {"UnlockWorld3", "Build and ride your own thrilling roller coasters", true,
     "UnlockWorldButtons", "Creator", -105.0f, Vector2{700, 1075}, Vector2{0, -792}, Vector2{0, 48},
     38, Extra::TicketPanel},
    {"CrossingInstructions",
     "Crossing Instructions<size=40%>\n\n<size=80%><color=#F47E1B>Tracks must be different "
     "heights\nBottom track must be straight flat</color>",
     true, "", "TunnelInstuctions", -67.0f, Vector2{700, 900}, none, none, 38, Extra::None},
    {"CreatorsPlaceOpen", none, true, "CreatorsPlaceMenu", "", SHOWN_CLOSE_Y, Vector2{700, 750},
     Vector2{0, -38}, none, none, Extra::CreatorsNewLoad},
    {"CreatorsPlaceSaveMenu", none, true, "CreatorsPlaceMenu", "", SHOWN_CLOSE_Y, Vector2{700, 900},
     Vector2{0, -38}, none, none, Extra::CreatorsNewSaveLoad},
}};

}  // namespace

std::span<const MessageRow> MessageCatalogue() {
    return kCatalogue;
}

// Keys must match exactly, including case. If two rows shared a key, the upper one would win.
const MessageRow* FindMessage(std::string_view key) {
    // The loop variable has to be a reference: the address returned must be that of the table row,
    // not of a copy that ends with the loop.
    for (const MessageRow& row : kCatalogue) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace loopvard
