/*
 * Builds the settings UI as a tree of game objects under one canvas root. BuildSettingsCanvas adds
 * the hidden button, optionally the button that opens the panel, and then the menu object with its
 * SettingsMenuManager. The manager's sprites are filled in before AddPanel runs, because AddPanel
 * reads them to dress the three switches. Settings buttons are wired through AddSettingsButton,
 * which gives each a SettingsButton component whose buttonType string tells the presses apart.
 * Sizes and positions are in units of the 1080 by 1920 reference screen.
 */
#include "scenes/SettingsCanvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "menus/HiddenButton.h"
#include "menus/SettingsButton.h"
#include "menus/SettingsMenuManager.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr Vector2 REFERENCE_SCREEN{1080.0f, 1920.0f};
constexpr Vector2 PANEL_SIZE{720.0f, 1020.0f};
constexpr Vector2 WIDE_BUTTON{560.0f, 120.0f};
constexpr float SWITCH_SIDE = 150.0f;
constexpr float SPACING = 28.0f;
const engine::Color SWITCH_ON{0.3f, 0.78f, 0.4f, 1.0f};
const engine::Color SWITCH_OFF{0.55f, 0.55f, 0.58f, 1.0f};
const engine::Color WHITE{1, 1, 1, 1};

// A one-colour picture for a switch's background.
engine::SpritePtr Swatch(const std::string& name, engine::Color colour) {
    // Truncates and does not clamp: 0.3 gives 76 and 0.78 gives 198. Components must lie between 0
    // and 1, since converting a float outside the byte range is undefined behaviour.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f); };
    std::vector<std::uint8_t> rgba;
    // Four equal pixels of four bytes make the 16 bytes a 2 by 2 texture needs. Alpha is written
    // as 255, so the colour's own alpha is ignored.
    for (int i = 0; i < 4; ++i) {
        rgba.insert(rgba.end(), {byte(colour.r), byte(colour.g), byte(colour.b), 255});
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = engine::Texture::Create(2, 2, std::move(rgba));
    sprite->rect = engine::Rect(0, 0, 2, 2);
    return sprite;
}

// Puts the press logic in a SettingsButton on the same object and returns the Button for further
// dressing. The listener tests its handle on each press, so a press with an empty handle does
// nothing.
engine::Button* AddSettingsButton(const std::string& name, Transform* parent, Vector2 at,
                                  Vector2 size, const std::string& caption,
                                  const std::string& type) {
    engine::Button* button = AddCaptionButton(name, parent, at, size, caption, GOLD, nullptr);
    engine::Handle<SettingsButton> handler = button->gameObject()->AddComponent<SettingsButton>();
    handler->buttonType = type;
    button->onClick.AddListener([handler] {
        if (handler) {
            handler->SettingsButtonPress();
        }
    });
    return button;
}

// A switch: its background picture and, as its first child, its icon.
void AddSwitch(const std::string& name, Transform* row, const std::string& type,
               const engine::SpritePtr& background, const engine::SpritePtr& icon) {
    engine::Button* button =
        AddSettingsButton(name, row, {0, 0}, {SWITCH_SIDE, SWITCH_SIDE}, "", type);
    // The caption button's own face gives way to the swatch; Simple stretches that one-colour
    // picture over the whole 150-unit square.
    auto* face = button->gameObject()->GetComponent<engine::Image>();
    face->sprite = background;
    face->type = engine::Image::Type::Simple;
    GameObject* iconObject = AddPicture("Icon", button->transform(), {0, 0}, {96, 96}, "", WHITE);
    // The icon is created after the button's own children, so it has to be moved ahead of them.
    iconObject->transform()->SetSiblingIndex(0);
    auto* image = iconObject->GetComponent<engine::Image>();
    image->sprite = icon;
    image->preserveAspect = true;
}

// The sprites in settings must be set before this call: the switches take them here and start out
// with the "on" look, whatever the stored setting is.
void AddPanel(SettingsMenuManager& settings, Transform* menu) {
    GameObject* panel = AddPicture("Panel", menu, {0, 0}, PANEL_SIZE, "RoundedPanel", PANEL_COLOR);
    panel->GetComponent<engine::Image>()->raycastTarget = true;
    // Hung from the top: the main menu's panel is shorter.
    AnchorAt(AddLabel("Title", panel->transform(), {0, -40}, {600, 90}, "SETTINGS", 64, WHITE)
                 ->gameObject(),
             {0.5f, 1.0f});
    GameObject* column = AddUIRect("ButtonContainer", panel->transform(), {0, -40},
                                   {PANEL_SIZE.x, PANEL_SIZE.y - 200});
    // The column rises from the panel's bottom edge, lifted by 60. Its content is 150 for the
    // switches, 4 * 120 for the buttons and 4 * 28 for the gaps, 742 in all, which fits its height
    // of 820.
    AnchorAt(column, {0.5f, 0.0f});
    engine::AsRect(column->transform())->SetAnchoredPosition({0, 60});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = SPACING;
    layout->childAlignment = engine::TextAnchor::LowerCenter;
    // With size control and forced expansion off, the layout only places the children. Each keeps
    // the size it was created with, while the zero positions passed below are placeholders.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;

    GameObject* toggles =
        AddUIRect("ToggleButtons", column->transform(), {0, 0}, {PANEL_SIZE.x, SWITCH_SIDE});
    auto* row = toggles->AddComponent<engine::HorizontalLayoutGroup>();
    // Three 150-unit switches and two gaps of 50 take 550 of the row's 720 units.
    row->spacing = 50;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    AddSwitch("MusicToggle", toggles->transform(), "Music", settings.greenButton, settings.musicOn);
    AddSwitch("SoundToggle", toggles->transform(), "Sound", settings.greenButton, settings.soundOn);
    AddSwitch("VibrateToggle", toggles->transform(), "Vibrate", settings.greenButton,
              settings.vibrationOn);

    Transform* buttons = column->transform();
    AddSettingsButton("Rate", buttons, {0, 0}, WIDE_BUTTON, "RATE US", "Rate");
    AddSettingsButton("Discord", buttons, {0, 0}, WIDE_BUTTON, "JOIN THE CHAT", "Discord");
    AddSettingsButton("Privacy", buttons, {0, 0}, WIDE_BUTTON, "PRIVACY", "Privacy");
    AddSettingsButton("MainMenuButton", buttons, {0, 0}, WIDE_BUTTON, "MAIN MENU", "MainMenu");
    GameObject* close =
        AddSettingsButton("Close", panel->transform(), {0, 0}, {100, 100}, "X", "Close")
            ->gameObject();
    // The parent is the panel, not the column, so the layout group leaves this button alone. The
    // position is set after the anchor and so counts as an inset of 24 units from the top right
    // corner.
    AnchorAt(close, {1.0f, 1.0f});
    engine::AsRect(close->transform())->SetAnchoredPosition({-24, -24});
}

}  // namespace

GameObject* BuildSettingsCanvas(bool openButton) {
    GameObject* root = GameObject::Create<engine::RectTransform>("SettingsCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = REFERENCE_SCREEN;
    // Halfway between matching the width and matching the height. FitToScreen is called once the
    // scaling fields are set.
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = SettingsMenuManager::BACK_SORTING_ORDER;
    canvas->FitToScreen();

    // At 2 percent alpha the square hardly shows, but as a raycast target it still takes presses.
    GameObject* hidden =
        AddPicture("HiddenButton", root->transform(), {0, 0}, {110, 110}, "", {1, 1, 1, 0.02f});
    AnchorAt(hidden, {0.5f, 1.0f});
    hidden->GetComponent<engine::Image>()->raycastTarget = true;
    engine::Handle<HiddenButton> reset = hidden->AddComponent<HiddenButton>();
    hidden->AddComponent<engine::Button>()->onClick.AddListener([reset] {
        if (reset) {
            reset->HiddenButtonPressed();
        }
    });
    if (openButton) {
        GameObject* open =
            AddSettingsButton("OpenButton", root->transform(), {40, 40}, {150, 150}, "", "Open")
                ->gameObject();
        AnchorAt(open, {0.0f, 0.0f});
        AddPicture("Icon", open->transform(), {0, 0}, {96, 96}, "Gear", INK);
    }

    // Added after the buttons above, so in sibling order the menu draws over them. Anchors at
    // opposite corners with a zero size stretch it over the whole canvas.
    GameObject* menu = AddUIRect("SettingsMenu", root->transform(), {0, 0}, {0, 0});
    engine::AsRect(menu->transform())->SetAnchors({0, 0}, {1, 1});
    AddPicture("Background", menu->transform(), {0, 0}, REFERENCE_SCREEN, "", {0, 0, 0, 0.6f})
        ->GetComponent<engine::Image>()
        ->raycastTarget = true;
    auto* settings = menu->AddComponent<SettingsMenuManager>();
    // AddPanel below reads the green swatch and the three "on" icons, so they have to be in place
    // first. The grey swatch and the "off" icons are only stored here for the manager; its three
    // "off" fields share the Cross picture.
    settings->greenButton = Swatch("SwitchOn", SWITCH_ON);
    settings->blackWhiteButton = Swatch("SwitchOff", SWITCH_OFF);
    settings->musicOn = engine::SpriteLibrary::Get("Music");
    settings->soundOn = engine::SpriteLibrary::Get("Sound");
    settings->vibrationOn = engine::SpriteLibrary::Get("Vibrate");
    settings->musicOff = engine::SpriteLibrary::Get("Cross");
    settings->soundOff = engine::SpriteLibrary::Get("Cross");
    settings->vibrationOff = engine::SpriteLibrary::Get("Cross");
    AddPanel(*settings, menu->transform());
    return root;
}

}  // namespace loopvard::scenes
