/*
 * Assembles the shop's canvas: backdrop, optional open buttons, a transition cover, and the store
 * and customisation menus. Both menus are a top bar from AddTopPanel plus a sideways scroll from
 * AddScroll, whose returned content object the caller fills with pages. Presses and drags reach
 * the shop components through listeners that hold handles and test them first. The order of the
 * calls in BuildShop matters, because later siblings draw over earlier ones. Many sizes here are
 * starting values that a later layout pass adjusts to the screen.
 */
#include "scenes/ShopScreens.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/HomeButton.h"
#include "scenes/CanvasParts.h"
#include "scenes/ShopArt.h"
#include "scenes/ShopCustomPages.h"
#include "shop/AdForCoinsButton.h"
#include "shop/ShopManager.h"
#include "shop/ShopScroll.h"
#include "shop/ShopTopBannerButton.h"
#include "shop/StoreCustomButton.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 REFERENCE_SCREEN{1080.0f, 1920.0f};
// The top bar's row and its three parts; the layout pass spreads them.
constexpr float TOP_ROW_HEIGHT = 190.0f;
constexpr Vector2 TOP_PART{300.0f, TOP_ROW_HEIGHT};
constexpr Vector2 STORE_PAGE{900.0f, 1250.0f};
// The backgrounds' own height; the layout pass scales them to cover.
constexpr Vector2 BACKGROUND_SIZE{1151.0f, 2048.0f};

const Color BACKDROP{0.1f, 0.2f, 0.42f, 1.0f};
const Color TOP_BAR{0.06f, 0.1f, 0.24f, 0.96f};
const Color STORE_PAGE_FACE{0.16f, 0.3f, 0.6f, 1.0f};
const Color WHITE{1, 1, 1, 1};
const Color COVER{0.02f, 0.03f, 0.08f, 0.0f};

engine::RectTransform* RectOf(GameObject* object) {
    return engine::AsRect(object->transform());
}

// A rectangle hung from its parent's top centre.
GameObject* AddTopRect(const std::string& name, engine::Transform* parent, Vector2 size) {
    GameObject* object = AddUIRect(name, parent, {0, 0}, size);
    AnchorAt(object, {0.5f, 1.0f});
    return object;
}

// Makes an object pressable. An existing Image is kept with its sprite and colour; an object
// without one gets a fully transparent Image, since a button needs a graphic to be hit. Call it
// once per object, as each call adds another Button.
engine::Button* AddPressArea(GameObject* object) {
    auto* image = object->GetComponent<engine::Image>();
    if (image == nullptr) {
        image = object->AddComponent<engine::Image>();
        image->color = {1, 1, 1, 0};
    }
    image->raycastTarget = true;
    return object->AddComponent<engine::Button>();
}

void AddBackground(engine::Transform* root) {
    GameObject* container = AddUIRect("BackgroundContainer", root, {0, 0}, REFERENCE_SCREEN);
    AddPicture("Background", container->transform(), {0, 0}, BACKGROUND_SIZE, "", BACKDROP);
    GameObject* glow = AddPicture("Glow", container->transform(), {0, 300}, {1400, 1400}, "Circle",
                                  {0.3f, 0.5f, 0.9f, 0.25f});
    // Index 0 is the backdrop, so the glow draws directly over it.
    glow->transform()->SetSiblingIndex(1);
}

// The anchor is the corner of the parent to hang from and the inset the offset from it, negative
// to move left from the right edge. The type string is handed to the component to tell the open
// buttons apart.
void AddOpenButton(const char* name, const char* type, const char* icon, const char* caption,
                   engine::Transform* parent, Vector2 anchor, Vector2 inset) {
    // Small enough to stay below the car grid's last row while a menu is open.
    GameObject* object =
        AddPicture(name, parent, inset, {180, 180}, "RoundedPanel", {0.98f, 0.71f, 0.16f, 1});
    AnchorAt(object, anchor);
    AddPicture("Icon", object->transform(), {0, 18}, {100, 100}, icon, INK);
    AddLabel("Text", object->transform(), {0, -58}, {180, 50}, caption, 32, INK);
    auto* opener = object->AddComponent<StoreCustomButton>();
    opener->buttonType = type;
    engine::Handle<StoreCustomButton> held = opener;
    AddPressArea(object)->onClick.AddListener([held] {
        if (held)
            held->StoreCustomButtonPressed();
    });
}

void AddOpenButtons(engine::Transform* root) {
    GameObject* container = AddUIRect("ButtonParentContainer", root, {0, 0}, REFERENCE_SCREEN);
    // Side by side at the bottom right; the settings button has the left corner.
    AddOpenButton("StoreOpen", "StoreOpen", "Cart", "STORE", container->transform(), {1, 0},
                  {-230, 30});
    AddOpenButton("CustomizeOpen", "CustomizeOpen", "Gear", "CARS", container->transform(), {1, 0},
                  {-30, 30});
}

// Starts with an alpha of 0, so it is there but unseen until something raises its colour.
void AddTransition(engine::Transform* root) {
    GameObject* cover = AddPicture("Transition", root, {0, 0}, REFERENCE_SCREEN, "", COVER);
    // While up it takes every touch: nothing below may be pressed mid-fade.
    cover->GetComponent<engine::Image>()->raycastTarget = true;
}

// Creates the focused and the unfocused look together, without hiding either. The label comes
// after both so that it stays readable on the focus panel.
void AddTab(const char* name, const char* caption, engine::Transform* row) {
    GameObject* tab = AddUIRect(name, row, {0, 0}, {140, 120});
    AddPicture("TabFocus", tab->transform(), {0, 0}, {140, 120}, "RoundedPanel",
               {0.98f, 0.71f, 0.16f, 1});
    // An underline: the unfocused tab's label shares its colour.
    AddPicture("TabNotFocus", tab->transform(), {0, -52}, {110, 8}, "", WHITE);
    AddLabel("Text", tab->transform(), {0, 0}, {140, 120}, caption, 30, WHITE);
    auto* banner = tab->AddComponent<ShopTopBannerButton>();
    engine::Handle<ShopTopBannerButton> held = banner;
    // The tab is a bare rectangle, so AddPressArea gives it a transparent Image that covers its
    // full 140 by 120 units.
    AddPressArea(tab)->onClick.AddListener([held] {
        if (held)
            held->ShopTopBannerButtonPress();
    });
}

// Shows "0" until the count is filled in. The text is left-aligned and its box starts 8 units
// right of the icon, so a longer number grows away from the icon.
void AddCounter(const char* name, const char* icon, Color iconColor, engine::Transform* parent,
                Vector2 at) {
    GameObject* counter = AddUIRect(name, parent, at, {280, 70});
    AddLabel("Count", counter->transform(), {40, 0}, {200, 70}, "0", 48, WHITE)->alignment =
        engine::TextAnchor::MiddleLeft;
    AddPicture("Icon", counter->transform(), {-100, 0}, {64, 64}, icon, iconColor);
}

// The top bar: the back button, the tabs and the coin and hint counters.
void AddTopPanel(engine::Transform* menu, const char* typesName,
                 const std::vector<std::pair<const char*, const char*>>& tabs) {
    GameObject* panel = AddTopRect("TopPanel", menu, {REFERENCE_SCREEN.x, TOP_ROW_HEIGHT});
    panel->AddComponent<engine::Image>()->color = TOP_BAR;
    GameObject* row = AddUIRect("TopPanelButtonContainer", panel->transform(), {0, 0},
                                {REFERENCE_SCREEN.x, TOP_ROW_HEIGHT});
    // The row is tied to the panel's bottom edge, so if the panel is made taller the extra height
    // opens above the buttons.
    AnchorAt(row, {0.5f, 0.0f});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;

    // The three parts take 900 of the bar's 1080 units. Equal side parts keep the tabs in the
    // middle.
    GameObject* left = AddUIRect("LeftSideSpacer", row->transform(), {0, 0}, TOP_PART);
    GameObject* back = AddPicture("BackButton", left->transform(), {-40, 0}, {150, 130},
                                  "RoundedPanel", {0.98f, 0.71f, 0.16f, 1});
    AddPicture("Icon", back->transform(), {0, 0}, {80, 80}, "ArrowLeft", INK);
    auto* home = back->AddComponent<HomeButton>();
    // Both menus build their back button here, so a press carries the type "Store" from the
    // customisation menu as well.
    home->buttonType = "Store";
    engine::Handle<HomeButton> heldHome = home;
    AddPressArea(back)->onClick.AddListener([heldHome] {
        if (heldHome)
            heldHome->HomeButtonPress();
    });

    GameObject* center = AddUIRect("CenterContainer", row->transform(), {0, 0}, TOP_PART);
    GameObject* types = AddUIRect(typesName, center->transform(), {0, 0}, TOP_PART);
    auto* tabRow = types->AddComponent<engine::HorizontalLayoutGroup>();
    tabRow->childAlignment = engine::TextAnchor::MiddleCenter;
    tabRow->childForceExpandWidth = false;
    tabRow->childForceExpandHeight = false;
    // Two tabs need 2 * 140 + 10 = 290 of the 300 units available; a third would not fit without
    // narrower tabs.
    tabRow->spacing = 10.0f;
    for (const auto& [name, caption] : tabs) {
        AddTab(name, caption, types->transform());
    }

    GameObject* right = AddUIRect("RightSideSpacer", row->transform(), {0, 0}, TOP_PART);
    // Offsets of 40 up and down leave 10 units between the two 70-unit counters.
    AddCounter("CoinCountContainer", "Coin", GOLD, right->transform(), {0, 40});
    AddCounter("HintCountContainer", "Hint", WHITE, right->transform(), {0, -40});
}

// A horizontal two-page scroll under the top bar.
GameObject* AddScroll(engine::Transform* menu, const char* menuType) {
    GameObject* parent = AddTopRect("ScrollParent", menu, {REFERENCE_SCREEN.x, 1700});
    // The transparent Image gives the gaps between buttons a surface, so a drag can start there
    // too. The mask below cuts off the neighbouring page.
    auto* dragArea = parent->AddComponent<engine::Image>();
    dragArea->color = {1, 1, 1, 0};
    parent->AddComponent<engine::RectMask2D>();
    auto* scroll = parent->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    auto* pages = parent->AddComponent<ShopScroll>();
    // Both callers pass the name of their menu's own object here.
    pages->menuType = menuType;
    engine::Handle<ShopScroll> held = pages;
    // The scroll reports only the end of a drag; what happens to the pages then is up to
    // ShopScroll.
    scroll->onEndDrag.AddListener([held] {
        if (held)
            held->EndStoreDrag();
    });
    // Wide enough for two pages of 1080. Anchored at the top left, so the first page is the one in
    // view at the start.
    GameObject* content = AddUIRect("Content", parent->transform(), {0, 0}, {2160, 1700});
    AnchorAt(content, {0.0f, 1.0f});
    // The scroll moves only the object named here, so this link is needed for the pages to slide.
    scroll->content = RectOf(content);
    return content;
}

void AddAdForCoinsButton(engine::Transform* page) {
    GameObject* offer = AddUIRect("AdForCoinsButton", page, {0, -380}, {640, 220});
    auto* ad = offer->AddComponent<AdForCoinsButton>();
    // The face is the press area: its art carries its own colours, so the
    // greying tint only darkens it.
    GameObject* face = AddUIRect("Button", offer->transform(), {0, 0}, {640, 220});
    // The art is 320 by 110 pixels, so it is shown at exactly twice its size. The Image has to
    // exist before AddPressArea runs, which would otherwise add a transparent one.
    face->AddComponent<engine::Image>()->sprite = VideoOfferFace();
    AddPressArea(face);
    // The labels are children of the offer, not of the face, and come after it, so they draw on
    // top. They are shifted 70 to the right because the play mark fills the left end.
    AddLabel("Watch", offer->transform(), {70, 40}, {440, 80}, "WATCH VIDEO", 46, WHITE);
    AddLabel("Amount", offer->transform(), {70, -45}, {440, 80}, "+300", 60, WHITE);
    AddUIBurst("CoinBurst", offer->transform(), {0, 0}, "Coin", GOLD, 20);
    engine::Handle<AdForCoinsButton> held = ad;
    face->GetComponent<engine::Button>()->onClick.AddListener([held] {
        if (held)
            held->AdForCoinsPressed();
    });
}

// Stacks everything around the page's centre: the title at 500, the coin at 150, the line of text
// at -130 and the video offer at -380, whose lower edge at -490 stays inside the half height of
// 625.
void AddStorePage(const char* name, const char* title, const char* line,
                  engine::Transform* content) {
    GameObject* page =
        AddPicture(name, content, {0, 0}, STORE_PAGE, "RoundedPanel", STORE_PAGE_FACE);
    AddLabel("Title", page->transform(), {0, 500}, {820, 120}, title, 72, GOLD);
    AddPicture("Coins", page->transform(), {0, 150}, {420, 420}, "Coin", GOLD);
    AddLabel("Offer", page->transform(), {0, -130}, {820, 160}, line, 44, WHITE);
    AddAdForCoinsButton(page->transform());
}

void AddStoreMenu(engine::Transform* root) {
    GameObject* menu = AddUIRect("StoreContainer", root, {0, 0}, REFERENCE_SCREEN);
    AddTopPanel(menu->transform(), "StoreTypesContainer", {{"CoinsButton", "COINS"}});
    GameObject* content = AddScroll(menu->transform(), "StoreContainer");
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::UpperLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // Replaces the fixed content size from AddScroll with the size the row of pages asks for:
    // store pages are 900 wide, not 1080, so a content of 2160 would leave empty space to scroll
    // into.
    auto* fit = content->AddComponent<engine::ContentSizeFitter>();
    fit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    AddStorePage("StorePage0", "FREE COINS", "Watch a short video\nand earn 300 coins",
                 content->transform());
    AddStorePage("StorePage1", "MORE COINS", "Short of coins?\nOne video pays 300",
                 content->transform());
}

void AddCustomMenu(engine::Transform* root) {
    GameObject* menu = AddUIRect("CustomContainer", root, {0, 0}, REFERENCE_SCREEN);
    AddTopPanel(menu->transform(), "CustomTypesContainer",
                {{"CarsButton", "CARS"}, {"TracksButton", "TRACKS"}});
    GameObject* content = AddScroll(menu->transform(), "CustomContainer");
    // No size fitter here: the two pages are 1080 wide each and already fill the content. The cars
    // page is added first and so comes up on the left.
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::UpperLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // Read once while building, so a later rotation does not change the grid or the rows. A square
    // screen counts as portrait.
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    AddCarsPage(content->transform(), landscape);
    AddTracksPage(content->transform(), landscape);
}

}  // namespace

// With inMainMenu false the shop is built without its two open buttons, so another part of the
// scene has to open the menus.
void BuildShop(bool inMainMenu) {
    GameObject* root = GameObject::Create<engine::RectTransform>("Shop&CustomMenus");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = REFERENCE_SCREEN;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = 20;
    canvas->FitToScreen();
    root->AddComponent<ShopManager>();
    AddBackground(root->transform());
    if (inMainMenu) {
        AddOpenButtons(root->transform());
    }
    // Sits between the open buttons and the menus: it covers the background and the buttons, while
    // both menus draw above it.
    AddTransition(root->transform());
    AddStoreMenu(root->transform());
    AddCustomMenu(root->transform());
}

}  // namespace loopvard::scenes
