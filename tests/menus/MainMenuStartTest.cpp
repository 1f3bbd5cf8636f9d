// The main menu's first start, its world buttons and its top bar.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuFixture.h"
#include "menus/MessageMenuButton.h"
#include "menus/MessageMenuManager.h"
#include "services/AudioManager.h"

namespace loopvard::test {
namespace {

// Parent path of the world buttons. It is a plain char pointer, so users wrap it in std::string
// before adding "/" and a button's name.
constexpr const char* WORLD_BUTTONS =
    "Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content";

// One first start: what the player has beaten, when and how the remote settings arrive, and what
// the menu must then do. The cases place the decision no sooner than 0.5 s, even when the fetch is
// done at once, and no later than 2.5 s when it never comes.
struct FirstStartCase {
    const char* name;
    std::vector<int> easyBeaten;       // Seaside Park Easy levels beaten
    std::optional<float> fetchedAt;    // seconds; none: never
    std::optional<bool> skipMainMenu;  // the remote switch as fetched; none: the default
    // The number of beaten levels plus one fits each case that sends the player on: {1, 2} gives
    // 3, and {3} gives 2 although level 1 is unbeaten too.
    int levelSent;                     // 0: the menu is shown
    float decidedAt;                   // seconds
    bool sways;
};

class FirstStartTest : public MainMenuTest, public ::testing::WithParamInterface<FirstStartCase> {};

// Prepares the save and the remote switch, opens the menu, then runs single frames until the menu
// has chosen. The frame of that choice is compared with decidedAt, and the choice itself with
// levelSent.
TEST_P(FirstStartTest, DecidesByLevelsBeatenFetchAndSwitch) {
    const FirstStartCase& c = GetParam();
    // With no beaten levels the test writes no save at all, so those cases don't start from an
    // empty one made here.
    if (!c.easyBeaten.empty()) {
        SavePlayer([&](GameValues& v) {
            for (int level : c.easyBeaten) {
                // An entry is difficulty, level, stars: here Easy with the full three stars.
                v.seaSideLevelStars.push_back({1, level, 3});
            }
        });
    }
    // Asks whether the switch has a value, not whether it is on: "switch off" writes the file too,
    // with false in it. The file must be there before the menu opens.
    if (c.skipMainMenu) {
        // Fetched for real, 0.25 s after it is asked for.
        ASSERT_TRUE(engine::Files::WriteAllText(dir.str() + "/remote_config.json",
                                                std::string("{\"tutorial_skip_main_menu\": ") +
                                                    (*c.skipMainMenu ? "true" : "false") + "}"));
    }
    // The loop below starts at frame 2, too late for a fetch that is done from the start, so this
    // case sets the flag as soon as the scene is loaded.
    if (c.fetchedAt && *c.fetchedAt == 0.0f) {
        engine.scenes().sceneLoaded.push_back(
            [](engine::Scene) { FirebaseManager::firebaseInstance->remoteConfigFetched = true; });
    }
    OpenMenu(1);
    auto* audio = FindRootObject("Audio")->GetComponent<AudioManager>();
    int decidedFrame = -1;
    // OpenMenu(1) has run the first frame, so counting goes on from 2. The limit only ends a case
    // in which nothing is ever decided; it has to lie beyond the latest decidedAt.
    for (int frame = 2; frame <= 240 && decidedFrame < 0; ++frame) {
        // The flag is raised before the frame runs, so the menu can see it within that same frame.
        if (c.fetchedAt && static_cast<float>(frame) * FRAME >= *c.fetchedAt) {
            FirebaseManager::firebaseInstance->remoteConfigFetched = true;
        }
        Run(1);
        // Either outcome leaves one sign: being sent to a level sets the world number, and showing
        // the menu starts its music. The first sign seen ends the loop.
        if (VolatileGameValues::currentWorldNumber != 0 ||
            audio->menuBackgroundMusic->isPlaying()) {
            decidedFrame = frame;
        }
    }
    // Still -1 if neither sign came, and then there is no time to compare.
    ASSERT_GT(decidedFrame, 0) << c.name;
    // Three frames of slack, as the menu can notice the time or the fetch a little after it is
    // due.
    EXPECT_NEAR(static_cast<float>(decidedFrame) * FRAME, c.decidedAt, 3 * FRAME) << c.name;
    if (c.levelSent > 0) {
        EXPECT_EQ(VolatileGameValues::currentWorldNumber, 1) << c.name;
        EXPECT_EQ(VolatileGameValues::difficultyLevel, 1) << c.name;
        EXPECT_EQ(VolatileGameValues::currentLevelNumber, c.levelSent) << c.name;
        EXPECT_FALSE(audio->menuBackgroundMusic->isPlaying()) << c.name;
        // No second cover: the screen is covered already.
        auto* loader = FindRootObject("LoadingScreenCanvas")->GetComponent<WorldLoader>();
        // Two more frames, so that a second cover would have had time to leave "Idle".
        Run(2);
        EXPECT_EQ(loader->transition->GetCurrentAnimatorStateInfo().name, "Idle") << c.name;
    } else {
        EXPECT_EQ(VolatileGameValues::currentWorldNumber, 0) << c.name;
        EXPECT_TRUE(audio->menuBackgroundMusic->isPlaying()) << c.name;
    }
    const auto* sway =
        At(std::string(WORLD_BUTTONS) + "/SeasideParkButton")->GetComponent<engine::Animator>();
    EXPECT_EQ(sway->GetBool("Sway"), c.sways) << c.name;
}

// The fetch cases vary only the time, the next two only the levels and the fetch, and the last two
// the switch. "switch off" is the one case that both shows the menu and expects the button to
// sway; with all three levels beaten the menu is shown without it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStartTest,
    ::testing::Values(
        FirstStartCase{"fetched after 1.2 s", {}, 1.2f, std::nullopt, 1, 1.2f, false},
        FirstStartCase{"never fetched", {}, std::nullopt, std::nullopt, 1, 2.5f, false},
        FirstStartCase{"fetched already", {}, 0.0f, std::nullopt, 1, 0.5f, false},
        FirstStartCase{"easy 1 and 2 beaten", {1, 2}, std::nullopt, std::nullopt, 3, 2.5f, false},
        FirstStartCase{"all three beaten", {2, 3, 1}, 0.0f, std::nullopt, 0, 0.5f, false},
        FirstStartCase{"switch off", {}, std::nullopt, false, 0, 0.5f, true},
        FirstStartCase{"switch on", {3}, std::nullopt, true, 2, 0.5f, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "fetched after 1.2 s"
        // becomes "fetched_after_1p2_s". Case names must stay distinct after this change.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            } else if (ch == '.') {
                ch = 'p';
            }
        }
        return name;
    });

TEST_F(MainMenuTest, ALaterEntryHasNoFirstStartAndReadsTheSaveAgain) {
    VolatileGameValues::firstload = false;
    // The coins are put in the save before the menu opens; finding 321 in the live values
    // afterwards shows that the save was read on this entry.
    SavePlayer([](GameValues& v) { v.playerCoins = 321; });
    OpenMenu(200);
    EXPECT_EQ(GameValues::instance->playerCoins, 321);
    EXPECT_EQ(VolatileGameValues::currentWorldNumber, 0);
    EXPECT_EQ(Scene(), "MainMenu");
}

// Starts each test on a later entry, with the menu uncovered and two Easy levels beaten. The flag
// and the save have to be set before OpenMenu, which is when they are read.
class WorldButtonsTest : public MainMenuTest {
protected:
    void SetUp() override {
        VolatileGameValues::firstload = false;
        SavePlayer([](GameValues& v) { v.seaSideLevelStars = {{1, 1, 3}, {1, 2, 2}}; });
        OpenMenu(40);
    }
    MessageMenuManager* Box() { return FindInRoot<MessageMenuManager>("MessageMenuCanvas"); }
    // True only if the object and all its parents are active. The path must exist, as the result
    // of At is used unchecked.
    bool Shown(const char* path) { return At(path)->gameObject()->activeInHierarchy(); }
    std::string Title() {
        return At("Canvas/TopPanel/TopPanelButtonContainer/CenterContainer/WorldTitleContainer")
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    }
    // The raw text of the save, or "" when there is no file, so two moments can be compared
    // exactly.
    std::string SavedFile() {
        return engine::Files::ReadAllText(SaveSystem::SavePath()).value_or("");
    }
};

// The locked worlds look open as well: no lock, no ticket price. That they are locked shows only
// when they are tapped, as the next test checks.
TEST_F(WorldButtonsTest, EveryWorldButtonLooksOpenAndShowsItsStars) {
    for (const char* world : {"SeasideParkButton", "PiratesCoveButton", "CreatorsPlaceButton"}) {
        engine::Transform* button = At(std::string(WORLD_BUTTONS) + "/" + world);
        EXPECT_TRUE(FindChildNamed(button, "WorldStarCountContainer")->gameObject()->activeSelf());
        EXPECT_FALSE(FindChildNamed(button, "LockIcon")->gameObject()->activeSelf());
        EXPECT_FALSE(
            FindChildNamed(button, "UnlockStarCountContainer")->gameObject()->activeSelf());
    }
    const auto label = [&](const char* world) {
        return At(std::string(WORLD_BUTTONS) + "/" + world +
                  "/WorldStarCountContainer/StarProgress")
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    };
    // The save's 3 + 2 stars out of three per level. With the scene's level counts that is (72 +
    // 48 + 24) x 3 = 432 here and (48 + 24 + 24) x 3 = 288 for the next world.
    EXPECT_EQ(label("SeasideParkButton"), "5 / 432");
    EXPECT_EQ(label("PiratesCoveButton"), "0 / 288");
    EXPECT_EQ(label("CreatorsPlaceButton"), "0 / 114");
    EXPECT_TRUE(Shown("Canvas/MainMenuContainer"));
    EXPECT_TRUE(Shown("Canvas/NoTopPanel"));
    EXPECT_FALSE(Shown("Canvas/TopPanel"));
    EXPECT_FALSE(Shown("Canvas/SeasideParkContainer"));
}

TEST_F(WorldButtonsTest, LockedWorldsAskForATicketAndOpenedOnesShowTheirPages) {
    Tap(std::string(WORLD_BUTTONS) + "/PiratesCoveButton");
    EXPECT_EQ(Box()->messageType, "UnlockWorld2");
    // Closed again, as its Close button does.
    Box()->MessageMenuToInitialPosition();
    Run(1);
    EXPECT_TRUE(Shown("Canvas/MainMenuContainer"));
    Tap(std::string(WORLD_BUTTONS) + "/CreatorsPlaceButton");
    EXPECT_EQ(Box()->messageType, "UnlockWorld3");
    Box()->MessageMenuToInitialPosition();
    Run(1);
    // Marks all three worlds as opened in the live values, without a ticket. From here the same
    // taps lead on: Creators Place to a box of its own, Pirates Cove to its level pages.
    GameValues::instance->worldUnlockMessageShown = {1, 2, 3};
    Tap(std::string(WORLD_BUTTONS) + "/CreatorsPlaceButton");
    EXPECT_EQ(Box()->messageType, "CreatorsPlaceOpen");
    Box()->MessageMenuToInitialPosition();
    Run(1);
    Tap(std::string(WORLD_BUTTONS) + "/PiratesCoveButton");
    EXPECT_TRUE(Shown("Canvas/PiratesBayContainer"));
    EXPECT_TRUE(Shown("Canvas/TopPanel"));
    EXPECT_FALSE(Shown("Canvas/MainMenuContainer"));
    // The settings and the shop belong to the main menu: they go off while level pages are shown
    // and come back with the Home button.
    EXPECT_FALSE(FindRootObject("SettingsCanvas")->activeSelf());
    EXPECT_FALSE(FindRootObject("Shop&CustomMenus")->activeSelf());
    EXPECT_EQ(Title(), "Pirates Cove");
    Tap("Canvas/TopPanel/TopPanelButtonContainer/HomeButton");
    EXPECT_TRUE(Shown("Canvas/MainMenuContainer"));
    EXPECT_TRUE(FindRootObject("SettingsCanvas")->activeSelf());
    EXPECT_TRUE(FindRootObject("Shop&CustomMenus")->activeSelf());
}

TEST_F(WorldButtonsTest, OpeningSeasideParkTheFirstTimeIsSavedOnce) {
    EXPECT_TRUE(GameValues::instance->worldUnlockMessageShown.empty());
    Tap(std::string(WORLD_BUTTONS) + "/SeasideParkButton");
    EXPECT_TRUE(Shown("Canvas/SeasideParkContainer"));
    EXPECT_EQ(Title(), "Seaside Park");
    EXPECT_EQ(GameValues::instance->worldUnlockMessageShown, std::vector<int>{1});
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->worldUnlockMessageShown, GameData::Ints(std::vector<int>{1}));
    // Taken after the first opening has been saved. The second visit must neither add another 1 to
    // the list nor change a byte of the file.
    const std::string before = SavedFile();
    Tap("Canvas/TopPanel/TopPanelButtonContainer/HomeButton");
    Tap(std::string(WORLD_BUTTONS) + "/SeasideParkButton");
    EXPECT_EQ(GameValues::instance->worldUnlockMessageShown, std::vector<int>{1});
    EXPECT_EQ(SavedFile(), before);
}

TEST_F(WorldButtonsTest, AWorldUnlockIsSavedAtOnceAndOpensTheWorldASecondLater) {
    Tap(std::string(WORLD_BUTTONS) + "/PiratesCoveButton");
    // A bare button made by hand stands in for the pressed one. Nothing on it names a world; only
    // the tap on Pirates Cove before it singles out world 2.
    engine::GameObject* pressed = engine::GameObject::Create("UnlockWithTicket");
    auto* button = pressed->AddComponent<MessageMenuButton>();
    menu->WorldUnlocked(*button);
    // Read back with no frame run in between, so the save must have been written inside
    // WorldUnlocked itself.
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->worldUnlockMessageShown, GameData::Ints(std::vector<int>{2}));
    // Closed after 50 frames and open after 62: the two runs bracket the one-second wait.
    Run(50);
    EXPECT_FALSE(Shown("Canvas/PiratesBayContainer"));
    Run(12);
    EXPECT_TRUE(Shown("Canvas/PiratesBayContainer"));
    EXPECT_FALSE(Box()->animateMenu);
    // Still a single 2: opening the world afterwards doesn't record it again.
    EXPECT_EQ(GameValues::instance->worldUnlockMessageShown, std::vector<int>{2});
}

struct BarCase {
    std::vector<float> widths;  // home, centre, spacer
    float spacing;              // -1: kept as it was
};

class TopBarTest : public MainMenuTest, public ::testing::WithParamInterface<BarCase> {};

// On the default 1080 x 1920 screen the canvas is 1080 units wide.
TEST_P(TopBarTest, SpacesItsElementsOverTheScreenWidth) {
    VolatileGameValues::firstload = false;
    OpenMenu(1);
    engine::Transform* bar = At("Canvas/TopPanel/TopPanelButtonContainer");
    auto* row = bar->GetComponent<engine::HorizontalLayoutGroup>();
    // A value that none of the computed spacings equals, so a spacing that was left alone can be
    // told from one that was worked out.
    row->spacing = 7.0f;
    for (int i = 0; i < 3; ++i) {
        auto* rect = engine::AsRect(bar->GetChild(i));
        // Only the width is replaced; the height stays as the scene made it.
        rect->SetSizeDelta({GetParam().widths[static_cast<std::size_t>(i)], rect->sizeDelta().y});
    }
    // Has to exist before the frames run, or the message would go by unseen.
    engine::LogCapture log;
    Run(3);
    const float expected = GetParam().spacing < 0 ? 7.0f : GetParam().spacing;
    EXPECT_FLOAT_EQ(row->spacing, expected);
    EXPECT_EQ(log.Contains("BAD: Banner elements exceed width!"), GetParam().spacing < 0);
    EXPECT_FLOAT_EQ(engine::AsRect(bar)->rect().width, 1080.0f);
}

// The width left over is shared by the two gaps between three elements: 1080 - 780 = 300 gives
// 150. An odd rest loses its half: 1080 - 701 = 379 gives 189, not 189.5. In the last case 1100 is
// wider than the bar, so the spacing stays and the message is logged.
INSTANTIATE_TEST_SUITE_P(Widths, TopBarTest,
                         ::testing::Values(BarCase{{340, 440, 0}, 150.0f},
                                           BarCase{{300, 400, 0}, 190.0f},
                                           BarCase{{301, 400, 0}, 189.0f},
                                           BarCase{{600, 500, 0}, -1.0f}));

TEST_F(MainMenuTest, TheTopPanelGrowsByTheUnsafeStripAtTheTop) {
    // The area starts 60 above the bottom and is 1760 high, so its top is at 1820 and 1920 - 1820
    // = 100 is left above it. The 60 at the bottom adds nothing to the panel.
    engine::Screen::SetSafeArea({0, 60, 1080, 1760});
    VolatileGameValues::firstload = false;
    OpenMenu(4);
    // The bar's 230 and the 100 pixels above the safe area, at scale 1.
    EXPECT_FLOAT_EQ(menu->topPanelHeight, 330.0f);
    // The height must reach the panel's rectangle too, not only the menu's own field.
    EXPECT_FLOAT_EQ(engine::AsRect(At("Canvas/TopPanel"))->rect().height, 330.0f);
}

}  // namespace
}  // namespace loopvard::test
