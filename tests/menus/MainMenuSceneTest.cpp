// The "MainMenu" scene holds every object the menu's code looks up by name.

#include <string>
#include <vector>

#include "builder/BuilderAchievements.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "menus/DifficultyButton.h"
#include "menus/HomeButton.h"
#include "menus/LevelMessageManager.h"
#include "menus/LevelScroll.h"
#include "menus/LevelSelectButton.h"
#include "menus/MainMenuFixture.h"
#include "menus/MessageMenuManager.h"
#include "menus/WorldSelectButton.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"
#include "state/LoadGame.h"

namespace loopvard::test {
namespace {

// Takes the direct children only, in child order, so comparing the result with a list checks both
// which children there are and how they are ordered.
std::vector<std::string> ChildNames(const engine::Transform* t) {
    std::vector<std::string> names;
    for (const engine::Transform* child : t->children()) {
        names.push_back(child->gameObject()->name());
    }
    return names;
}

// Position of the first root with this name in the active scene, or -1 when none has it. A missing
// root therefore sorts before every present one.
int RootIndex(const std::string& name) {
    const auto roots = engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(MainMenuTest, HoldsEveryRootTheMenuLooksUpAndMakesTheLoaderAndSoundFirst) {
    OpenMenu(1);
    // Presence is checked first because the order checks below can't show it: a missing loader
    // would give -1, and -1 is less than any real index.
    for (const char* root : {"RuntimeScripts", "Canvas", "LoadingScreenCanvas", "Audio",
                             "MessageMenuCanvas", "SettingsCanvas", "Shop&CustomMenus"}) {
        EXPECT_GE(RootIndex(root), 0) << root;
    }
    // The loader and the sound have to see the first-start flag before the menu's start clears it,
    // so their roots stand ahead of RuntimeScripts.
    EXPECT_LT(RootIndex("LoadingScreenCanvas"), RootIndex("RuntimeScripts"));
    EXPECT_LT(RootIndex("Audio"), RootIndex("RuntimeScripts"));
    engine::GameObject* scripts = FindRootObject("RuntimeScripts");
    EXPECT_NE(scripts->GetComponent<MainMenuManager>(), nullptr);
    EXPECT_NE(scripts->GetComponent<BuilderAchievements>(), nullptr);
    EXPECT_NE(scripts->GetComponentInChildren<LoadGame>(true), nullptr);
    EXPECT_NE(scripts->GetComponentInChildren<VibrationManager>(true), nullptr);
    EXPECT_NE(FindRootObject("LoadingScreenCanvas")->GetComponent<WorldLoader>(), nullptr);
    EXPECT_NE(FindRootObject("Audio")->GetComponent<AudioManager>(), nullptr);
    EXPECT_NE(FindInRoot<MessageMenuManager>("MessageMenuCanvas"), nullptr);
    EXPECT_NE(FindRootObject("Shop&CustomMenus")->GetComponent<ShopManager>(), nullptr);
    const engine::Camera* camera = engine::Camera::main();
    // Fatal, since the next line reads through the pointer.
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic());
    // Compared as a whole list: a child of the canvas that is added, dropped or moved fails here,
    // even if each expected name can still be found.
    EXPECT_EQ(ChildNames(Canvas()),
              (std::vector<std::string>{"MainMenuContainer", "SeasideParkContainer",
                                        "PiratesBayContainer", "NoTopPanel", "TopPanel"}));
}

TEST_F(MainMenuTest, WorldButtonsReadTheirWorldFromTheirLabels) {
    OpenMenu(1);
    engine::Transform* content =
        At("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content");
    ASSERT_NE(content, nullptr);
    // Fatal, so that the loop's GetChild(i) stays in range.
    ASSERT_EQ(content->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* button = content->GetChild(i);
        // World numbers count from 1 and child indices from 0, so the first button must carry 1
        // and the third 3.
        EXPECT_EQ(button->GetComponent<WorldSelectButton>()->worldSelectButtonNumber, i + 1);
        for (const char* child : {"WorldName", "WorldStarCountContainer",
                                  "UnlockStarCountContainer", "LockIcon", "ParkIcon"}) {
            EXPECT_NE(FindChildNamed(button, child), nullptr) << child;
        }
        // Looked up by path rather than by name alone: the star label must sit directly under the
        // star count container, where WorldButtonsTest reads it.
        EXPECT_NE(button->Find("WorldStarCountContainer/StarProgress"), nullptr);
    }
    EXPECT_NE(content->GetChild(0)->GetComponent<engine::Animator>(), nullptr);
}

TEST_F(MainMenuTest, TheTopBarHoldsHomeTheTitleAndThreeTabs) {
    OpenMenu(1);
    engine::Transform* bar = At("Canvas/TopPanel/TopPanelButtonContainer");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->GetComponent<engine::HorizontalLayoutGroup>(), nullptr);
    EXPECT_EQ(bar->GetComponentInChildren<HomeButton>()->buttonType, "LevelSelect");
    engine::Transform* center = bar->Find("CenterContainer");
    ASSERT_NE(center, nullptr);
    // The menu holds its own reference to the centre container; it has to be the very object the
    // path leads to, not just one of the same name.
    EXPECT_EQ(menu->topPanelCenterContainer.get(), center);
    EXPECT_NE(center->Find("WorldTitleContainer")->GetComponentInChildren<engine::Text>(true),
              nullptr);
    // The tabs are reached by index, so the order of the centre's children matters: the tab row
    // has to come second.
    engine::Transform* tabs = center->GetChild(1);
    // Left to right. Each tab's difficulty word must match the word at its own index, so swapped
    // tabs fail.
    const char* words[] = {"Easy", "Medium", "Hard"};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* tab = tabs->GetChild(i);
        EXPECT_EQ(tab->GetComponent<DifficultyButton>()->difficulty, words[i]);
        EXPECT_NE(tab->GetChild(1)->GetComponent<engine::Text>(), nullptr);
    }
}

// Level buttons expected in one world's panel, summed over all the pages of each difficulty.
struct PanelCase {
    const char* name;
    int easy, medium, hard;
};

TEST_F(MainMenuTest, LevelPagesHoldOneButtonPerLevelOfTheCatalogue) {
    OpenMenu(1);
    for (const PanelCase c : {PanelCase{"SeasideParkContainer", 72, 48, 24},
                              PanelCase{"PiratesBayContainer", 48, 24, 24}}) {
        engine::Transform* panel = FindChildNamed(Canvas(), c.name);
        ASSERT_NE(panel, nullptr);
        // The parts are checked by index as well as by name, because the steps below reach the
        // strip and the dots through GetChild.
        EXPECT_EQ(panel->GetChild(1)->gameObject()->name(), "ScrollParent");
        EXPECT_EQ(panel->GetChild(2)->gameObject()->name(), "ScrollBallsContainer");
        EXPECT_EQ(panel->GetChild(2)->GetChild(0)->childCount(), 1) << "the first dot";
        EXPECT_EQ(panel->GetComponentsInChildren<LevelMessageManager>().size(), 2u);
        engine::Transform* strip = panel->GetChild(1);
        EXPECT_NE(strip->GetComponent<engine::ScrollRect>(), nullptr);
        EXPECT_NE(strip->GetComponent<LevelScroll>(), nullptr);
        engine::Transform* pages = strip->GetChild(0);
        EXPECT_EQ(pages->gameObject()->name(), "LevelSelectionContainer");
        int counts[3] = {0, 0, 0};
        // The first page sets the size for the whole panel. Each later page must hold as many
        // buttons, so a part-filled last page fails.
        const int perPage = pages->GetChild(0)->childCount();
        for (engine::Transform* page : pages->children()) {
            EXPECT_NE(page->gameObject()->name().find("SelectionContainer"), std::string::npos);
            EXPECT_EQ(page->childCount(), perPage);
            const std::string& name = page->gameObject()->name();
            // A page's difficulty is read from the start of its name. Whatever starts with neither
            // Easy nor Medium counts as Hard, so a misnamed page shows up as a wrong Hard total.
            const int d = name.starts_with("Easy") ? 0 : name.starts_with("Medium") ? 1 : 2;
            counts[d] += page->childCount();
            // Only the first button of each page is looked at closely; the rest are just counted.
            engine::Transform* button = page->GetChild(0);
            EXPECT_TRUE(button->gameObject()->name().starts_with("LevelSelectionButton"));
            EXPECT_NE(button->GetComponent<LevelSelectButton>(), nullptr);
            // The stars are the button's fourth child, one object for each of the three stars a
            // level can give.
            EXPECT_EQ(button->GetChild(3)->gameObject()->name(), "Stars");
            EXPECT_EQ(button->GetChild(3)->childCount(), 3);
        }
        EXPECT_EQ(counts[0], c.easy) << c.name;
        EXPECT_EQ(counts[1], c.medium) << c.name;
        EXPECT_EQ(counts[2], c.hard) << c.name;
    }
}

// The loader and the sound read the first-start flag before the menu's start
// clears it: the menu stays covered and silent while the first start waits.
TEST_F(MainMenuTest, TheLoaderAndTheSoundSeeTheFirstStartBeforeTheMenuClearsIt) {
    OpenMenu(20);
    // The flag is already cleared by now, yet the checks below still find the cover on and the
    // music silent. That holds only if the loader and the sound read it earlier.
    EXPECT_FALSE(VolatileGameValues::firstload);
    auto* loader = FindRootObject("LoadingScreenCanvas")->GetComponent<WorldLoader>();
    EXPECT_EQ(loader->transition->GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_TRUE(loader->transform()->GetChild(0)->gameObject()->activeSelf());
    auto* audio = FindRootObject("Audio")->GetComponent<AudioManager>();
    // Fatal, because the next line asks this source whether it is playing.
    ASSERT_TRUE(audio->menuBackgroundMusic);
    EXPECT_FALSE(audio->menuBackgroundMusic->isPlaying());
}

TEST_F(MainMenuTest, ALaterEntryUncoversByItselfAndPlaysTheMenuMusic) {
    // Set before the scene opens, since the loader and the sound read it as they start. This is
    // the counterpart of the test above: "End" instead of "Idle", and music instead of silence.
    VolatileGameValues::firstload = false;
    OpenMenu(20);
    auto* loader = FindRootObject("LoadingScreenCanvas")->GetComponent<WorldLoader>();
    EXPECT_EQ(loader->transition->GetCurrentAnimatorStateInfo().name, "End");
    auto* audio = FindRootObject("Audio")->GetComponent<AudioManager>();
    EXPECT_TRUE(audio->menuBackgroundMusic->isPlaying());
}

}  // namespace
}  // namespace loopvard::test
