/*
 * Builds a level selection panel: a coloured backdrop, a sideways scrolling strip of level pages,
 * a row of page dots and notices over the pages. The strip lays out easy, medium and hard pages in
 * one row, each a grid of identical buttons that start with the locked face. Layout groups set the
 * positions, so most children are created at zero and moved later. The end of a drag goes from the
 * scroll view to the page component, and a press goes to the component on its button.
 */
#include "scenes/LevelPagesContent.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/LevelMessageManager.h"
#include "menus/LevelScroll.h"
#include "menus/LevelSelectButton.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int PAGE_COLUMNS = 3;
constexpr Vector2 CELL{250.0f, 250.0f};
constexpr Vector2 CELL_SPACING{50.0f, 60.0f};
// Three cells and the two gaps between them: 3 * 250 + 2 * 50 = 850.
constexpr float PAGE_WIDTH = PAGE_COLUMNS * CELL.x + (PAGE_COLUMNS - 1) * CELL_SPACING.x;
// The division drops any remainder, so LEVELS_PER_PAGE must be a multiple of the columns;
// otherwise the last, partly filled row would be missing from the page height.
constexpr int PAGE_ROWS = LEVELS_PER_PAGE / PAGE_COLUMNS;
constexpr float PAGE_HEIGHT = PAGE_ROWS * CELL.y + (PAGE_ROWS - 1) * CELL_SPACING.y;
constexpr float DOT_ROW_HEIGHT = 110.0f;
constexpr float DOT_SIDE = 34.0f;
// Larger than the 1080 by 1920 reference area: it overhangs by 35.5 units on each side and by 64
// at the top and bottom.
constexpr Vector2 BACKGROUND_SIZE{1151.0f, 2048.0f};

const Color SEASIDE_SKY{0.56f, 0.82f, 0.95f, 1.0f};
const Color SEASIDE_SEA{0.2f, 0.56f, 0.78f, 1.0f};
const Color PIRATES_SKY{0.98f, 0.75f, 0.5f, 1.0f};
const Color PIRATES_SEA{0.16f, 0.35f, 0.5f, 1.0f};
const Color STAR_COLOR{1.0f, 0.82f, 0.2f, 1.0f};
const Color NOTICE_COLOR{0.1f, 0.14f, 0.28f, 0.85f};
const Color NUMBER_COLOR{0.16f, 0.12f, 0.08f, 1.0f};
const Color MARKER_COLOR{0.93f, 0.25f, 0.3f, 1.0f};

GameObject* AddStretched(const std::string& name, engine::Transform* parent) {
    GameObject* object = AddUIRect(name, parent, {0, 0}, {0, 0});
    // A zero size with the anchors on opposite corners makes the panel exactly as large as its
    // parent, and keeps it so.
    engine::AsRect(object->transform())->SetAnchors({0, 0}, {1, 1});
    return object;
}

void AddBackground(engine::Transform* panel, bool pirates) {
    GameObject* holder = AddUIRect("BackgroundContainer", panel, {0, 0}, {1080, 1920});
    GameObject* sky = AddPicture("Background", holder->transform(), {0, 0}, BACKGROUND_SIZE, "",
                                 pirates ? PIRATES_SKY : SEASIDE_SKY);
    // The sea covers the lowest 30% of the sky. Its centre lies 0.35 of the height below the
    // middle and it reaches 0.15 further each way, so its lower edge is at 0.5, the sky's own
    // bottom.
    GameObject* sea = AddPicture("Sea", sky->transform(), {0, -BACKGROUND_SIZE.y * 0.35f},
                                 {BACKGROUND_SIZE.x, BACKGROUND_SIZE.y * 0.3f}, "",
                                 pirates ? PIRATES_SEA : SEASIDE_SEA);
    (void)sea;
}

void AddLevelButton(engine::Transform* page, const LevelFaces& faces) {
    GameObject* button = AddUIRect("LevelSelectionButton", page, {0, 0}, CELL);
    auto* select = button->AddComponent<LevelSelectButton>();
    auto* b = button->AddComponent<engine::Button>();
    const engine::Handle<LevelSelectButton> handle(select);
    // The handle is tested on each press, so the listener can outlive the component without harm.
    b->onClick.AddListener([handle] {
        if (handle) {
            handle->LevelButtonPressed();
        }
    });
    AddPicture("Marker", button->transform(), {0, CELL.y * 0.62f}, {70, 70}, "ArrowDown",
               MARKER_COLOR);
    GameObject* face = AddUIRect("Face", button->transform(), {0, 0}, CELL);
    auto* image = face->AddComponent<engine::Image>();
    // Buttons begin with the locked face, the number 1 and three stars whatever their level, so
    // their real state has to be applied after the page is built.
    image->sprite = faces.locked;
    // The picture sits on a child and not on the button's own object, so the button has to be told
    // which graphic to tint.
    b->targetGraphic = image;
    GameObject* number = AddUIRect("Number", button->transform(), {0, 12}, CELL);
    AddLabel("NumberText", number->transform(), {0, 0}, CELL, "1", 96, NUMBER_COLOR);
    GameObject* stars = AddUIRect("Stars", button->transform(), {0, -CELL.y * 0.33f}, {CELL.x, 60});
    for (int k = 0; k < 3; ++k) {
        // The index runs from 0 to 2, which gives x offsets of -62, 0 and 62, with the middle star
        // raised by 8. The names count from 1, Star1 to Star3.
        AddPicture("Star" + std::to_string(k + 1), stars->transform(),
                   {(static_cast<float>(k) - 1.0f) * 62.0f, k == 1 ? 8.0f : 0.0f}, {56, 56}, "Star",
                   STAR_COLOR);
    }
}

void AddPage(const std::string& name, engine::Transform* strip, const LevelFaces& faces) {
    GameObject* page = AddUIRect(name, strip, {0, 0}, {PAGE_WIDTH, PAGE_HEIGHT});
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = CELL;
    grid->spacing = CELL_SPACING;
    // The fixed column count keeps three levels to a row and makes the grid agree with PAGE_WIDTH
    // and PAGE_ROWS.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = PAGE_COLUMNS;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    // The buttons of a page share one name, so only their order among the siblings tells them
    // apart.
    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        AddLevelButton(page->transform(), faces);
    }
}

void AddStrip(engine::Transform* panel, int easyPages, int mediumPages, int hardPages,
              const LevelFaces& faces) {
    GameObject* parent = AddUIRect("ScrollParent", panel, {0, 0}, {1080, PAGE_HEIGHT});
    // Drags anywhere on the strip reach the scroll view.
    parent->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    // Clips the row to the strip, so the pages to the left and right of the visible area are not
    // drawn over the panel.
    parent->AddComponent<engine::RectMask2D>();
    GameObject* container = AddUIRect("LevelSelectionContainer", parent->transform(), {0, 0},
                                      {PAGE_WIDTH, PAGE_HEIGHT});
    auto* content = engine::AsRect(container->transform());
    // Anchors and pivot are both at the left middle, so when the fitter widens the row it grows to
    // the right and the first page keeps its place.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // Without forced expansion the pages keep their own size and do not share out spare room.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The row's width follows the pages in it, which gives the scroll view its range without a sum
    // here that would have to match the page count.
    container->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // This order is the order on the strip. Numbering starts again at 1 for each difficulty: two
    // easy pages and one medium give EasySelectionContainer1, EasySelectionContainer2 and
    // MediumSelectionContainer1. A count of zero adds no page.
    const std::pair<const char*, int> difficulties[] = {
        {"Easy", easyPages}, {"Medium", mediumPages}, {"Hard", hardPages}};
    for (const auto& [word, count] : difficulties) {
        for (int i = 0; i < count; ++i) {
            AddPage(std::string(word) + "SelectionContainer" + std::to_string(i + 1),
                    container->transform(), faces);
        }
    }
    auto* scroll = parent->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    auto* pages = parent->AddComponent<LevelScroll>();
    const engine::Handle<LevelScroll> handle(pages);
    // The scroll view moves freely during a drag; the page component is called only when the drag
    // ends.
    scroll->onEndDrag.AddListener([handle] {
        if (handle) {
            handle->EndScroll();
        }
    });
}

void AddDots(engine::Transform* panel, const engine::SpritePtr& dot) {
    GameObject* container = AddUIRect("ScrollBallsContainer", panel, {0, 0}, {1080, 1920});
    GameObject* holder =
        AddUIRect("ScrollBalls", container->transform(), {0, 0}, {1080, DOT_ROW_HEIGHT});
    AnchorAt(holder, {0.5f, 0.0f});
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->spacing = 26.0f;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The row starts with a single dot whatever the number of pages; more can be made with
    // MakePageDot. Passing false keeps the dot's local size and placement when it gets its parent.
    MakePageDot(dot)->transform()->SetParent(holder->transform(), false);
}

void AddNotice(engine::Transform* panel) {
    GameObject* notice =
        AddUIRect("LevelMessageContainer", panel, {0, 0}, {PAGE_WIDTH, PAGE_HEIGHT});
    GameObject* board = AddPicture("MessagePanel", notice->transform(), {0, 0},
                                   {PAGE_WIDTH, PAGE_HEIGHT}, "RoundedPanel", NOTICE_COLOR);
    // The line is 120 narrower than the board, 730 against 850, which leaves 60 units free on each
    // side.
    GameObject* line =
        AddUIRect("MessageLine", board->transform(), {0, 0}, {PAGE_WIDTH - 120, 400});
    AddPicture("LockPicture", board->transform(), {0, 300}, {200, 200}, "Lock", GOLD);
    auto* text = AddLabel("MessageText", line->transform(), {0, 0}, {PAGE_WIDTH - 120, 400}, "", 72,
                          engine::Color(1, 1, 1, 1));
    // Wrapping keeps a long message within the line's width.
    text->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    // Added last, when the board, the picture and the text it sits above already exist.
    notice->AddComponent<LevelMessageManager>();
}

}  // namespace

// The dot is created without a parent, so the caller must attach it to a row before it can appear
// on a canvas.
engine::GameObject* MakePageDot(const engine::SpritePtr& dot) {
    GameObject* object = AddUIRect("ScrollBall", nullptr, {0, 0}, {DOT_SIDE, DOT_SIDE});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = dot;
    image->raycastTarget = false;
    return object;
}

engine::GameObject* AddLevelPagesPanel(const std::string& name, engine::Transform* canvas,
                                       int easyPages, int mediumPages, int hardPages,
                                       const LevelFaces& faces, const engine::SpritePtr& dot) {
    GameObject* panel = AddStretched(name, canvas);
    // The panel's name chooses the colours: a name containing "Pirates", with that exact case,
    // gets the pirate palette, and any other name the seaside one. Renaming a panel can therefore
    // change its look.
    AddBackground(panel->transform(), name.find("Pirates") != std::string::npos);
    AddStrip(panel->transform(), easyPages, mediumPages, hardPages, faces);
    AddDots(panel->transform(), dot);
    AddNotice(panel->transform());
    AddNotice(panel->transform());
    return panel;
}

}  // namespace loopvard::scenes
