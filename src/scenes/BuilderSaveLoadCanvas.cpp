/*
 * Builds the canvas for the builder's save slots: a scaled root, a menu object that fills it and,
 * inside that, a backdrop, a title panel, a scrolling list and a black cover. No slot row is
 * created here; the menu component receives a function that makes one, together with two park
 * logos drawn in memory. The rows and the back button each carry a BuilderMenuButton and send it a
 * type string when pressed.
 */
#include "scenes/BuilderSaveLoadCanvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "builder/BuilderMenuButton.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 REFERENCE_SCREEN{1080.0f, 1920.0f};
constexpr Vector2 ROW_SIZE{940.0f, 190.0f};
constexpr float ROW_SPACING = 24.0f;
// Sets only the height of the scrolled container. If the menu fills in a different number of rows,
// this has to change with it.
constexpr int SLOT_ROWS = 20;
// Above the level canvas and its HUD, below the shop's open menus.
constexpr int SORTING_ORDER = 5;
const Color WHITE{1, 1, 1, 1};
const Color SKY{0.33f, 0.62f, 0.86f, 1};
const Color ROW_FACE{0.96f, 0.95f, 0.9f, 1};

// A picture of two colours in quarters, for the park icons.
engine::SpritePtr ParkLogo(const std::string& name, Color a, Color b) {
    constexpr int SIDE = 16;
    // Truncates rather than rounds: 0.33 becomes 84.15 and then 84. Inputs must stay within 0 to
    // 1, since a larger product does not fit the byte.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f); };
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Both tests agree in diagonally opposite quarters. Pixel (3, 3) gives true == true
            // and pixel (12, 12) false == false, so both take a; pixel (12, 3) gives false == true
            // and takes b.
            const Color c = (x < SIDE / 2) == (y < SIDE / 2) ? a : b;
            // Four bytes per pixel, row by row, make 16 * 16 * 4 = 1024 bytes. The alpha is fixed
            // at 255 and the colours' own alpha is ignored.
            rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), 255});
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = engine::Texture::Create(SIDE, SIDE, std::move(rgba));
    sprite->rect = engine::Rect(0, 0, SIDE, SIDE);
    return sprite;
}

// With the anchors on opposite corners, the size delta is the difference from the parent's size,
// so zero means exactly as large as the parent. It replaces the size and position given at
// creation.
void Stretch(GameObject* object) {
    auto* rect = engine::AsRect(object->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// The top edge is the pivot, so a taller object grows downwards and its first row stays at the
// top.
void HangFromTop(GameObject* object) {
    auto* rect = engine::AsRect(object->transform());
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
}

// The menu's press of a button of this type.
void BindMenuButton(engine::Button* button, const std::string& buttonType) {
    auto* handler = button->gameObject()->AddComponent<BuilderMenuButton>();
    // The handle lets the listener notice that the component is gone and skip the press.
    engine::Handle<BuilderMenuButton> held = handler;
    button->onClick.AddListener([held, buttonType] {
        if (held) {
            held->BuilderMenuPress(buttonType);
        }
    });
}

// Builds one row without a parent, so the caller has to place it. EmptyText spans x -450 to 50 and
// SaveTime -170 to 430, so they overlap; SaveTime starts blank, and only one of them should show
// at a time.
GameObject* SlotRow() {
    GameObject* row = GameObject::Create<engine::RectTransform>("SaveSlot");
    engine::AsRect(row->transform())->SetSizeDelta(ROW_SIZE);
    auto* face = row->AddComponent<engine::Image>();
    face->sprite = engine::SpriteLibrary::Get("RoundedPanel");
    face->type = engine::Image::Type::Sliced;
    face->color = ROW_FACE;
    // The whole row is the button. The labels, the icon and the burst on it take no touches, so a
    // press anywhere lands on the row's face.
    BindMenuButton(row->AddComponent<engine::Button>(), "SaveLoadPress");
    AddLabel("SlotNumber", row->transform(), {-200, 50}, {500, 60}, "", 40, INK);
    GameObject* contents = AddUIRect("SaveContents", row->transform(), {0, -20}, {900, 120});
    AddLabel("EmptyText", contents->transform(), {-200, 0}, {500, 80}, "EMPTY", 52, INK);
    AddPicture("ParkIcon", contents->transform(), {-330, -5}, {100, 100}, "", WHITE);
    AddLabel("SaveTime", contents->transform(), {130, 10}, {600, 140}, "", 40, INK);
    AddUIBurst("StarFX", row->transform(), {330, 0}, "Star", GOLD, 8);
    return row;
}

void AddTopPanel(engine::Transform* menu) {
    GameObject* panel = AddPicture("TopPanel", menu, {0, 0}, {1080, 300}, "", PANEL_COLOR);
    HangFromTop(panel);
    engine::Text* title =
        AddLabel("Title", panel->transform(), {0, 0}, {760, 120}, "Save Roller Coaster", 64, WHITE);
    auto* titleRect = engine::AsRect(title->transform());
    // Anchored to the panel's lower edge, the title stays 20 units above it whatever the panel's
    // height. The shift of 60 to the right makes room for the back button.
    titleRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    titleRect->SetPivot({0.5f, 0});
    titleRect->SetAnchoredPosition({60, 20});
    // No press function is given here; the listener comes from BindMenuButton below.
    engine::Button* back = AddCaptionButton("BackButton", panel->transform(), {30, 30}, {200, 110},
                                            "BACK", GOLD, nullptr);
    auto* backRect = engine::AsRect(back->transform());
    backRect->SetAnchors({0, 0}, {0, 0});
    backRect->SetPivot({0, 0});
    backRect->SetAnchoredPosition({30, 25});
    BindMenuButton(back, "MenuBack");
}

void AddSlotList(engine::Transform* menu) {
    // Starts 300 units down, right below the 300 high title panel.
    GameObject* scroll = AddUIRect("ScrollParent", menu, {0, -300}, {1080, 1500});
    HangFromTop(scroll);
    // Clips the rows to this rectangle, as the container is far taller than the 1500 units in
    // view.
    scroll->AddComponent<engine::RectMask2D>();
    auto* view = scroll->AddComponent<engine::ScrollRect>();
    view->horizontal = false;
    // 20 * (190 + 24) + 24 = 4304 units: a gap above the first row, 19 between the rows and one
    // below the last. The top padding set below supplies the first gap.
    GameObject* rows = AddUIRect("SaveSlotsContainer", scroll->transform(), {0, 0},
                                 {1080, SLOT_ROWS * (ROW_SIZE.y + ROW_SPACING) + ROW_SPACING});
    HangFromTop(rows);
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = ROW_SPACING;
    layout->padding.top = static_cast<int>(ROW_SPACING);
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    view->content = engine::AsRect(rows->transform());
    // A child of the scroll view and not of the rows, so it neither scrolls nor takes a place in
    // the column.
    engine::Text* none = AddLabel("NoSavedCoasters", scroll->transform(), {0, -200}, {900, 200},
                                  "NO SAVED ROLLER COASTERS YET", 52, WHITE);
    HangFromTop(none->gameObject());
}

}  // namespace

GameObject* BuildBuilderSaveLoadCanvas() {
    GameObject* root = GameObject::Create<engine::RectTransform>("BuilderSaveLoadCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = REFERENCE_SCREEN;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = SORTING_ORDER;
    canvas->FitToScreen();

    GameObject* menuObject = AddUIRect("BuilderSaveLoadMenu", root->transform(), {0, 0}, {0, 0});
    Stretch(menuObject);
    auto* menu = menuObject->AddComponent<BuilderSaveLoadMenu>();
    // Hands over the function itself, so each call yields a fresh row.
    menu->slotRowTemplate = SlotRow;
    menu->seasideLogo = ParkLogo("SeasideLogo", SKY, {0.98f, 0.85f, 0.45f, 1});
    menu->piratesLogo = ParkLogo("PiratesLogo", {0.2f, 0.16f, 0.14f, 1}, {0.85f, 0.2f, 0.18f, 1});
    engine::Transform* at = menuObject->transform();

    GameObject* background = AddUIRect("BackgroundContainer", at, {0, 0}, {0, 0});
    Stretch(background);
    // Larger than the 1080 by 1920 reference, so the backdrop still covers screens of other
    // proportions.
    AddPicture("BackgroundImage", background->transform(), {0, 0}, {1473, 2600}, "", SKY);
    AddTopPanel(at);
    AddSlotList(at);
    // Added after the other children so that it lies over the panel and the list. It starts fully
    // black and has to be faded or hidden before the menu can be seen.
    GameObject* fade = AddPicture("Transition", at, {0, 0}, {0, 0}, "", {0, 0, 0, 1});
    Stretch(fade);
    // AddPicture switches touches off; the cover needs them on to keep presses from reaching the
    // buttons beneath it.
    fade->GetComponent<engine::Image>()->raycastTarget = true;
    return root;
}

}  // namespace loopvard::scenes
