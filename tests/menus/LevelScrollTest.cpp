// The level pages: the build's button states, the start page, paging by
// drags and tabs, the remembered difficulty and the fit to the screen.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/LevelScroll.h"
#include "menus/LevelSelectButton.h"
#include "menus/MainMenuFixture.h"

namespace loopvard::test {
namespace {

constexpr int PER_PAGE = 12;

// These helpers turn a panel, a difficulty and a level into a button and then reduce that button
// to a state the tests can compare. They rely on the order of pages under the strip and of
// children under a button, so a change to either order in the scene must be matched here.
class LevelPagesTest : public MainMenuTest {
protected:
    // The player goes through the save file and not straight into GameValues, so the pages are
    // built from loaded data as in a normal start.
    void Open(const std::function<void(GameValues&)>& player) {
        VolatileGameValues::firstload = false;
        SavePlayer(player);
        OpenMenu(4);
    }
    engine::Transform* Pages(const char* panel) {
        return At(std::string("Canvas/") + panel + "/ScrollParent/LevelSelectionContainer");
    }
    LevelScroll* Scroll(const char* panel) {
        return At(std::string("Canvas/") + panel + "/ScrollParent")->GetComponent<LevelScroll>();
    }
    // Button `level` (1-based) of a difficulty's run of pages.
    engine::Transform* Button(const char* panel, const char* difficulty, int level) {
        // Counts the buttons on the earlier pages of this difficulty. With 12 buttons to a page,
        // level 14 skips the first page, leaves seen at 12 and takes child 14 - 1 - 12 = 1 of the
        // second.
        int seen = 0;
        for (engine::Transform* page : Pages(panel)->children()) {
            if (!page->gameObject()->name().starts_with(difficulty)) {
                continue;
            }
            if (level <= seen + page->childCount()) {
                return page->GetChild(level - 1 - seen);
            }
            seen += page->childCount();
        }
        // Reached when the level lies beyond the last page of the difficulty or no page name
        // matches; LookOf does not check for this.
        return nullptr;
    }
    enum class Look { Locked, Playable, Beaten };
    // Interactable alone decides Locked; the stars then separate Beaten from Playable. The
    // function also records test failures when the children contradict that state, so calling it
    // is a check in itself.
    static Look LookOf(engine::Transform* button) {
        const bool interactable = button->GetComponent<engine::Button>()->interactable;
        const bool marker = button->GetChild(0)->gameObject()->activeSelf();
        const bool stars = button->GetChild(3)->gameObject()->activeSelf();
        if (!interactable) {
            EXPECT_FALSE(marker);
            EXPECT_FALSE(button->GetChild(2)->gameObject()->activeSelf());
            return Look::Locked;
        }
        // An open button shows exactly one of the two: the marker while the level is unbeaten, the
        // stars once it is beaten.
        EXPECT_NE(marker, stars);
        return stars ? Look::Beaten : Look::Playable;
    }
    // Counts the active children of the star holder, so it gives the number of stars earned only
    // for a button whose holder is itself shown.
    static int StarsShown(engine::Transform* button) {
        int shown = 0;
        for (engine::Transform* star : button->GetChild(3)->children()) {
            shown += star->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    std::string StarLabel(const char* world) {
        return At(std::string("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/"
                              "Content/") +
                  world + "/WorldStarCountContainer/StarProgress")
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    }
};

TEST_F(LevelPagesTest, ANewPlayerMayPlayOnlyEasyLevelOneOfEachWorld) {
    Open([](GameValues&) {});
    for (const char* panel : {"SeasideParkContainer", "PiratesBayContainer"}) {
        EXPECT_EQ(LookOf(Button(panel, "Easy", 1)), Look::Playable) << panel;
        EXPECT_EQ(Button(panel, "Easy", 1)->GetComponentInChildren<engine::Text>(true)->text, "1");
        for (const char* d : {"Easy", "Medium", "Hard"}) {
            // Easy starts at 2 because its level 1 was just found playable; the other difficulties
            // start at 1 since nothing in them is open. The limit of 24 covers two pages of each,
            // which is all of Hard in Seaside.
            for (int level = d[0] == 'E' ? 2 : 1; level <= 24; ++level) {
                EXPECT_EQ(LookOf(Button(panel, d, level)), Look::Locked) << panel << d << level;
            }
        }
        EXPECT_EQ(Scroll(panel)->currentPage, 0);
    }
    // The total is three stars for each level in the world: 144 * 3 = 432 and 96 * 3 = 288,
    // matching the level counts checked below.
    EXPECT_EQ(StarLabel("SeasideParkButton"), "0 / 432");
    EXPECT_EQ(StarLabel("PiratesCoveButton"), "0 / 288");
    EXPECT_EQ(VolatileGameValues::levelsInWorld, (std::vector<int>{144, 96}));
    // A button carries its own world, difficulty and level, and the level counts from 1 within the
    // difficulty, not across the whole strip.
    auto* select = Button("SeasideParkContainer", "Medium", 3)->GetComponent<LevelSelectButton>();
    EXPECT_EQ(select->worldNumber, 1);
    EXPECT_EQ(select->difficultyLevel, 2);
    EXPECT_EQ(select->levelNumber, 3);
}

TEST_F(LevelPagesTest, BeatenLevelsShowTheirStarsAndTheNextOneIsPlayable) {
    Open([](GameValues& v) {
        v.seaSideLevelStars = {{1, 1, 3}, {1, 2, 3}, {1, 3, 2}, {1, 4, 1}, {1, 5, 3}};
    });
    // The same star counts as in the saved entries, indexed by level - 1.
    const int stars[] = {3, 3, 2, 1, 3};
    for (int level = 1; level <= 5; ++level) {
        engine::Transform* b = Button("SeasideParkContainer", "Easy", level);
        EXPECT_EQ(LookOf(b), Look::Beaten) << level;
        EXPECT_EQ(StarsShown(b), stars[level - 1]) << level;
        EXPECT_EQ(b->GetComponentInChildren<engine::Text>(true)->text, std::to_string(level));
        EXPECT_EQ(b->GetChild(1)->GetComponent<engine::Image>()->sprite, menu->passedButton);
    }
    EXPECT_EQ(LookOf(Button("SeasideParkContainer", "Easy", 6)), Look::Playable);
    EXPECT_EQ(Button("SeasideParkContainer", "Easy", 6)
                  ->GetChild(1)
                  ->GetComponent<engine::Image>()
                  ->sprite,
              menu->activeButton);
    // Seaside has 72 Easy levels on six pages, so this covers the rest of the difficulty: beating
    // level 5 opens level 6 and nothing after it.
    for (int level = 7; level <= 72; ++level) {
        EXPECT_EQ(LookOf(Button("SeasideParkContainer", "Easy", level)), Look::Locked) << level;
    }
    // The label adds up the best stars of the saved entries: 3 + 3 + 2 + 1 + 3 = 12.
    EXPECT_EQ(StarLabel("SeasideParkButton"), "12 / 432");
    EXPECT_EQ(LookOf(Button("PiratesBayContainer", "Easy", 1)), Look::Playable);
}

// The two flags and the stars describe the saved player in Seaside; the last two fields name the
// difficulty to inspect and the one level expected to be playable in it.
struct DifficultyCase {
    const char* name;
    bool medium, hard;
    std::vector<StarEntry> stars;
    const char* difficulty;
    int playable;  // 0: none of the difficulty is playable
};

class DifficultyLocksTest : public LevelPagesTest,
                            public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyLocksTest, ALockedDifficultyKeepsEveryUnbeatenLevelLocked) {
    const DifficultyCase& c = GetParam();
    Open([&](GameValues& v) {
        v.mediumLevelsUnlockedArray[0] = c.medium;
        v.hardLevelsUnlockedArray[0] = c.hard;
        v.seaSideLevelStars = c.stars;
    });
    // Seaside has 48 Medium levels and 24 Hard ones, so the loop walks every button of the chosen
    // difficulty.
    const int count = std::string(c.difficulty) == "Medium" ? 48 : 24;
    for (int level = 1; level <= count; ++level) {
        const bool beaten = std::any_of(c.stars.begin(), c.stars.end(), [&](const StarEntry& e) {
            return e[0] == (std::string(c.difficulty) == "Medium" ? 2 : 3) && e[1] == level;
        });
        // Beaten is tested first, because a level with stars keeps them even when its difficulty
        // is locked. Only unbeaten levels depend on the flag.
        const Look expected = beaten                ? Look::Beaten
                              : level == c.playable ? Look::Playable
                                                    : Look::Locked;
        EXPECT_EQ(LookOf(Button("SeasideParkContainer", c.difficulty, level)), expected)
            << c.name << " level " << level;
    }
}

// The last two cases differ in what follows a beaten level. With Hard open and levels 1 and 2
// beaten, level 3 is playable; with Hard locked and level 1 beaten, level 2 stays locked.
INSTANTIATE_TEST_SUITE_P(
    Flags, DifficultyLocksTest,
    ::testing::Values(
        DifficultyCase{"medium locked", false, false, {}, "Medium", 0},
        DifficultyCase{"medium open", true, false, {}, "Medium", 1},
        DifficultyCase{"hard open", true, true, {}, "Hard", 1},
        DifficultyCase{"hard 1 and 2 beaten", true, true, {{3, 1, 2}, {3, 2, 1}}, "Hard", 3},
        DifficultyCase{"hard locked, one beaten", true, false, {{3, 1, 2}}, "Hard", 0}));

TEST_F(LevelPagesTest, TheStripOpensOnTheRememberedDifficultysFirstUnfinishedPage) {
    Open([](GameValues& v) {
        v.mediumLevelsUnlockedArray[0] = true;
        // A pair is world, then difficulty, so {1, 2} remembers Medium for Seaside.
        v.lastDifficultyPlayed = {{1, 2}};
        // Twelve beaten levels fill the first Medium page exactly, which pushes the start to the
        // page after it.
        for (int level = 1; level <= 12; ++level) {
            v.seaSideLevelStars.push_back({2, level, 1});
        }
        v.piratesBayLevelStars = {{1, 12, 3}};
    });
    // Seaside: six Easy pages, then Medium; its first Medium page is done.
    EXPECT_EQ(Scroll("SeasideParkContainer")->currentPage, 7);
    // Pirates has no pair: page 0, whatever is beaten there.
    EXPECT_EQ(Scroll("PiratesBayContainer")->currentPage, 0);
    engine::Transform* pages = Pages("SeasideParkContainer");
    // The arguments are the page to start from and the difficulty to stay in. Page 6 is fully
    // beaten, so the search moves on to 7; page 0 has unbeaten levels and is returned as it is.
    EXPECT_EQ(menu->FindUnplayedPage(6, "Medium", pages), 7);
    EXPECT_EQ(menu->FindUnplayedPage(0, "Easy", pages), 0);
    // The search stops at the last page of the difficulty.
    EXPECT_EQ(menu->FindUnplayedPage(11, "Hard", pages), 11);
}

class PagingTest : public LevelPagesTest {
protected:
    // The panel is opened by a tap before the strip is looked up, so each paging test starts on
    // the visible Seaside strip with a new player, at page 0.
    void SetUp() override {
        Open([](GameValues&) {});
        Tap("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content/"
            "SeasideParkButton");
        scroll = Scroll("SeasideParkContainer");
        view = scroll->GetComponent<engine::ScrollRect>();
    }
    LevelScroll* scroll = nullptr;
    engine::ScrollRect* view = nullptr;
};

// The release point is a normalized strip position, where 0 is the first page and 1 the last;
// values outside that range stand for a strip pulled past its end.
struct DragCase {
    float releasedAt;
    int pageAfter;
    bool snaps;
};

class DragReleaseTest : public PagingTest, public ::testing::WithParamInterface<DragCase> {};

// Four pages, on page 1 unless the release lies past an end.
TEST_P(DragReleaseTest, ADragPastAQuarterPageSnapsToTheNeighbour) {
    const DragCase c = GetParam();
    // The built strip has 12 pages. Overriding the count and the step together gives round
    // numbers: pages lie at 0, 1/3, 2/3 and 1.
    scroll->numberOfLevelPages = 4;
    scroll->scrollIncrements = 1.0f / 3.0f;
    scroll->currentPage = c.releasedAt < 0 ? 0 : c.releasedAt > 1 ? 3 : 1;
    view->SetHorizontalNormalizedPosition(c.releasedAt);
    scroll->EndScroll();
    EXPECT_EQ(scroll->currentPage, c.pageAfter);
    EXPECT_EQ(scroll->automatedScroll, c.snaps);
    // The target is the position of the resulting page, even when the release past an end starts
    // no scroll.
    EXPECT_FLOAT_EQ(scroll->targetPagePosition, static_cast<float>(c.pageAfter) / 3.0f);
    // Dragging is switched off while a snap runs, so the finger and the automated scroll never
    // move the strip together.
    EXPECT_EQ(view->horizontal, !c.snaps);
}

// From page 1 at 0.333 a quarter page is 0.083, so the limits are about 0.417 and 0.25. 0.42 goes
// on to page 2 and 0.2 back to page 0, while 0.40 and 0.26 return to page 1. Past the ends there
// is no snap.
INSTANTIATE_TEST_SUITE_P(Releases, DragReleaseTest,
                         ::testing::Values(DragCase{0.42f, 2, true}, DragCase{0.40f, 1, true},
                                           DragCase{0.2f, 0, true}, DragCase{0.26f, 1, true},
                                           DragCase{-0.05f, 0, false}, DragCase{1.04f, 3, false}));

TEST_F(PagingTest, ASnapSettlesExactlyOnItsPageAndGivesTheDragBack) {
    const float target = scroll->scrollIncrements * 3.0f;
    // The page and its target position must be set before AutomatedScroll is called, since the
    // call takes no arguments and works towards the stored target.
    scroll->currentPage = 3;
    scroll->targetPagePosition = target;
    scroll->AutomatedScroll();
    EXPECT_FALSE(view->horizontal);
    int frames = 0;
    // The cap of 120 frames turns a snap that does not finish into a failed check instead of an
    // endless loop.
    while (scroll->automatedScroll && frames < 120) {
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(scroll->automatedScroll);
    // Other tests run 90 frames and then expect the strip to be at rest, so a slower snap would
    // break them too.
    EXPECT_LT(frames, 90);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), target);
    EXPECT_TRUE(view->horizontal);
    // The dots show page 3.
    engine::Transform* dots = At("Canvas/SeasideParkContainer/ScrollBallsContainer")->GetChild(0);
    // One dot stands for each of the 12 pages, and only the current page's dot may have the
    // highlighted sprite.
    ASSERT_EQ(dots->childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(dots->GetChild(i)->GetComponent<engine::Image>()->sprite,
                  i == 3 ? menu->scrollBallHighlighted : menu->scrollBallNotHighlighted);
    }
}

TEST_F(PagingTest, AFingerDraggedLeftPagesOnAndTheStripSettlesThere) {
    const auto start = engine::ResolveUIPoint("Canvas/SeasideParkContainer/ScrollParent");
    ASSERT_TRUE(start.has_value());
    const engine::Vector2 p = *start;
    const std::int64_t frame = NextFrame();
    // The touch is queued by frame: down on the first, eight moves of 50 units each, and up on
    // frame + 9 at 400 units to the left. Run(10) then covers exactly these ten frames.
    input->At(frame, [p](engine::InputState& st) { st.TouchDown(0, p); });
    for (int i = 1; i <= 8; ++i) {
        // Each point is captured by value, because the action runs later, inside Run, when this
        // loop variable is gone.
        const engine::Vector2 q = p - engine::Vector2(50.0f * static_cast<float>(i), 0.0f);
        input->At(frame + i, [q](engine::InputState& st) { st.TouchMove(0, q); });
    }
    const engine::Vector2 end = p - engine::Vector2(400.0f, 0.0f);
    input->At(frame + 9, [end](engine::InputState& st) { st.TouchUp(0, end); });
    Run(10);
    // The page changes as soon as the finger lifts; the strip itself needs the further frames to
    // arrive there.
    EXPECT_EQ(scroll->currentPage, 1);
    Run(90);
    EXPECT_FALSE(scroll->automatedScroll);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), scroll->scrollIncrements);
}

TEST_F(PagingTest, ATabScrollsToItsDifficultyAndTheShownOnesTabDoesNothing) {
    const std::string tabs =
        "Canvas/TopPanel/TopPanelButtonContainer/CenterContainer/DifficultyTabs/";
    // The path constant ends in a slash so that tab names can be appended; it is cut off here to
    // find the holder itself.
    engine::Transform* holder = At(tabs.substr(0, tabs.size() - 1));
    // Gives the index of the tab whose highlight child is active, or -1 when none is. If several
    // were active, the last one would win.
    const auto highlighted = [&] {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (holder->GetChild(i)->GetChild(0)->gameObject()->activeSelf()) {
                shown = i;
            }
        }
        return shown;
    };
    EXPECT_EQ(highlighted(), 0);
    Tap(tabs + "EasyTab");
    EXPECT_FALSE(scroll->automatedScroll);
    EXPECT_EQ(scroll->currentPage, 0);
    Tap(tabs + "MediumTab");
    // Medium starts at page 6, after the six Easy pages, and Hard at page 10, after four Medium
    // ones.
    EXPECT_EQ(scroll->currentPage, 6);
    EXPECT_TRUE(scroll->automatedScroll);
    EXPECT_EQ(highlighted(), 1);
    const auto* label = holder->GetChild(1)->GetChild(1)->GetComponent<engine::Text>();
    EXPECT_EQ(engine::Color32(label->color), menu->highlightedColor);
    EXPECT_EQ(label->fontMaterial, menu->fontDropShadowMaterial);
    // Lets the scroll to Medium come to rest before the next tab is tapped.
    Run(90);
    Tap(tabs + "HardTab");
    EXPECT_EQ(scroll->currentPage, 10);
    EXPECT_EQ(highlighted(), 2);
}

TEST_F(PagingTest, ThePageAndStripSurviveLeavingForTheWorldChoice) {
    scroll->currentPage = 2;
    scroll->targetPagePosition = scroll->scrollIncrements * 2.0f;
    scroll->AutomatedScroll();
    Run(90);
    Tap("Canvas/TopPanel/TopPanelButtonContainer/HomeButton");
    Tap("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content/SeasideParkButton");
    // Two frames run after the panel is shown again, so the check would also catch a strip that is
    // reset on opening.
    Run(2);
    EXPECT_EQ(scroll->currentPage, 2);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), scroll->scrollIncrements * 2.0f, 1e-4f);
}

// Before and after are the remembered pairs around one call, and saved is both the expected return
// value and whether the file must follow.
struct RememberCase {
    const char* name;
    std::vector<WorldDifficultyPair> before;
    int world, difficulty;
    std::vector<WorldDifficultyPair> after;
    bool saved;
};

class RememberDifficultyTest : public MainMenuTest,
                               public ::testing::WithParamInterface<RememberCase> {};

TEST_P(RememberDifficultyTest, KeepsOnePairPerWorldAndSavesOnlyAChange) {
    const RememberCase& c = GetParam();
    VolatileGameValues::firstload = false;
    SavePlayer([&](GameValues& v) { v.lastDifficultyPlayed = c.before; });
    OpenMenu(4);
    EXPECT_EQ(RememberDifficultyPlayed(c.world, c.difficulty), c.saved) << c.name;
    EXPECT_EQ(GameValues::instance->lastDifficultyPlayed, c.after) << c.name;
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved.has_value());
    // An unchanged list must leave the file as it was, so the expected size comes from before in
    // that case. For "empty" the count goes from 0 to 1.
    EXPECT_EQ(saved->lastDifficultyPlayed.value_or(GameData::Grids::value_type{}).size(),
              (c.saved ? c.after : c.before).size())
        << c.name;
}

// A pair of the same world is changed in place, and a world without one is appended. In the last
// case both pairs of world 1 turn into {1, 2}; they are not merged, and the pair of world 2 keeps
// its position.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RememberDifficultyTest,
    ::testing::Values(RememberCase{"empty", {}, 1, 2, {{1, 2}}, true},
                      RememberCase{"pirates hard after easy", {{2, 1}}, 2, 3, {{2, 3}}, true},
                      RememberCase{"pirates hard again", {{2, 3}}, 2, 3, {{2, 3}}, false},
                      RememberCase{"another world", {{1, 1}}, 2, 3, {{1, 1}, {2, 3}}, true},
                      RememberCase{"every pair of the world",
                                   {{1, 1}, {2, 2}, {1, 3}},
                                   1,
                                   2,
                                   {{1, 2}, {2, 2}, {1, 2}},
                                   true}),
    [](const auto& info) {
        // Spaces are not allowed in GoogleTest parameter names, so they become underscores.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LevelPagesTest, ALevelButtonStartsItsLevelOnceAndRemembersTheDifficulty) {
    Open([](GameValues& v) { v.seaSideLevelStars = {{1, 1, 3}, {1, 2, 3}}; });
    Tap("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content/SeasideParkButton");
    // Path indices start at 0, so 0/2 is the third button of the first page, level 3, which is
    // open because levels 1 and 2 are beaten.
    Tap("Canvas/SeasideParkContainer/ScrollParent/LevelSelectionContainer/0/2");
    // Level 2 can be played as well, so this tap would set the level to 2 if the first choice did
    // not block it.
    Tap("Canvas/SeasideParkContainer/ScrollParent/LevelSelectionContainer/0/1");
    EXPECT_EQ(VolatileGameValues::currentLevelNumber, 3);
    EXPECT_EQ(GameValues::instance->lastDifficultyPlayed,
              (std::vector<WorldDifficultyPair>{{1, 1}}));
    // Two seconds of frames leave time for the change of scene, which does not happen within the
    // tap.
    Run(120);
    EXPECT_EQ(Scene(), "SeasidePark");
}

struct FitCase {
    float a, pageHeight, fit;
};

// The fit is the available height divided by the page height, held between 0.01 and 1: 590 / 1180
// = 0.5, 1500 is capped at 1, and 0 and -300 end at 0.01. The lower bound matters because spacing
// is divided by the fit.
TEST(PageFitTest, PagesShrinkToTheStripAndNeverFlip) {
    for (const FitCase c :
         {FitCase{1500, 1180, 1.0f}, FitCase{1180, 1180, 1.0f}, FitCase{590, 1180, 0.5f},
          FitCase{0, 1180, 0.01f}, FitCase{-300, 1180, 0.01f}}) {
        EXPECT_FLOAT_EQ(MainMenuManager::PageFit(c.a, c.pageHeight), c.fit) << c.a;
    }
}

struct ScreenCase {
    int width, height;
    engine::Rect safe;
};

class StripLayoutTest : public MainMenuTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(StripLayoutTest, TheStripFillsTheSafeAreaBetweenTheBarAndTheDots) {
    const ScreenCase c = GetParam();
    // Screen size and safe area are set before the menu opens, since the layout is computed from
    // them while it loads.
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetSafeArea(c.safe);
    VolatileGameValues::firstload = false;
    OpenMenu(4);
    // Screen sizes are in pixels and the layout is in canvas units, so each pixel value below is
    // divided by this scale.
    const float k = menu->canvasScale;
    const float d = 110.0f;  // the dot row
    // The bar is 230 units plus whatever lies above the safe area. On the 1080 by 2400 screen that
    // is 2400 - 2200 - 90 = 110 pixels.
    const float top = 230.0f + (static_cast<float>(c.height) - c.safe.height - c.safe.y) / k;
    EXPECT_NEAR(menu->topPanelHeight, top, 1e-3f);
    const float a = c.safe.height / k - top - d;
    const auto* strip = engine::AsRect(At("Canvas/SeasideParkContainer/ScrollParent"));
    EXPECT_NEAR(strip->sizeDelta().x, c.safe.width / k, 1e-3f);
    EXPECT_NEAR(strip->sizeDelta().y, a, 1e-3f);
    // The strip's centre rises with the lower inset and half the dot row, and drops by half the
    // bar, which keeps it centred in the space between the two.
    EXPECT_NEAR(strip->anchoredPosition().y, c.safe.y / k - top * 0.5f + d * 0.5f, 1e-3f);
    const float f = MainMenuManager::PageFit(a, 1180.0f);
    engine::Transform* page =
        At("Canvas/SeasideParkContainer/ScrollParent/LevelSelectionContainer/0");
    EXPECT_NEAR(page->localScale().x, f, 1e-5f);
    EXPECT_GT(page->localScale().y, 0.0f);
    const auto* grid = page->GetComponent<engine::GridLayoutGroup>();
    // The page is scaled by f, so its inner spacing is divided by f to keep the visible gap at 50:
    // at f = 0.5 the spacing is 100.
    EXPECT_NEAR(grid->spacing.x, 50.0f / f, 1e-2f);
    EXPECT_TRUE(std::isfinite(grid->spacing.x));
    const auto* row = At("Canvas/SeasideParkContainer/ScrollParent/LevelSelectionContainer")
                          ->GetComponent<engine::HorizontalLayoutGroup>();
    // The width left beside an 850-unit page; half goes to the left padding and half to the
    // spacing. On a canvas 1080 units wide that is 230, so 115 each. Padding is an integer and
    // drops any fraction.
    const float g = static_cast<float>(c.width) / k - 850.0f;
    EXPECT_EQ(row->padding.left, static_cast<int>(g * 0.5f));
    EXPECT_NEAR(row->spacing, g * 0.5f, 1e-3f);
}

// The screens cover a plain portrait, one with insets, a half-size one, a landscape one and a very
// low one. At a scale of 1 the low one leaves 500 - 230 - 110 = 160 units, a fit of about 0.14.
INSTANTIATE_TEST_SUITE_P(Screens, StripLayoutTest,
                         ::testing::Values(ScreenCase{1080, 1920, {0, 0, 1080, 1920}},
                                           ScreenCase{1080, 2400, {0, 90, 1080, 2200}},
                                           ScreenCase{540, 960, {0, 0, 540, 960}},
                                           ScreenCase{1920, 1080, {0, 0, 1920, 1080}},
                                           ScreenCase{1080, 500, {0, 0, 1080, 500}}));

}  // namespace
}  // namespace loopvard::test
