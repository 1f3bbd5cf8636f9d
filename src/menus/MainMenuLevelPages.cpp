// The level pages of the main menu: the build, paging by tabs and dots, and
// the world buttons' star counts.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/BuilderAchievements.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/SceneLookup.h"
#include "menus/LevelScroll.h"
#include "menus/LevelSelectButton.h"
#include "menus/MainMenuManager.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

// The width each panel's background picture was drawn for.
constexpr float MENU_BACKGROUND_WIDTH = 1473.0f;
constexpr float SEASIDE_BACKGROUND_WIDTH = 1151.0f;
// The camera's orthographic size times this is the background's drawn width.
constexpr float BACKGROUND_WIDTH_PER_ORTHOGRAPHIC_SIZE = 200.0f;
// The smallest page fit: a strip with no room left still shows its pages upright.
constexpr float MIN_PAGE_FIT = 0.01f;
// Lies outside 1 to 3, so it can't match a tab; SetDifficultyText leaves the tabs as they are for
// such a page.
constexpr int UNKNOWN_DIFFICULTY = 1000;

const char* const DIFFICULTY_WORDS[] = {"Easy", "Medium", "Hard"};

int DifficultyOfPage(const engine::GameObject* page) {
    if (NameContains(page, "Easy")) {
        return 1;
    }
    if (NameContains(page, "Medium")) {
        return 2;
    }
    if (NameContains(page, "Hard")) {
        return 3;
    }
    return UNKNOWN_DIFFICULTY;
}

void Show(engine::Transform* parent, int child, bool shown) {
    if (engine::Transform* t = parent != nullptr ? parent->GetChild(child) : nullptr) {
        t->gameObject()->SetActive(shown);
    }
}

void SetInteractable(engine::Transform* button, bool interactable) {
    if (auto* b = button->GetComponent<engine::Button>()) {
        b->interactable = interactable;
    }
}

// The methods here address a button's parts by child index: 1 is the face, 2 holds the level
// number and 3 the stars, while 0 is shown just for the active level. Reordering the children
// breaks them.
void SetFace(engine::Transform* button, const engine::SpritePtr& sprite) {
    engine::Transform* face = button->GetChild(1);
    if (auto* image = face != nullptr ? face->GetComponent<engine::Image>() : nullptr) {
        image->sprite = sprite;
    }
}

float Width(engine::Transform* t) {
    const auto* rect = engine::AsRect(t);
    return rect != nullptr ? rect->rect().width : 0.0f;
}

float Height(engine::Transform* t) {
    const auto* rect = engine::AsRect(t);
    return rect != nullptr ? rect->rect().height : 0.0f;
}

// Screen sizes are in pixels and rect sizes in canvas units, hence the divisions by canvasScale.
void FitBackgrounds(engine::Transform* panel, engine::Transform* backgrounds, float canvasScale) {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    engine::AsRect(backgrounds)
        ->SetSizeDelta({screenWidth / canvasScale, screenHeight / canvasScale});
    const float reference = panel->gameObject()->name() == "SeasideParkContainer"
                                ? SEASIDE_BACKGROUND_WIDTH
                                : MENU_BACKGROUND_WIDTH;
    const engine::Camera* camera = engine::Camera::main();
    const float orthographicSize = camera != nullptr ? camera->orthographicSize() : 0.0f;
    for (engine::Transform* picture : backgrounds->children()) {
        if (picture->gameObject()->name() != "Background") {
            continue;
        }
        // Scale at which the picture fills the screen's height: 1000 pixels at canvas scale 2 and
        // a picture 400 high give 1000 / 800 = 1.25.
        const float h = screenHeight / (Height(picture) * canvasScale);
        const float v =
            (screenWidth / (reference * canvasScale)) *
            (orthographicSize * BACKGROUND_WIDTH_PER_ORTHOGRAPHIC_SIZE / Width(picture));
        // The larger scale wins and is used on both axes, so the picture keeps its proportions.
        // Without a main camera v is 0 and the height alone decides.
        const float s = std::max(h, v);
        picture->SetLocalScale({s, s, 1.0f});
    }
}

}  // namespace

// Pages shrink to the free height a but never grow: 600 of room for a page 800 high gives 0.75,
// and 1000 gives 1. A page height of 0 with room left returns before the division.
float MainMenuManager::PageFit(float a, float pageHeight) {
    if (a >= pageHeight) {
        return 1.0f;
    }
    return std::max(a / pageHeight, MIN_PAGE_FIT);
}

// Numbers the worlds by counting the "ScrollParent" children it meets, so the order of the panels
// under the canvas decides which world a strip shows. Within a panel the strip has to come before
// "ScrollBallsContainer", because pages and startPage are filled by the one and read by the other.
void MainMenuManager::SetUpMenus() {
    if (!canvasTransform) {
        return;
    }
    // Brings the layout up to date before the widths and heights below are read.
    engine::Canvas::ForceUpdateCanvases();
    int world = 1;
    for (engine::Transform* panel : canvasTransform->children()) {
        int pages = 0;
        int startPage = 0;
        for (engine::Transform* child : panel->children()) {
            const std::string& name = child->gameObject()->name();
            if (name == "BackgroundContainer") {
                FitBackgrounds(panel, child, canvasScale);
            } else if (name == "ScrollParent") {
                SetUpScrollParent(panel, child, world, pages, startPage);
                ++world;
            } else if (name == "ScrollBallsContainer") {
                SetUpScrollBalls(child, pages, startPage);
            }
        }
    }
    // World 3 takes its stars from a stored total, so its label is refreshed apart from the
    // strips.
    UpdateStarProgress(3);
}

void MainMenuManager::SetUpScrollParent(engine::Transform* panel, engine::Transform* scrollParent,
                                        int world, int& pages, int& startPage) {
    engine::Transform* balls = FindChildNamed(panel, "ScrollBallsContainer");
    const float d = balls != nullptr ? Height(balls->GetChild(0)) : 0.0f;
    const engine::Rect safe = engine::Screen::safeArea();
    // Room left for the pages in canvas units: a safe height of 2000 pixels at scale 2, less a top
    // panel of 100 and dots of 50, leaves 850. topPanelHeight has to be laid out before this.
    const float a = safe.height / canvasScale - topPanelHeight - d;
    auto* strip = engine::AsRect(scrollParent);
    strip->SetSizeDelta({safe.width / canvasScale, a});
    // Half the top panel down and half the dots up puts the strip in the middle of the remaining
    // room.
    strip->SetAnchoredPosition({0, safe.y / canvasScale - topPanelHeight * 0.5f + d * 0.5f});

    engine::Transform* container = scrollParent->GetChild(0);
    if (container == nullptr) {
        return;
    }
    engine::Transform* firstPage = container->GetChild(0);
    // The first page's height sets one fit for the whole strip.
    const float f = PageFit(a, firstPage != nullptr ? Height(firstPage) : 0.0f);

    // Gives the reference below something to bind to when there is no player state or the world
    // has no star list here.
    static const std::vector<StarEntry> noStars;
    const GameValues* values = GameValues::instance;
    const std::vector<StarEntry>& stars = values == nullptr ? noStars
                                          : world == 1      ? values->seaSideLevelStars
                                          : world == 2      ? values->piratesBayLevelStars
                                                            : noStars;
    int level = 1;
    int difficulty = 1;
    bool playablePlaced = false;
    int buttons = 0;
    float pageWidth = 0.0f;
    float pageHeightShown = 0.0f;
    for (engine::Transform* page : container->children()) {
        if (!NameContains(page->gameObject(), "SelectionContainer")) {
            continue;
        }
        const int pageDifficulty = DifficultyOfPage(page->gameObject());
        // Level numbers run on across neighbouring pages of one difficulty and restart when it
        // changes: two Easy pages of 6 buttons hold levels 1 to 12, and the first Medium button is
        // level 1 again. Pages of one difficulty must therefore stand together.
        if (pageDifficulty != difficulty) {
            level = 1;
            playablePlaced = false;
            difficulty = pageDifficulty;
        }
        // Puts the buttons into the locked state first; SetUpLevelButton then changes just those
        // that are beaten or next to play.
        for (engine::Transform* button : page->children()) {
            SetInteractable(button, false);
            Show(button, 0, false);
            Show(button, 2, false);
            Show(button, 3, false);
        }
        for (engine::Transform* button : page->children()) {
            SetUpLevelButton(button, world, difficulty, level, stars, playablePlaced);
            ++level;
            ++buttons;
        }
        const engine::Vector3 scale = page->localScale();
        page->SetLocalScale({f, f, scale.z});
        if (auto* grid = page->GetComponent<engine::GridLayoutGroup>()) {
            // The page's scale also shrinks its gaps, so the horizontal gap is widened beforehand:
            // 30 at a fit of 0.75 becomes 40, which shows as 30.
            grid->spacing.x /= f;
        }
        pageWidth = Width(page);
        pageHeightShown = Height(page) * f;
        ++pages;
    }

    // Half the spare width goes to either side and between pages, so a resting page is centred. In
    // a strip 1000 wide, pages of 800 get 100 at each edge and 100 between them. Five such pages
    // make 4600, of which 3600 can scroll, and the page step of 900 is the 1/4 that LevelScroll
    // uses.
    const float g = static_cast<float>(engine::Screen::width()) / canvasScale - pageWidth;
    if (auto* row = container->GetComponent<engine::HorizontalLayoutGroup>()) {
        row->padding.left = static_cast<int>(g * 0.5f);
        row->padding.right = static_cast<int>(g * 0.5f);
        row->spacing = g * 0.5f;
    }
    if (auto* content = engine::AsRect(container)) {
        content->SetSizeDelta(content->sizeDelta() + engine::Vector2(0, a - pageHeightShown));
    }

    auto* scroll = scrollParent->GetComponent<LevelScroll>();
    if (scroll == nullptr) {
        return;
    }
    // Has to be set before SnapToPageFrame2 below, which works out the page step from it.
    scroll->numberOfLevelPages = pages;
    startPage = 0;
    if (values != nullptr) {
        for (const WorldDifficultyPair& pair : values->lastDifficultyPlayed) {
            if (pair[0] != world) {
                continue;
            }
            // A stored difficulty outside 1 to 3 has no word in the table, and the strip then
            // opens on page 0.
            if (pair[1] >= 1 && pair[1] <= 3) {
                const std::string word = DIFFICULTY_WORDS[pair[1] - 1];
                int index = 0;
                for (engine::Transform* page : container->children()) {
                    if (NameContains(page->gameObject(), word)) {
                        // index is the first page of that difficulty; the search moves on from
                        // there past finished pages.
                        startPage = FindUnplayedPage(index, word, container);
                        break;
                    }
                    ++index;
                }
            }
            break;
        }
    }
    // The call below places the strip at once. The flag makes LevelScroll::Update place it again
    // in a later frame, after the padding and sizes changed here have been laid out.
    scroll->snapToPage = true;
    scroll->currentPage = startPage;
    scroll->SnapToPageFrame2();
    // UpdateStarProgress reads this list at world - 1, so the entries must be added in world order
    // and before the call below.
    VolatileGameValues::levelsInWorld.push_back(buttons);
    UpdateStarProgress(world);
}

// Sorts a button into one of three states. A level with a star entry is beaten and can be
// replayed; the first level without one is the next to play; later ones keep the locked look. With
// levels 1 to 3 beaten, 4 becomes active and 5 onwards stay locked. playablePlaced carries this
// from button to button, so the calls have to follow level order.
void MainMenuManager::SetUpLevelButton(engine::Transform* button, int world, int difficulty,
                                       int level, const std::vector<StarEntry>& stars,
                                       bool& playablePlaced) {
    if (auto* select = button->GetComponent<LevelSelectButton>()) {
        select->worldNumber = world;
        select->levelNumber = level;
        select->difficultyLevel = difficulty;
    }
    // The label is found only while its holder is shown.
    engine::Transform* number = button->GetChild(2);
    const bool numberShown = number != nullptr && number->gameObject()->activeSelf();
    Show(button, 2, true);
    if (auto* label = button->GetComponentInChildren<engine::Text>()) {
        label->text = std::to_string(level);
    }
    // Goes back to the earlier state, which is hidden after the reset, so a locked level doesn't
    // show its number.
    Show(button, 2, numberShown);

    bool beaten = false;
    for (const StarEntry& entry : stars) {
        if (entry[0] != difficulty || entry[1] != level) {
            continue;
        }
        beaten = true;
        SetFace(button, passedButton);
        SetInteractable(button, true);
        Show(button, 0, false);
        Show(button, 2, true);
        Show(button, 3, true);
        // An entry with 2 stars shows children 0 and 1 and hides child 2.
        for (int k = 0; k < 3; ++k) {
            Show(button->GetChild(3), k, k < entry[2]);
        }
    }
    if (beaten || playablePlaced) {
        return;
    }
    // Set even if the difficulty turns out to be locked below, so that no later level is tried in
    // place of this one.
    playablePlaced = true;
    const GameValues* values = GameValues::instance;
    // For world 0 the subtraction wraps to a huge index, which the tests below turn away before
    // the arrays are read.
    const std::size_t index = static_cast<std::size_t>(world - 1);
    // Easy needs no unlock flag; Medium and Hard each depend on the world's own flag.
    const bool open = values != nullptr && world >= 1 &&
                      index < values->mediumLevelsUnlockedArray.size() &&
                      !(difficulty == 3 && !values->hardLevelsUnlockedArray[index]) &&
                      !(difficulty == 2 && !values->mediumLevelsUnlockedArray[index]);
    if (open) {
        MakeLevelActive(button);
    }
}

void MainMenuManager::SetUpScrollBalls(engine::Transform* holder, int pages, int startPage) {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    auto* rect = engine::AsRect(holder);
    rect->SetSizeDelta({screenWidth / canvasScale, screenHeight / canvasScale});
    // The safe area's offset in pixels, as the menu has always placed its dots.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, engine::Screen::safeArea().y});
    engine::Transform* dots = holder->GetChild(0);
    if (dots == nullptr) {
        return;
    }
    // The first dot is already in the scene and the others are copies added behind it: 3 pages
    // give the existing dot and two copies. A dot's child index thus equals its page, which
    // NewPage relies on.
    for (int k = 0; k < pages; ++k) {
        engine::Transform* dot = k == 0 ? dots->GetChild(0) : nullptr;
        if (k > 0 && scrollBall) {
            dot = engine::Instantiate(scrollBall, engine::Vector3::zero(),
                                      engine::Quaternion::identity(), dots)
                      ->transform();
        }
        auto* image = dot != nullptr ? dot->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr) {
            image->sprite = k == startPage ? scrollBallHighlighted : scrollBallNotHighlighted;
        }
    }
}

// Walks forward from the first page of a difficulty while the page is finished and the next one
// has the same difficulty. With Easy on pages 0 and 1 and Medium on 2, a finished page 0 leads to
// 1; if both are finished the result is still 1. It reads the buttons' visible state, so they have
// to be set up first.
int MainMenuManager::FindUnplayedPage(int firstPage, const std::string& difficulty,
                                      engine::Transform* scrollContainer) {
    // An upper bound on the walk, which otherwise ends at the last page of the difficulty.
    constexpr int MAX_PASSES = 1000;
    int page = firstPage;
    engine::Transform* first = scrollContainer->GetChild(0);
    // Taken from the first page and used for the others, so the pages need the same number of
    // buttons.
    const int lastButton = first != nullptr ? first->childCount() - 1 : -1;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        engine::Transform* current = scrollContainer->GetChild(page);
        // An active "Stars" object on the last button marks the whole page as finished.
        engine::Transform* last = current != nullptr ? current->GetChild(lastButton) : nullptr;
        engine::Transform* stars = last != nullptr ? FindChildNamed(last, "Stars") : nullptr;
        engine::Transform* next = scrollContainer->GetChild(page + 1);
        if (stars != nullptr && stars->gameObject()->activeSelf() && next != nullptr &&
            NameContains(next->gameObject(), difficulty)) {
            ++page;
            continue;
        }
        break;
    }
    return page;
}

// Gives the next level to play its own look: it can be pressed and shows its number, but has no
// stars yet.
void MainMenuManager::MakeLevelActive(engine::Transform* buttonToMakeActive) {
    if (buttonToMakeActive == nullptr) {
        return;
    }
    SetFace(buttonToMakeActive, activeButton);
    SetInteractable(buttonToMakeActive, true);
    Show(buttonToMakeActive, 0, true);
    Show(buttonToMakeActive, 2, true);
    Show(buttonToMakeActive, 3, false);
}

bool MainMenuManager::NewPage(int page) {
    // An activePanel of 0 counts as no level panel, so there are no dots or tabs to update.
    if (activePanel == 0 || !canvasTransform) {
        return false;
    }
    SetDifficultyText(page);
    // The panel's children are used by position: 1 is the strip and 2 the dots.
    engine::Transform* panel = canvasTransform->GetChild(activePanel);
    engine::Transform* balls = panel != nullptr ? panel->GetChild(2) : nullptr;
    engine::Transform* dots = balls != nullptr ? balls->GetChild(0) : nullptr;
    if (dots != nullptr) {
        int index = 0;
        // Repaints each dot instead of just the old and new ones, so no earlier highlight is left
        // behind.
        for (engine::Transform* dot : dots->children()) {
            if (auto* image = dot->GetComponent<engine::Image>()) {
                image->sprite = index == page ? scrollBallHighlighted : scrollBallNotHighlighted;
            }
            ++index;
        }
    }
    return true;
}

// False means that no level panel is open. A missing page, missing tabs or a page without a
// difficulty still gives true, with the tabs unchanged.
bool MainMenuManager::SetDifficultyText(int page) {
    if (activePanel == 0 || !canvasTransform) {
        return false;
    }
    engine::Transform* panel = canvasTransform->GetChild(activePanel);
    engine::Transform* strip = panel != nullptr ? panel->GetChild(1) : nullptr;
    engine::Transform* container =
        strip != nullptr ? FindChildNamed(strip, "LevelSelectionContainer") : nullptr;
    engine::Transform* shown = container != nullptr ? container->GetChild(page) : nullptr;
    engine::Transform* tabs =
        topPanelCenterContainer ? topPanelCenterContainer->GetChild(1) : nullptr;
    if (shown == nullptr || tabs == nullptr) {
        return true;
    }
    const int difficulty = DifficultyOfPage(shown->gameObject());
    if (difficulty == UNKNOWN_DIFFICULTY) {
        return true;
    }
    for (int tab = 0; tab < 3; ++tab) {
        engine::Transform* t = tabs->GetChild(tab);
        if (t == nullptr) {
            continue;
        }
        // Tabs count from 0 and difficulties from 1, so Medium, 2, selects tab 1.
        const bool selected = tab == difficulty - 1;
        Show(t, 0, selected);
        engine::Transform* labelHolder = t->GetChild(1);
        // Hidden labels are searched too, because TurnOnPanel may call this before the top panel
        // is switched on.
        auto* label = labelHolder != nullptr
                          ? labelHolder->GetComponentInChildren<engine::Text>(true)
                          : nullptr;
        if (label != nullptr) {
            label->color = engine::Color(selected ? highlightedColor : notHighlightedColor);
            label->fontMaterial = selected ? fontDropShadowMaterial : fontNoDropShadowMaterial;
        }
    }
    return true;
}

void MainMenuManager::DifficultyButtonPress(const std::string& difficulty) {
    engine::Transform* panel = canvasTransform ? canvasTransform->GetChild(activePanel) : nullptr;
    if (auto* scroll = panel != nullptr ? panel->GetComponentInChildren<LevelScroll>() : nullptr) {
        scroll->ScrollToDifficulty(difficulty);
    }
}

int MainMenuManager::EarnedStarsInWorld(int worldNumber) const {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return 0;
    }
    // World 3 keeps a running total instead of star entries, so there is nothing to add up.
    if (worldNumber == 3) {
        return values->creatorsPlaceTotalStars;
    }
    if (worldNumber != 1 && worldNumber != 2) {
        return 0;
    }
    int earned = 0;
    for (const StarEntry& entry :
         worldNumber == 1 ? values->seaSideLevelStars : values->piratesBayLevelStars) {
        // Entries come from saved data; a plain int sum that overflowed would be undefined
        // behaviour.
        earned = SaturatingAdd(earned, entry[2]);
    }
    return earned;
}

// Writes the label as earned / available. 24 levels offer 3 stars each, so 30 earned stars read
// "30 / 72". The earned count is returned even when there is no button or label to write to.
int MainMenuManager::UpdateStarProgress(int worldNumber) {
    const int earned = EarnedStarsInWorld(worldNumber);
    engine::Transform* button = FindWorldButtonByNumber(WorldButtonsContent(), worldNumber);
    if (button == nullptr || worldNumber < 1) {
        return earned;
    }
    int available = 0;
    if (worldNumber == 3) {
        if (const auto* achievements = GetComponent<BuilderAchievements>()) {
            available = achievements->GetTotalStarsAvailable();
        }
    } else {
        const auto index = static_cast<std::size_t>(worldNumber - 1);
        // A world whose strip hasn't been built yet has no entry, and its available count stays 0.
        if (index < VolatileGameValues::levelsInWorld.size()) {
            available = VolatileGameValues::levelsInWorld[index] * 3;
        }
    }
    engine::Transform* progress = button->Find("WorldStarCountContainer/StarProgress");
    if (auto* label =
            progress != nullptr ? progress->GetComponentInChildren<engine::Text>() : nullptr) {
        label->text = std::to_string(earned) + " / " + std::to_string(available);
    }
    return earned;
}

}  // namespace loopvard
