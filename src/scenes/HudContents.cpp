/*
 * Fills a level canvas with its counters, buttons and side panels, some as additions to a HUD that
 * already stands. AddHudContents sizes the HUD to its parent, then hands corner containers to
 * small helpers, reusing the ones it finds by name and making those that are absent.
 * AddBuilderMenu lays out a second full-screen menu that starts hidden and shares the rate button
 * helper with the HUD. Presses travel from a button's listener through a handle to a component on
 * the same button object. The functions read the parent's rectangle once, so the canvas must have
 * its final size before they run.
 */
#include "scenes/HudContents.h"

#include "builder/BuilderMenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterTopBannerButton.h"
#include "hud/HintButton.h"
#include "level/SceneLookup.h"
#include "menus/OpenRateMenuButton.h"
#include "scenes/AuthoringPanel.h"
#include "scenes/BuilderMenuContents.h"
#include "scenes/BuilderRideMenu.h"
#include "scenes/CanvasParts.h"
#include "scenes/MessageBox.h"
#include "scenes/RatingMenu.h"
#include "scenes/TutorialPointer.h"

namespace loopvard::scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color WHITE{1, 1, 1, 1};

// The named corner container of the HUD; one the HUD lacks is made at its
// corner, as the others are held.
engine::Transform* Container(GameObject* menu, const char* name, Vector2 corner) {
    // The search comes first so that buttons already placed in a corner, such as undo or view,
    // share one container with the additions made here.
    if (engine::Transform* found = FindChildNamed(menu->transform(), name)) {
        return found;
    }
    GameObject* made = AddUIRect(name, menu->transform(), {0, 0}, {420, 150});
    AnchorAt(made, corner);
    // The offset points inwards from whichever corner was asked for: the upper left {0, 1} gives
    // (30, -65), the lower right {1, 0} would give (-30, 65).
    engine::AsRect(made->transform())
        ->SetAnchoredPosition({corner.x > 0.5f ? -30.0f : 30.0f, corner.y > 0.5f ? -65.0f : 65.0f});
    return made->transform();
}

// A hidden rate button that opens the rate panel.
void AddOpenRateButton(engine::Transform* container) {
    engine::Button* button =
        AddCaptionButton("RateButton", container, {0, 0}, {420, 130}, "RATE US", GOLD, nullptr);
    engine::Handle<OpenRateMenuButton> handler =
        button->gameObject()->AddComponent<OpenRateMenuButton>();
    // The listener keeps a handle and tests it on each press, so a press after the component is
    // gone does nothing.
    button->onClick.AddListener([handler] {
        if (handler) {
            handler->RateMenuGameButtonPress();
        }
    });
    // The listener is attached before the object is switched off, so whoever shows the button
    // later has only to activate it.
    button->gameObject()->SetActive(false);
}

void AddSettingsButton(engine::Transform* upperLeft) {
    engine::Button* button =
        AddCaptionButton("SettingsButton", upperLeft, {-110, 0}, {150, 150}, "", GOLD, nullptr);
    // The caption is left empty because this picture serves as the button's face.
    AddPicture("Icon", button->transform(), {0, 0}, {96, 96}, "Gear", INK);
    engine::Handle<CoasterTopBannerButton> handler =
        button->gameObject()->AddComponent<CoasterTopBannerButton>();
    button->onClick.AddListener([handler] {
        if (handler)
            handler->TopBannerButtonPressed();
    });
}

void AddCoinsAndLabel(engine::Transform* upperRight) {
    GameObject* coins = AddUIRect("CoinScoreContainer", upperRight, {0, 0}, {420, 110});
    GameObject* icon =
        AddPicture("CoinIcon", coins->transform(), {-150, 0}, {90, 90}, "Coin", GOLD);
    AddUIRect("ParticleTarget", icon->transform(), {0, 0}, {10, 10});
    // Left alignment keeps the first digit beside the coin as the number gets longer; a centred
    // text would spread towards the icon.
    AddLabel("CoinsText", coins->transform(), {40, 0}, {300, 100}, "0", 64, INK)->alignment =
        engine::TextAnchor::MiddleLeft;
    GameObject* level = AddUIRect("LevelNumberContainer", upperRight, {0, -100}, {420, 80});
    AddLabel("Level", level->transform(), {0, 0}, {420, 80}, "", 48, INK);
    // The view button waits below the coins, parked off the screen's right
    // edge, which lies a margin beyond the container's.
    if (auto* view = engine::AsRect(upperRight->Find("ViewButton"))) {
        // Anchors are fractions of the container's width, so the 30 unit side margin has to be
        // divided by that width. For a container 420 wide the edge is 1 + 30 / 420, about 1.071.
        // The 30 must match the margin the container was placed with.
        const float edge = 1.0f + 30.0f / engine::AsRect(upperRight)->rect().width;
        view->SetAnchors({edge, 0.5f}, {edge, 0.5f});
        view->SetPivot({1.0f, 0.5f});
        // The pivot is on the button's right side, so it ends 15 units inside the screen edge. At
        // a height of 150 it spans -155 to -305 from the container's middle, just under the level
        // label, which ends at -140.
        view->SetAnchoredPosition({-15, -230});
    }
}

void AddHintButton(engine::Transform* lowerLeft) {
    // The offset of 180 clears the undo button in the same container: that one reaches 75 above
    // the middle, and this one starts at 105.
    engine::Button* button =
        AddCaptionButton("HintButton", lowerLeft, {0, 180}, {150, 150}, "", GOLD, nullptr);
    engine::Handle<HintButton> handler = button->gameObject()->AddComponent<HintButton>();
    button->onClick.AddListener([handler] {
        if (handler)
            handler->HintButtonPressed();
    });
    // The first text below the button is the hint count, on its badge.
    GameObject* count = AddUIRect("HintCount", button->transform(), {55, 55}, {70, 70});
    // Moving the count to the front puts its digit ahead of any caption text the button already
    // holds, which matters to a search that takes the first text in child order.
    count->transform()->SetSiblingIndex(0);
    // The group's zero alpha hides the badge and its digit together while the objects stay active
    // and can still be found and updated.
    count->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    GameObject* badge =
        AddPicture("Badge", count->transform(), {0, 0}, {70, 70}, "Circle", {0.85f, 0.2f, 0.2f, 1});
    AddLabel("Count", badge->transform(), {0, 0}, {70, 70}, "0", 36, WHITE);
    AddPicture("Icon", button->transform(), {0, 0}, {100, 100}, "Hint", INK);
    // The pulse ends at the scale it began with, and its last key falls on the clip's 0.6 second
    // length, so going back to rest makes no jump.
    const engine::AnimationTrack grow{
        "",
        engine::AnimatedProperty::LocalScale,
        {{0, {1, 1, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.6f, {1, 1, 1}}}};
    auto* animator = button->gameObject()->AddComponent<engine::Animator>();
    // Idle writes a scale of 1 itself, which brings the button back to normal size even if a pulse
    // is cut short.
    animator->runtimeAnimatorController = TriggeredStates(
        {{"Idle", Clip(0.1f, {{"", engine::AnimatedProperty::LocalScale, {{0, {1, 1, 1}}}}})},
         {"Pulse", Clip(0.6f, {grow})}});
}

void AddMoveCounter(engine::Transform* lowerRight) {
    GameObject* counter = AddUIRect("MoveCountContainer", lowerRight, {0, 30}, {420, 90});
    AnchorAt(counter, {0.5f, 1.0f});
    // With the pivot on its bottom edge, the counter rises from the container's top edge and stays
    // clear of the button inside the container.
    engine::AsRect(counter->transform())->SetPivot({0.5f, 0.0f});
    GameObject* displays = AddUIRect("TextContainer", counter->transform(), {0, 0}, {420, 90});
    // Both displays fill the same rectangle, so showing them together would print one text over
    // the other. They start hidden, and the one in use has to be activated.
    for (const char* name : {"MoveCount", "CoasterCount"}) {
        GameObject* display = AddUIRect(name, displays->transform(), {0, 0}, {420, 90});
        AddLabel("Text", display->transform(), {0, 0}, {420, 90}, "", 56, INK);
        display->SetActive(false);
    }
}

void AddRateButton(engine::Transform* menu) {
    GameObject* container = AddUIRect("RateButtonContainer", menu, {0, -640}, {420, 130});
    AddOpenRateButton(container->transform());
}

}  // namespace

// Needs a menu whose parent is a rectangle with its size already set. Run it after the corner
// buttons are made: Container would otherwise create its own corners, and the view button would
// not be there to move.
void AddHudContents(GameObject* gameMenu) {
    // The level menus size the HUD to the safe area, hung from the top centre.
    auto* menu = engine::AsRect(gameMenu->transform());
    const engine::Vector2 size = engine::AsRect(menu->parent())->rect().size();
    AnchorAt(gameMenu, {0.5f, 1.0f});
    // Once the anchors meet at one point the size delta is the whole size, no longer an addition
    // to the parent's, so the parent's size is copied in. A later change of the parent's size is
    // not followed.
    menu->SetSizeDelta(size);
    menu->SetAnchoredPosition({0, 0});
    AddSettingsButton(Container(gameMenu, "UpperLeftButtonContainer", {0, 1}));
    AddCoinsAndLabel(Container(gameMenu, "UpperRightButtonContainer", {1, 1}));
    AddHintButton(Container(gameMenu, "LowerLeftButtonContainer", {0, 0}));
    AddMoveCounter(Container(gameMenu, "LowerRightContainer", {1, 0}));
    AddRateButton(gameMenu->transform());
}

void AddBuilderMenu(engine::Transform* canvas) {
    // Like the HUD, the builder menu covers the whole screen, so its corner
    // groups stay in the corners whatever the screen's shape.
    const engine::Vector2 screen = engine::AsRect(canvas)->rect().size();
    GameObject* menu = AddUIRect("BuilderMenu", canvas, {0, 0}, screen);
    AnchorAt(menu, {0.5f, 1.0f});
    menu->AddComponent<BuilderMenuManager>();
    AddBuilderRideMenu(menu->transform());
    AddBuilderControls(menu);
    AddBuilderTopButtons(menu->transform());
    GameObject* ride =
        AddUIRect("ULButtonContainerRideMenu", menu->transform(), {0, -40}, {460, 140});
    AnchorAt(ride, {0.0f, 1.0f});
    GameObject* progress =
        AddUIRect("StarProgressContainer", ride->transform(), {0, 0}, {460, 140});
    GameObject* ticket =
        AddPicture("TicketIcon", progress->transform(), {-160, 0}, {110, 110}, "Ticket", GOLD);
    AddUIRect("ParticleTarget", ticket->transform(), {0, 0}, {10, 10});
    GameObject* background =
        AddPicture("Background", progress->transform(), {70, -25}, {320, 36}, "", PANEL_COLOR);
    // The bar has no width at first and is held at the left end of its 320 wide background, so
    // half progress corresponds to a width of 160.
    GameObject* bar = AddPicture("Bar", background->transform(), {0, 0}, {0, 36}, "", GOLD);
    AnchorAt(bar, {0.0f, 0.5f});
    AddLabel("PercentText", progress->transform(), {70, 30}, {300, 60}, "0%", 44, {1, 1, 1, 1});
    // The HUD has a container of the same name, so a lookup by name has to start from the menu it
    // means.
    GameObject* rate = AddUIRect("RateButtonContainer", menu->transform(), {0, -640}, {420, 130});
    AddOpenRateButton(rate->transform());
    // Hidden only after the whole tree is built, so the children are created under an active
    // parent.
    menu->SetActive(false);
}

// Held at a fixed height above the screen's bottom, clear of the lower
// buttons, so a short landscape screen does not cut them off.
void AddRotateInstructions(engine::Transform* canvas) {
    GameObject* instructions =
        AddUIRect("RotateInstructionsContainer", canvas, {0, 420}, {900, 110});
    AnchorAt(instructions, {0.5f, 0.0f});
    // The group gives the panel and its text one shared alpha, so they can fade as a unit.
    instructions->AddComponent<engine::CanvasGroup>();
    AddPicture("Panel", instructions->transform(), {0, 0}, {900, 110}, "RoundedPanel", PANEL_COLOR);
    AddLabel("Text", instructions->transform(), {0, 0}, {880, 100},
             "TAP A PIECE TO TURN IT, SWIPE SIDEWAYS TO TURN THE PARK", 34, {1, 1, 1, 1});
    instructions->SetActive(false);
}

// The calls add to the canvas in this order, after the menus built earlier, so reordering them
// changes which panel comes later among its children.
void AddCanvasPanels(engine::Transform* canvas) {
    AddTutorialPointer(canvas);
    BuildRatingMenu(canvas);
    BuildMessageMenu(canvas);
    AddAuthoringPanel(canvas);
}

}  // namespace loopvard::scenes
