/*
 * Builds the two pages of the customisation menu: a grid with one button per car skin and a column
 * with one row per track skin. Both kinds of button follow the same pattern: a rounded card with a
 * shop component, an unlock burst, a preview, the price and use marks, and a press listener that
 * calls the component. The look tables supply names and colours, while ShopManager's catalogue
 * supplies the car type by position, so the car looks and the catalogue must keep the same order.
 */
#include "scenes/ShopCustomPages.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "scenes/CanvasParts.h"
#include "scenes/CarLooks.h"
#include "scenes/ShopArt.h"
#include "scenes/TrackLooks.h"
#include "shop/CoasterCarsButton.h"
#include "shop/CustomizeCarButton.h"
#include "shop/CustomizeTrackButton.h"
#include "shop/ShopManager.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 PAGE{1080.0f, 1700.0f};
constexpr Vector2 CAR_CELL{440.0f, 330.0f};
constexpr Vector2 CAR_SPACING{40.0f, 36.0f};
constexpr Vector2 TRACK_ROW{900.0f, 300.0f};
constexpr float TRACK_SPACING = 36.0f;
// A landscape page is about 890 units tall: the four rows shrink to fit.
constexpr float LANDSCAPE_ROWS_SCALE = 0.6f;

const Color CARD{0.16f, 0.3f, 0.6f, 1.0f};
const Color GREEN{0.22f, 0.72f, 0.34f, 1.0f};
const Color WHITE{1, 1, 1, 1};

// Compares the table sizes and entries 1 and 3 at compile time, so reordering those or adding a
// skin on one side only stops the build. Indexing entry 3 also means the tables hold at least four
// skins.
static_assert(ShopManager::coasterTrackTypes.size() == TRACK_LOOKS.size() &&
                  ShopManager::coasterTrackTypes[1] == TRACK_LOOKS[1].skinName &&
                  ShopManager::coasterTrackTypes[3] == TRACK_LOOKS[3].skinName,
              "the skin rows follow the catalogue");

// The object must already carry an Image, since the result is used without a null check. Call it
// once per object, as it adds a new Button.
engine::Button* PressArea(GameObject* object) {
    object->GetComponent<engine::Image>()->raycastTarget = true;
    return object->AddComponent<engine::Button>();
}

// Pages hang from the content's top left corner; at 1080 by 1700, two of them side by side fill a
// content of 2160.
GameObject* AddPage(const char* name, engine::Transform* content) {
    GameObject* page = AddUIRect(name, content, {0, 0}, PAGE);
    AnchorAt(page, {0.0f, 1.0f});
    return page;
}

// The marks every button shows one of: its price, "use" or "using".
void AddMarks(engine::Transform* button, Vector2 at, const char* price) {
    // The three containers share one spot and are all created here without hiding any; picking the
    // visible one is left to other code. Inside this one the coin ends at x = -55, just where the
    // price box begins.
    GameObject* coins = AddPicture("CoinContainer", button, at, {260, 80}, "RoundedPanel", INK);
    AddPicture("Coin", coins->transform(), {-85, 0}, {60, 60}, "Coin", GOLD);
    AddLabel("Price", coins->transform(), {30, 0}, {170, 80}, price, 46, GOLD);
    GameObject* use = AddPicture("UseContainer", button, at, {260, 80}, "RoundedPanel", GOLD);
    AddLabel("Text", use->transform(), {0, 0}, {260, 80}, "USE", 46, INK);
    GameObject* using_ = AddPicture("UsingContainer", button, at, {260, 80}, "RoundedPanel", GREEN);
    AddPicture("Check", using_->transform(), {-85, 0}, {56, 56}, "Check", WHITE);
    AddLabel("Text", using_->transform(), {25, 0}, {190, 80}, "USING", 42, WHITE);
}

// The position indexes ShopManager's car types, so it must stay below their count and belong to
// the same skin as the look.
void AddCarButton(std::size_t position, const CarSkinLook& skin, engine::Transform* grid) {
    GameObject* button =
        AddPicture(std::string(skin.carIdentifier), grid, {0, 0}, CAR_CELL, "RoundedPanel", CARD);
    auto* car = button->AddComponent<CustomizeCarButton>();
    // Points at the component's own sprite set, so the assignment below fills the component
    // directly. It may be null for a type the component has no set for; the button is then built
    // without a train picture.
    CustomizeCarButton::CarSprites* sprites =
        car->SpritesOf(std::string(ShopManager::coasterCarTypes[position]));
    if (sprites != nullptr) {
        *sprites = CarTrainIcons(skin);
    }
    // The unlock burst comes first: it is the button's first particle system.
    AddUIBurst("UnlockBurst", button->transform(), {0, 40}, "Star", GOLD, 18);
    GameObject* icon =
        AddPicture("CoasterIcon", button->transform(), {0, 50}, {300, 100}, "", WHITE);
    icon->GetComponent<engine::Image>()->preserveAspect = true;
    if (sprites != nullptr) {
        // Starts with the shortest train, the one of two cars.
        icon->GetComponent<engine::Image>()->sprite = (*sprites)[0];
    }
    AddMarks(button->transform(), {0, -95}, "1000");
    engine::Handle<CustomizeCarButton> held = car;
    PressArea(button)->onClick.AddListener([held] {
        if (held)
            held->CustomCarButtonPress();
    });

    // A button within the button: it has its own raycast target and listener, and as a later child
    // it lies over the card and icon. Centred at (165, 125), it sticks out 5 units past the card's
    // top and right edges.
    GameObject* extra = AddPicture("AddCarsButton", button->transform(), {165, 125}, {120, 90},
                                   "RoundedPanel", GOLD);
    AddLabel("Plus", extra->transform(), {0, 14}, {120, 50}, "+1", 40, INK);
    AddLabel("Price", extra->transform(), {0, -24}, {120, 40}, "500", 28, INK);
    auto* more = extra->AddComponent<CoasterCarsButton>();
    engine::Handle<CoasterCarsButton> heldMore = more;
    PressArea(extra)->onClick.AddListener([heldMore] {
        if (heldMore)
            heldMore->AddCoasterCarsButton();
    });
}

// A short stretch of track in a skin's colours: two rails over sleepers, or
// a road.
void AddTrackPreview(const TrackLook& look, engine::Transform* button) {
    GameObject* preview = AddUIRect("Preview", button, {-200, 20}, {420, 200});
    // A positive road width picks the road; otherwise rails are drawn. The road's four lines sit
    // at -150, -50, 50 and 150, each 60 long with gaps of 40.
    if (look.roadWidth > 0.0f) {
        AddPicture("Road", preview->transform(), {0, 0}, {420, 120}, "", look.railColor);
        for (int i = 0; i < 4; ++i) {
            AddPicture("Line", preview->transform(), {-150.0f + 100.0f * static_cast<float>(i), 0},
                       {60, 12}, "", look.sleeperColor);
        }
    } else {
        for (int i = 0; i < 7; ++i) {
            AddPicture("Sleeper", preview->transform(),
                       {-180.0f + 60.0f * static_cast<float>(i), 0}, {26, 150}, "",
                       look.sleeperColor);
        }
        // Rails are added after the sleepers so that they lie on top of them.
        AddPicture("Rail", preview->transform(), {0, 45}, {420, 18}, "", look.railColor);
        AddPicture("Rail", preview->transform(), {0, -45}, {420, 18}, "", look.railColor);
    }
    // Reaches from y = -120 to -60, so its top meets the lower edge of the 120-unit road.
    AddPicture("Support", preview->transform(), {0, -90}, {30, 60}, "", look.supportColor);
}

void AddTrackButton(const TrackLook& look, engine::Transform* rows) {
    GameObject* button =
        AddPicture(std::string(look.skinName), rows, {0, 0}, TRACK_ROW, "RoundedPanel", CARD);
    auto* track = button->AddComponent<CustomizeTrackButton>();
    AddUIBurst("UnlockBurst", button->transform(), {0, 0}, "Star", GOLD, 18);
    AddUIBurst("UnlockCoins", button->transform(), {220, 0}, "Coin", GOLD, 10);
    // The preview covers x from -410 to 10 and the marks from 110 to 370, so the two stay apart in
    // the 900-unit row.
    AddTrackPreview(look, button->transform());
    AddMarks(button->transform(), {240, 0}, "1500");
    engine::Handle<CustomizeTrackButton> held = track;
    PressArea(button)->onClick.AddListener([held] {
        if (held)
            held->CustomTrackButtonPress();
    });
}

}  // namespace

void AddCarsPage(engine::Transform* content, bool landscape) {
    GameObject* page = AddPage("CarsPage", content);
    GameObject* grid = AddUIRect("CarGrid", page->transform(), {0, 0}, {0, 0});
    engine::AsRect(grid->transform())->SetAnchors({0, 0}, {1, 1});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = CAR_CELL;
    layout->spacing = CAR_SPACING;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Two columns take 2 * 440 + 40 = 920 units, within the page's 1080; four take 1880 and need a
    // wider page.
    layout->constraintCount = landscape ? 4 : 2;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->padding.top = 40;
    // Counts on across all looks instead of restarting for each one, because the catalogue is one
    // flat list of skins.
    std::size_t position = 0;
    for (const CarLook& look : CAR_LOOKS) {
        for (const CarSkinLook& skin : look.skins) {
            AddCarButton(position++, skin, grid->transform());
        }
    }
}

void AddTracksPage(engine::Transform* content, bool landscape) {
    GameObject* page = AddPage("Tracks", content);
    auto* column = page->AddComponent<engine::VerticalLayoutGroup>();
    column->childAlignment = engine::TextAnchor::UpperCenter;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->padding.top = 40;
    // Four rows give 4 * 300 + 3 * 36 = 1308 units. The subtraction is unsigned and would wrap for
    // an empty table, which the assertion above rules out.
    const float height = TRACK_ROW.y * static_cast<float>(TRACK_LOOKS.size()) +
                         TRACK_SPACING * static_cast<float>(TRACK_LOOKS.size() - 1);
    GameObject* rows = AddUIRect("TracksPage", page->transform(), {0, 0}, {TRACK_ROW.x, height});
    if (landscape) {
        // Hung from the top centre, so the shrunken rows stay under the page's top edge. At scale
        // 0.6 the 1308 units become about 785, or 825 with the padding. The scale covers the whole
        // container, so texts and marks shrink along with the rows.
        AnchorAt(rows, {0.5f, 1.0f});
        rows->transform()->SetLocalScale({LANDSCAPE_ROWS_SCALE, LANDSCAPE_ROWS_SCALE, 1.0f});
    }
    auto* rowLayout = rows->AddComponent<engine::VerticalLayoutGroup>();
    rowLayout->spacing = TRACK_SPACING;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    for (const TrackLook& look : TRACK_LOOKS) {
        AddTrackButton(look, rows->transform());
    }
}

}  // namespace loopvard::scenes
