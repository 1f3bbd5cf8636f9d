/*
 * Assembles the rating window in layers: a dimmed backdrop, a panel over it, then the title,
 * stars, message and two buttons inside the panel. A press travels from the button's click
 * listener to the RatingsButton on the same object, and its buttonType text tells the two choices
 * apart. The manager joins the root last, when all the children exist.
 */
#include "scenes/RatingMenu.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/RatingMenuManager.h"
#include "menus/RatingsButton.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color WHITE{1, 1, 1, 1};
const engine::Color GREY{0.55f, 0.55f, 0.58f, 1.0f};

engine::Button* AddRatingsButton(const std::string& name, engine::Transform* panel, Vector2 at,
                                 const std::string& caption, const std::string& type,
                                 engine::Color face) {
    // No click action is passed here, since the listener needs the handler that is added to the
    // finished button.
    engine::Button* button = AddCaptionButton(name, panel, at, {520, 120}, caption, face, nullptr);
    engine::Handle<RatingsButton> handler = button->gameObject()->AddComponent<RatingsButton>();
    handler->buttonType = type;
    // The listener keeps its own copy of the handle and tests it, so a click after the component
    // is gone does nothing.
    button->onClick.AddListener([handler] {
        if (handler) {
            handler->RatingsButtonPress();
        }
    });
    return button;
}

}  // namespace

GameObject* BuildRatingMenu(engine::Transform* canvas) {
    GameObject* menu = AddUIRect("RatingMenu", canvas, {0, 0}, {0, 0});
    // Anchored to the canvas's corners with zero size, the root stretches to fill it.
    engine::AsRect(menu->transform())->SetAnchors({0, 0}, {1, 1});
    // As a raycast target the backdrop catches taps beside the panel, which would otherwise reach
    // what lies beneath.
    AddPicture("Background", menu->transform(), {0, 0}, {1080, 1920}, "", {0, 0, 0, 0.6f})
        ->GetComponent<engine::Image>()
        ->raycastTarget = true;
    GameObject* panel =
        AddPicture("Panel", menu->transform(), {0, 0}, {700, 720}, "RoundedPanel", PANEL_COLOR);
    panel->GetComponent<engine::Image>()->raycastTarget = true;
    engine::Transform* inside = panel->transform();
    AddLabel("Title", inside, {0, 250}, {620, 90}, "ENJOYING THE RIDE?", 54, WHITE);
    // Centres at x = -200, -100, 0, 100 and 200. The stars are plain pictures with no click
    // handler.
    for (int i = 0; i < 5; ++i) {
        AddPicture("Star" + std::to_string(i), inside, {-200.0f + 100.0f * i, 120}, {90, 90},
                   "Star", GOLD);
    }
    AddLabel("Message", inside, {0, 0}, {620, 120}, "Rate us and get 500 coins!", 44, WHITE);
    engine::Button* rate = AddRatingsButton("Rate", inside, {0, -140}, "RATE US", "Rate", GOLD);
    AddUIBurst("CoinBurst", rate->transform(), {0, 0}, "Coin", GOLD, 30);
    AddRatingsButton("NoThanks", inside, {0, -280}, "NO THANKS", "NoThanks", GREY);
    menu->AddComponent<RatingMenuManager>();
    return menu;
}

}  // namespace loopvard::scenes
