// The difficulty notices over the level pages and the unlocks they record.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/LevelMessageManager.h"
#include "menus/MainMenuFixture.h"

namespace loopvard::test {
namespace {

// The tests here write a player state to the save file, let the menu load it, and then compare
// three things: the notices, the first button of a difficulty, and the unlock flags. Objects are
// found by panel name, so the same helpers serve both worlds.
class DifficultyUnlockTest : public MainMenuTest {
protected:
    // The order matters: the fixture's constructor leaves firstload true, so it is cleared before
    // the menu is built, and the player must be on disk before OpenMenu loads the scene.
    void Open(const std::function<void(GameValues&)>& player) {
        VolatileGameValues::firstload = false;
        SavePlayer(player);
        OpenMenu(4);
    }
    // The search passes true so that hidden notices are found as well; otherwise hiding the Medium
    // notice would shift the Hard one from index 1 to index 0. In both panels 0 is Medium and 1 is
    // Hard.
    LevelMessageManager* Notice(const char* panel, int which) {
        return FindChildNamed(Canvas(), panel)
            ->GetComponentsInChildren<LevelMessageManager>(true)[static_cast<std::size_t>(which)];
    }
    static engine::Transform* TextLine(LevelMessageManager* notice) {
        return notice->transform()->GetChild(0)->GetChild(0);
    }
    // Pages are matched by the start of their name and the first match in child order wins, so
    // this gives level 1 of the difficulty. With no such page the result is nullptr, which
    // Playable would dereference.
    engine::Transform* FirstButton(const char* panel, const char* difficulty) {
        for (engine::Transform* page :
             At(std::string("Canvas/") + panel + "/ScrollParent/LevelSelectionContainer")
                 ->children()) {
            if (page->gameObject()->name().starts_with(difficulty)) {
                return page->GetChild(0);
            }
        }
        return nullptr;
    }
    // Both signs must agree: the button accepts presses and its first child is shown. A button
    // that can be pressed but has that child hidden does not count.
    static bool Playable(engine::Transform* button) {
        return button->GetComponent<engine::Button>()->interactable &&
               button->GetChild(0)->gameObject()->activeSelf();
    }
    // An entry holds difficulty, level and stars in that order. Easy(2) gives {1, 1, 1} and {1, 2,
    // 1}, and Easy(0) gives an empty list.
    static std::vector<StarEntry> Easy(int upTo) {
        std::vector<StarEntry> stars;
        for (int level = 1; level <= upTo; ++level) {
            stars.push_back({1, level, 1});
        }
        return stars;
    }
};

TEST_F(DifficultyUnlockTest, EachPanelHasAMediumAndAHardNoticeOnTheirFirstPages) {
    Open([](GameValues&) {});
    for (const char* panel : {"SeasideParkContainer", "PiratesBayContainer"}) {
        EXPECT_EQ(Notice(panel, 0)->messageForDifficulty, "Medium");
        EXPECT_EQ(Notice(panel, 1)->messageForDifficulty, "Hard");
        EXPECT_TRUE(Notice(panel, 0)->pageToFollow->gameObject()->name().starts_with("Medium"));
        EXPECT_TRUE(Notice(panel, 1)->pageToFollow->gameObject()->name().starts_with("Hard"));
        EXPECT_EQ(TextLine(Notice(panel, 0))->GetComponentInChildren<engine::Text>(true)->text,
                  "Beat Level 8 on Easy to unlock these levels");
        EXPECT_EQ(TextLine(Notice(panel, 1))->GetComponentInChildren<engine::Text>(true)->text,
                  "Beat Level 6 on Medium to unlock these levels");
        EXPECT_EQ(engine::AsRect(TextLine(Notice(panel, 1)))->anchoredPosition(),
                  engine::Vector2(0, 7));
    }
    // World numbers start at 1 while the unlock arrays start at 0, so world 1 is index 0 in the
    // tests below.
    EXPECT_EQ(Notice("SeasideParkContainer", 0)->worldNumber, 1);
    EXPECT_EQ(Notice("PiratesBayContainer", 0)->worldNumber, 2);
}

// Easy 8 beaten before this visit: the notice active from the scene's start
// records the unlock before the pages are built, so Medium 1 opens now.
TEST_F(DifficultyUnlockTest, EasyEightBeatenOpensMediumInTheSameVisitAndSavesIt) {
    // The entry for level 8 stands alone, without levels 1 to 7, which shows that the unlock
    // depends on that one entry and not on a complete run.
    Open([](GameValues& v) { v.seaSideLevelStars = {{1, 8, 1}}; });
    EXPECT_TRUE(GameValues::instance->mediumLevelsUnlockedArray[0]);
    EXPECT_FALSE(GameValues::instance->mediumLevelsUnlockedArray[1]);
    // Reading the file back separates a saved unlock from one held only in memory. The fallback of
    // two false values makes an absent array fail the check below instead of throwing.
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->mediumLevelsUnlockedArray.value_or(std::vector<bool>(2)).at(0));
    EXPECT_FALSE(Notice("SeasideParkContainer", 0)->gameObject()->activeSelf());
    EXPECT_TRUE(Notice("PiratesBayContainer", 0)->gameObject()->activeSelf());
    EXPECT_TRUE(Playable(FirstButton("SeasideParkContainer", "Medium")));
    EXPECT_FALSE(Playable(FirstButton("PiratesBayContainer", "Medium")));
}

TEST_F(DifficultyUnlockTest, ANoticeStillNeededStaysOverItsPageAndTravelsWithTheStrip) {
    // Easy(7) stops one level short of the level 8 that the Medium notice asks for.
    Open([](GameValues& v) { v.seaSideLevelStars = Easy(7); });
    EXPECT_FALSE(GameValues::instance->mediumLevelsUnlockedArray[0]);
    Tap("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content/"
        "SeasideParkButton");
    LevelMessageManager* notice = Notice("SeasideParkContainer", 0);
    // The panel has to be opened by the tap first, since activeInHierarchy also depends on the
    // parents of the notice.
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    auto* view = At("Canvas/SeasideParkContainer/ScrollParent")->GetComponent<engine::ScrollRect>();
    // The strip is moved directly, then one frame runs so that the notice can catch up with its
    // page before the positions are compared.
    for (float q : {0.3f, 0.6f}) {
        view->SetHorizontalNormalizedPosition(q);
        Run(1);
        EXPECT_EQ(notice->transform()->position(), notice->pageToFollow->position()) << q;
    }
}

// The flag is the Hard flag of world 2 as saved before the visit, and unlocked is the value
// expected in memory once the menu is open.
struct HardCase {
    const char* name;
    bool flag;
    std::vector<StarEntry> pirates;
    bool unlocked;
};

class HardNoticeTest : public DifficultyUnlockTest,
                       public ::testing::WithParamInterface<HardCase> {};

// Pirates Cove's Hard notice; the unlock reaches the save file only with the
// next save of the player state.
TEST_P(HardNoticeTest, MediumSixBeatenOpensHardLevelOneWithoutASave) {
    const HardCase& c = GetParam();
    Open([&](GameValues& v) {
        v.hardLevelsUnlockedArray[1] = c.flag;
        v.piratesBayLevelStars = c.pirates;
    });
    EXPECT_EQ(GameValues::instance->hardLevelsUnlockedArray[1], c.unlocked) << c.name;
    EXPECT_FALSE(GameValues::instance->hardLevelsUnlockedArray[0]) << c.name;
    const auto saved = SaveSystem::LoadGameData();
    ASSERT_TRUE(saved.has_value());
    // The file must still hold the flag it started with. For "medium 6 beaten" that means true in
    // memory and false on disk.
    EXPECT_EQ(saved->hardLevelsUnlockedArray.value_or(std::vector<bool>(2)).at(1), c.flag)
        << c.name;
    LevelMessageManager* notice = Notice("PiratesBayContainer", 1);
    EXPECT_EQ(notice->gameObject()->activeSelf(), !c.unlocked) << c.name;
    EXPECT_EQ(Playable(FirstButton("PiratesBayContainer", "Hard")), c.unlocked) << c.name;
    if (!c.unlocked) {
        EXPECT_EQ(engine::AsRect(TextLine(notice))->anchoredPosition(), engine::Vector2(0, 7));
    }
}

// The pairs of cases close in on the rule: {2, 6, 2} is Medium level 6 and unlocks, {2, 5, 3} is
// one level short, and {1, 6, 3} has the right level on the wrong difficulty.
INSTANTIATE_TEST_SUITE_P(StarEntries, HardNoticeTest,
                         ::testing::Values(HardCase{"medium 6 beaten", false, {{2, 6, 2}}, true},
                                           HardCase{"medium 5 beaten", false, {{2, 5, 3}}, false},
                                           HardCase{"flag set, nothing beaten", true, {}, true},
                                           HardCase{"easy 6 beaten", false, {{1, 6, 3}}, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces and commas are replaced. "flag set, nothing
                             // beaten" becomes "flag_set__nothing_beaten", with two underscores.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = ch == ' ' || ch == ',' ? '_' : ch;
                             }
                             return name;
                         });

TEST_F(DifficultyUnlockTest, AFlagAlreadySetHidesItsNoticeWhateverTheStars) {
    Open([](GameValues& v) {
        // One flag is set per world and on different difficulties, so a mix-up of worlds or of
        // difficulties would hide the wrong notice. Seaside's Medium notice stays as the
        // counterexample.
        v.mediumLevelsUnlockedArray[1] = true;
        v.hardLevelsUnlockedArray[0] = true;
    });
    EXPECT_FALSE(Notice("PiratesBayContainer", 0)->gameObject()->activeSelf());
    EXPECT_FALSE(Notice("SeasideParkContainer", 1)->gameObject()->activeSelf());
    EXPECT_TRUE(Notice("SeasideParkContainer", 0)->gameObject()->activeSelf());
}

// An unlock found only when the pages open: Hard 1 opens at once.
TEST_F(DifficultyUnlockTest, AnUnlockFoundWhenThePagesOpenHidesTheNoticeAtOnce) {
    Open([](GameValues&) {});
    // The stars are added after the menu has built its pages, so the Hard button is still locked
    // on the next line. Only opening the panel makes the menu look again.
    GameValues::instance->seaSideLevelStars = {{2, 6, 1}};
    EXPECT_FALSE(Playable(FirstButton("SeasideParkContainer", "Hard")));
    Tap("Canvas/MainMenuContainer/LogoAndWorldContainer/WorldScrollView/Content/"
        "SeasideParkButton");
    EXPECT_TRUE(GameValues::instance->hardLevelsUnlockedArray[0]);
    EXPECT_FALSE(Notice("SeasideParkContainer", 1)->gameObject()->activeSelf());
    EXPECT_TRUE(Playable(FirstButton("SeasideParkContainer", "Hard")));
}

TEST_F(DifficultyUnlockTest, UnlockLevelOpensHardLevelOneOfTheWorldByIndex) {
    Open([](GameValues&) {});
    // The argument is an index from 0, so 0 is Seaside and 1 is Pirates. The call opens the button
    // alone: the Hard flag checked at the end is still false.
    menu->UnlockLevel(0);
    EXPECT_TRUE(Playable(FirstButton("SeasideParkContainer", "Hard")));
    EXPECT_FALSE(Playable(FirstButton("PiratesBayContainer", "Hard")));
    menu->UnlockLevel(1);
    EXPECT_TRUE(Playable(FirstButton("PiratesBayContainer", "Hard")));
    EXPECT_FALSE(GameValues::instance->hardLevelsUnlockedArray[0]);
}

TEST_F(DifficultyUnlockTest, UnlockAllLevelsGivesEveryLevelOneStarUnsaved) {
    Open([](GameValues&) {});
    menu->UnlockAllLevels();
    const auto& stars = GameValues::instance->seaSideLevelStars;
    // Three difficulties times 333 levels make 999 entries. Levels run from 0 to 332, so the first
    // entry is {1, 0, 1} and the last is {3, 332, 1}.
    ASSERT_EQ(stars.size(), 999u);
    EXPECT_EQ(stars.front(), (StarEntry{1, 0, 1}));
    EXPECT_EQ(stars.back(), (StarEntry{3, 332, 1}));
    EXPECT_EQ(GameValues::instance->piratesBayLevelStars, stars);
    // The file still has the empty star list that Open wrote, which proves that the call changed
    // memory only.
    EXPECT_TRUE(SaveSystem::LoadGameData()
                    ->seaSideLevelStars.value_or(GameData::Grids::value_type{})
                    .empty());
}

}  // namespace
}  // namespace loopvard::test
