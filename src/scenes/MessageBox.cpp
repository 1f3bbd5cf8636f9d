/*
 * Builds the message box: a dimmed background, a panel with pictures, and a container with the
 * message and a set of buttons for each kind of message. The sets and pictures lie over one
 * another in the same area and are nearly all built active, so they have to be shown selectively
 * afterwards. A press on most buttons goes to a component on the same object, which knows the
 * button by its type string. The manager component is added at the very end, when the tree below
 * the box is complete.
 */
#include "scenes/MessageBox.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MessageMenuButton.h"
#include "menus/MessageMenuManager.h"
#include "scenes/CanvasParts.h"
#include "shop/StoreCustomButton.h"

namespace loopvard::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr float PANEL_WIDTH = 700.0f;
// Two of these at -160 and 160 cover -310 to -10 and 10 to 310: a gap of 20, and inside the
// panel's half width of 350.
constexpr Vector2 ROW_BUTTON{300, 110};
constexpr Vector2 WIDE_BUTTON{440, 110};
// The button row of the plain boxes, below the top of "Buttons".
constexpr float ROW_Y = -200.0f;
const engine::Color TEAL{0.16f, 0.7f, 0.66f, 1.0f};
const engine::Color CORAL{0.94f, 0.42f, 0.36f, 1.0f};
const engine::Color WHITE{1, 1, 1, 1};

// A box button whose press goes to its `MessageMenuButton` of that type.
GameObject* AddBoxButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                         const std::string& caption, const std::string& type,
                         engine::Color face = GOLD) {
    engine::Button* button = AddCaptionButton(name, parent, at, size, caption, face, nullptr);
    GameObject* object = button->gameObject();
    // Held as a handle that the listener tests at the press, so a press does nothing once the
    // component is gone.
    engine::Handle<MessageMenuButton> handler = object->AddComponent<MessageMenuButton>();
    handler->buttonType = type;
    button->onClick.AddListener([handler] {
        if (handler) {
            handler->MessageMenuButtonPressed();
        }
    });
    // Relies on the caption being a child named "Text" with a text component; neither lookup is
    // tested, so a renamed caption breaks here.
    object->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->fontSize = 46;
    return object;
}

// A group of buttons hanging from the top of "Buttons".
GameObject* AddSet(const std::string& name, Transform* buttons) {
    // The set has no height of its own. It serves as a point to measure from, so the buttons in it
    // are placed by their distance below the top.
    GameObject* set = AddUIRect(name, buttons, {0, 0}, {PANEL_WIDTH, 0});
    AnchorAt(set, {0.5f, 1.0f});
    return set;
}

// Adds the sets that have a single row of buttons, at the same height. "Continue" occurs in two of
// them, so that name is unique only together with the name of its set.
void AddPlainSets(Transform* buttons) {
    AddBoxButton("OK", AddSet("OKButton", buttons)->transform(), {0, ROW_Y}, ROW_BUTTON, "OK",
                 "OK");
    Transform* yesNo = AddSet("YesNo", buttons)->transform();
    AddBoxButton("Yes", yesNo, {-160, ROW_Y}, ROW_BUTTON, "YES", "Yes");
    AddBoxButton("Close", yesNo, {160, ROW_Y}, ROW_BUTTON, "NO", "Close", CORAL);
    GameObject* hint = AddBoxButton("HintAdButton", buttons, {0, ROW_Y}, WIDE_BUTTON, "WATCH VIDEO",
                                    "MoreHints", TEAL);
    // This button has no set around it and is tied to the top of "Buttons" itself. The pivot in
    // its middle makes ROW_Y the height of its centre.
    AnchorAt(hint, {0.5f, 1.0f});
    engine::AsRect(hint->transform())->SetPivot({0.5f, 0.5f});
    AddPicture("VideoIcon", hint->transform(), {-175, 0}, {64, 64}, "Video", INK);
    Transform* mainMenu = AddSet("MainMenuChoiceButtons", buttons)->transform();
    AddBoxButton("NewDifficulty", mainMenu, {-160, ROW_Y}, ROW_BUTTON, "WORLD MENU",
                 "NewDifficulty", TEAL);
    AddBoxButton("Continue", mainMenu, {160, ROW_Y}, ROW_BUTTON, "CONTINUE", "Continue");
    Transform* difficulty = AddSet("DifficultyChoiceButtons", buttons)->transform();
    AddBoxButton("LoadNewDiffLevel", difficulty, {-160, ROW_Y}, ROW_BUTTON, "PLAY NOW",
                 "LoadNewDiffLevel", TEAL);
    AddBoxButton("Continue", difficulty, {160, ROW_Y}, ROW_BUTTON, "CONTINUE", "Continue");
    // The shop's customisation gift.
    engine::Button* customize = AddCaptionButton(
        "CustomizeOpenFromMessageMenu", AddSet("CustomizeButton", buttons)->transform(), {0, ROW_Y},
        WIDE_BUTTON, "CUSTOMIZE", TEAL, nullptr);
    // Here a press goes to the shop's component and not to a `MessageMenuButton`, which is why the
    // button isn't made with `AddBoxButton`.
    auto* gift = customize->gameObject()->AddComponent<StoreCustomButton>();
    gift->buttonType = "CustomizeOpenFromMessageMenu";
    engine::Handle<StoreCustomButton> heldGift = gift;
    customize->onClick.AddListener([heldGift] {
        if (heldGift)
            heldGift->StoreCustomButtonPressed();
    });
}

// Builds the choice for a locked world: a button to unlock it, or a notice in its place, with the
// count text below.
void AddUnlockWorldSet(Transform* buttons) {
    Transform* set = AddSet("UnlockWorldButtons", buttons)->transform();
    GameObject* unlock =
        AddBoxButton("UnlockWithTicket", set, {0, -70}, WIDE_BUTTON, "UNLOCK", "UnlockWithTicket");
    AddPicture("TicketIcon", unlock->transform(), {-165, 0}, {80, 80}, "Ticket", INK);
    AddUIBurst("UnlockParticles", unlock->transform(), {0, 0}, "Star", GOLD, 24);
    // Shares its place with the unlock button and starts hidden; to show it, the button must be
    // hidden.
    AddLabel("ComingSoonText", set, {0, -70}, {600, 110}, "COMING SOON", 52, WHITE)
        ->gameObject()
        ->SetActive(false);
    // Two lines: the tickets in hand, the stars still missing.
    GameObject* count = AddUIRect("TicketCountText", set, {0, -205}, {660, 130});
    engine::Text* line = AddLabel("Text", count->transform(), {0, 0}, {660, 130}, "", 32, WHITE);
    // Allows markup inside the text; with the overflow below, lines that need more than the height
    // of 130 are still drawn.
    line->supportRichText = true;
    line->verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
}

// A builder choice: a park icon over its label.
GameObject* AddParkButton(const std::string& name, Transform* parent, Vector2 at,
                          const std::string& label, const std::string& type, engine::Color park) {
    GameObject* button = AddBoxButton(name, parent, at, {280, 200}, label, type);
    // Moves the caption down to make room for the icon: with a height of 60 at -60 it covers -90
    // to -30, and the icon of 110 at 25 covers -30 to 80, so they meet without overlapping.
    auto* text = engine::AsRect(button->transform()->Find("Text"));
    text->SetSizeDelta({280, 60});
    text->SetAnchoredPosition({0, -60});
    // Replaces the size of 46 set by `AddBoxButton`; the longer park names have to fit a width of
    // 280.
    text->GetComponent<engine::Text>()->fontSize = 34;
    AddPicture("ParkIcon", button->transform(), {0, 25}, {110, 110}, "Home", park);
    return button;
}

// Builds the builder's menu as a column of three sections: a new park, saving and loading. The
// sections are separate objects, so one can be shown or hidden without touching the others.
void AddCreatorsPlaceSet(Transform* buttons) {
    Transform* menu = AddSet("CreatorsPlaceMenu", buttons)->transform();
    GameObject* body = AddUIRect("MenuBody", menu, {0, 0}, {PANEL_WIDTH, 0});
    AnchorAt(body, {0.5f, 1.0f});
    auto* column = body->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 30;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // The column only places the sections; their widths and heights stay as given below.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // The body's height follows its content: with the three sections it is 320 + 120 + 120 + 2 *
    // 30 = 620.
    body->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    Transform* fresh = AddUIRect("New", body->transform(), {0, 0}, {PANEL_WIDTH, 320})->transform();
    AddLabel("Title", fresh, {0, 120}, {600, 70}, "CREATORS PLACE", 52, WHITE);
    // Covers -140 to 60 in the section, below the title, which reaches down to 120 - 35 = 85.
    GameObject* choices = AddUIRect("NewButtons", fresh, {0, -40}, {640, 200});
    // At -155 and 155 the two buttons of 280 leave a gap of 30 and end at 295, inside the width of
    // 640.
    AddParkButton("BuilderSeasideButton", choices->transform(), {-155, 0}, "SEASIDE PARK",
                  "BuilderSeaside", TEAL);
    AddParkButton("BuilderPiratesButton", choices->transform(), {155, 0}, "PIRATES COVE",
                  "BuilderPirates", CORAL);
    Transform* save =
        AddUIRect("SaveSection", body->transform(), {0, 0}, {PANEL_WIDTH, 120})->transform();
    AddBoxButton("BuilderSaveMenu", save, {0, 0}, WIDE_BUTTON, "SAVE COASTER", "BuilderSaveMenu");
    Transform* load =
        AddUIRect("LoadSection", body->transform(), {0, 0}, {PANEL_WIDTH, 120})->transform();
    AddBoxButton("BuilderLoadMenu", load, {0, 0}, WIDE_BUTTON, "LOAD COASTER", "BuilderLoadMenu");
}

// Adds the pictures that go with certain messages, around the middle of the panel. They overlap,
// and none of them is hidden here.
void AddPictures(Transform* panel) {
    GameObject* images = AddUIRect("Images", panel, {0, 0}, {0, 0});
    engine::AsRect(images->transform())->SetAnchors({0, 0}, {1, 1});
    Transform* at = images->transform();
    AddPicture("NewTicketPicture", at, {0, -20}, {420, 420}, "Ticket", GOLD);
    AddPicture("PiratesPicture", at, {0, 0}, {520, 480}, "Burst", CORAL);
    AddPicture("CreatorPicture", at, {0, 0}, {520, 480}, "Trophy", TEAL);
    // Two pieces crossing: the upper one high and turned, the lower one flat.
    GameObject* crossing = AddUIRect("TunnelInstuctionsPicture", at, {0, -90}, {520, 420});
    AddPicture("LowerTrack", crossing->transform(), {0, -60}, {480, 90}, "",
               {0.6f, 0.6f, 0.65f, 1});
    // Added second, so it is drawn over the lower piece; that order is what makes it look like the
    // upper one.
    AddPicture("UpperTrack", crossing->transform(), {0, 60}, {90, 400}, "", GOLD);
}

}  // namespace

// Builds the box under `canvas` and returns its root, which fills the canvas.
GameObject* BuildMessageMenu(Transform* canvas) {
    GameObject* box = AddUIRect("MessageMenu", canvas, {0, 0}, {0, 0});
    engine::AsRect(box->transform())->SetAnchors({0, 0}, {1, 1});
    Transform* root = box->transform();
    // Catches touches beside the panel, so they don't reach what lies behind the box.
    AddPicture("Background", root, {0, 0}, {1080, 1920}, "", {0, 0, 0, 0.6f})
        ->GetComponent<engine::Image>()
        ->raycastTarget = true;

    GameObject* panel =
        AddPicture("Panel", root, {0, 0}, {PANEL_WIDTH, 500}, "RoundedPanel", PANEL_COLOR);
    panel->GetComponent<engine::Image>()->raycastTarget = true;
    // Comes before the message container, so the text and the buttons are drawn over the pictures.
    AddPictures(panel->transform());
    GameObject* container = AddUIRect("MessageContainer", panel->transform(), {0, 0}, {0, 0});
    // A line of no height along the panel's top edge: positions inside count down from there and
    // don't shift when the panel's height changes.
    auto* containerRect = engine::AsRect(container->transform());
    containerRect->SetAnchors({0, 1}, {1, 1});
    containerRect->SetPivot({0.5f, 1.0f});
    Transform* inside = container->transform();
    engine::Text* message = AddLabel("Message", inside, {0, -105}, {620, 260}, "", 48, WHITE);
    AnchorAt(message->gameObject(), {0.5f, 1.0f});
    message->alignment = engine::TextAnchor::UpperCenter;
    message->supportRichText = true;
    // Starts 211 below the panel's top, so a row at ROW_Y has its centre at 211 + 200 = 411 and
    // its lower edge at 466, inside the panel's height of 500.
    GameObject* buttons = AddUIRect("Buttons", inside, {0, -211}, {PANEL_WIDTH, 0});
    AnchorAt(buttons, {0.5f, 1.0f});
    AddPlainSets(buttons->transform());
    AddUnlockWorldSet(buttons->transform());
    AddCreatorsPlaceSet(buttons->transform());
    GameObject* close =
        AddBoxButton("CloseMenuButton", inside, {240, 0}, {90, 90}, "X", "Close", CORAL);
    AnchorAt(close, {0.5f, 1.0f});
    // Sets the position again after the anchoring, now counted from the top middle: 240 to the
    // right and 20 down.
    engine::AsRect(close->transform())->SetAnchoredPosition({240, -20});

    // Hangs on the root and comes after the panel, so the coins are drawn in front of it.
    AddUIBurst("CoinBurst", root, {0, 0}, "Coin", GOLD, 30);
    // Added when the children exist, so a search for them by name finds the full tree however
    // early the manager makes it.
    box->AddComponent<MessageMenuManager>();
    return box;
}

}  // namespace loopvard::scenes
