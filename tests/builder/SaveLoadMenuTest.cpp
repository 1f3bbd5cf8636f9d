/*
 * Tests the slot menu for saving and loading coasters: its rows and their texts, the questions
 * asked before something is lost, and the passing of a slot number to the builder. Show fills the
 * menu for Save or Load, Press clicks a row, and the outcome is read from the rows, the slot files
 * and the message box. When a question is asked, the menu remembers the slot in a potential slot
 * number, and ConfirmSave or ConfirmLoad then acts on it. WriteSlot prepares files directly,
 * without the menu.
 */
#include <gtest/gtest.h>

#include "builder/BuildManager.h"
#include "builder/BuilderSaveLoadMenu.h"
#include "builder/CoasterSlotFile.h"
#include "engine/core/Files.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelSessionFixture.h"
#include "menus/MessageMenuManager.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

using engine::TimeSpan;

// The unit in use is rounded, not cut off: 59m40s reads 60m, 1h59m40s reads 2h0m and 1d23h40m
// reads 2d0h. From a week on only days are shown, with halves going to the even number, so 7.5 and
// 8.5 days both read 8d. A time in the future counts as less than a minute.
TEST(SaveLoadMenuAge, TimeAgoTexts) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan(0, 0, 30), "less than 1m ago"},
        {TimeSpan(0, 0, -90), "less than 1m ago"},
        {TimeSpan(0, 1, 0), "1m ago"},
        {TimeSpan(0, 59, 40), "60m ago"},
        {TimeSpan(1, 59, 40), "2h0m ago"},
        {TimeSpan(1, 23, 40, 0), "2d0h ago"},
        {TimeSpan(2, 5, 0, 0), "2d5h ago"},
        {TimeSpan(7, 12, 0, 0), "8d ago"},
        {TimeSpan(8, 12, 0, 0), "8d ago"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuilderSaveLoadMenu::TimeAgoText(c.span), c.text) << c.text;
    }
}

// A world scene's slot menu, opened without its fade.
class SaveLoadMenuTest : public test::LevelSessionTest {
protected:
    void SetUp() override {
        Open();
        menu = FindInRoot<BuilderSaveLoadMenu>("BuilderSaveLoadCanvas");
        box = FindRootObject("Canvas")
                  ->transform()
                  ->Find("MessageMenu")
                  ->gameObject()
                  ->GetComponent<MessageMenuManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(box, nullptr);
    }
    // The loading tests leave a slot number in this static value; it must not reach the next test.
    void TearDown() override { VolatileGameValues::builderLoadedFromSlot = 0; }
    engine::Transform* Rows() { return menu->GetSaveSlotsContainer(); }
    engine::GameObject* Part(int slot, const char* path) {
        // Slots are numbered from 1, the rows are children numbered from 0.
        return Rows()->GetChild(slot - 1)->Find(path)->gameObject();
    }
    bool Shown(int slot, const char* path) { return Part(slot, path)->activeSelf(); }
    std::string Text(int slot, const char* path) {
        // The true includes inactive objects, so the text of a hidden part can be read as well.
        return Part(slot, path)->GetComponentInChildren<engine::Text>(true)->text;
    }
    bool Selectable(int slot) {
        return Rows()
            ->GetChild(slot - 1)
            ->gameObject()
            ->GetComponent<engine::Button>()
            ->interactable;
    }
    // Sets the type the menu keeps as well as the one passed to SetupMenu, because a later row
    // press depends on which menu is open. The frame that follows lets the rows settle before they
    // are read.
    void Show(const char* type) {
        menu->menuType = type;
        menu->SetupMenu(type);
        Run(1);
    }
    // The age is subtracted from the present time, so a span of five minutes gives a slot that
    // reads 5m ago. An empty span means saved just now.
    void WriteSlot(int slot, int world, TimeSpan age) {
        PlayerCoasterData c;
        c.worldNumber = world;
        c.builderState = "PlacingNature";
        c.saveTime = engine::DateTime::Now() - age;
        ASSERT_TRUE(CoasterSlotFile::Write(slot, CoasterSaveData(c)));
    }
    void Press(int slot) {
        // Invokes the click event directly, without a touch on the screen. Whether a row can be
        // selected is checked apart from this, through Selectable.
        Rows()->GetChild(slot - 1)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    }

    BuilderSaveLoadMenu* menu = nullptr;
    MessageMenuManager* box = nullptr;
};

TEST_F(SaveLoadMenuTest, ANewPlayersLoadMenuListsNothingUntilTheSaveMenuOpened) {
    // With no slots available the load menu builds no rows and shows its notice instead.
    values->builderSaveSlotsAvailable = 0;
    Show("Load");
    EXPECT_EQ(Rows()->childCount(), 0);
    EXPECT_TRUE(
        menu->transform()->Find("ScrollParent/NoSavedCoasters")->gameObject()->activeSelf());

    WriteSlot(3, 1, TimeSpan(0, 5, 0));
    Show("Save");
    EXPECT_EQ(Rows()->childCount(), 20);
    EXPECT_EQ(values->builderSaveSlotsAvailable, 20);
    // Read back through LoadGameData, so the new number must have been stored and not just changed
    // in memory.
    EXPECT_EQ(SaveSystem::LoadGameData()->builderSaveSlotsAvailable, 20) << "saved at once";
    EXPECT_TRUE(Selectable(1)) << "an empty slot takes a save";
    EXPECT_TRUE(Shown(1, "SaveContents/EmptyText"));

    Show("Load");
    ASSERT_EQ(Rows()->childCount(), 20);
    EXPECT_FALSE(
        menu->transform()->Find("ScrollParent/NoSavedCoasters")->gameObject()->activeSelf());
    EXPECT_EQ(Text(20, "SlotNumber"), "SAVE DATA SLOT 20");
    // The same empty slot 1 that could be selected for saving is refused for loading, and its
    // number is drawn at half opacity, 128 of 255.
    EXPECT_FALSE(Selectable(1));
    EXPECT_EQ(engine::Color32(Part(1, "SlotNumber")->GetComponent<engine::Text>()->color).a, 128);
    EXPECT_TRUE(Selectable(3));
    EXPECT_FALSE(Shown(3, "SaveContents/EmptyText"));
    EXPECT_TRUE(Shown(3, "SaveContents/ParkIcon"));
    EXPECT_EQ(Text(3, "SaveContents/SaveTime"), "Last Saved:\n<i><size=80%>5m ago");
}

TEST_F(SaveLoadMenuTest, ParkIconsByWorld) {
    values->builderSaveSlotsAvailable = 20;
    WriteSlot(1, 1, {});
    WriteSlot(2, 2, {});
    Show("Load");
    const auto sprite = [this](int slot) {
        return Part(slot, "SaveContents/ParkIcon")->GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(sprite(1), menu->seasideLogo);
    EXPECT_EQ(sprite(2), menu->piratesLogo);
}

// Saving asks only when another coaster would be overwritten. An empty slot and the active slot
// are written at once; a used slot that is not the active one waits for ConfirmSave.
TEST_F(SaveLoadMenuTest, SavingIntoAnEmptyTheActiveAndAnotherUsedSlot) {
    Show("Save");
    Press(4);  // the fourth row saves slot 4, at once
    EXPECT_TRUE(CoasterSlotFile::Exists(4));
    EXPECT_EQ(menu->activeSlotNumber, 4);
    EXPECT_TRUE(menu->saveCoasterUpToDate);
    EXPECT_FALSE(Shown(4, "SaveContents/EmptyText"));
    EXPECT_TRUE(Shown(4, "SaveContents/ParkIcon"));
    EXPECT_EQ(Text(4, "SaveContents/SaveTime"), "Last Saved:\n<i><size=80%>just now");
    EXPECT_TRUE(Part(4, "StarFX")->GetComponent<engine::ParticleSystem>()->isPlaying());

    // Reset so that the true below proves that the second press saved again.
    menu->saveCoasterUpToDate = false;
    Press(4);  // the active slot: no question
    EXPECT_TRUE(box->messageType.empty());
    EXPECT_TRUE(menu->saveCoasterUpToDate);

    // Written as world 2 while the open scene is world 1. The world number read at the end
    // therefore tells which of the two coasters the file holds.
    WriteSlot(7, 2, TimeSpan(3, 0, 0, 0));
    // Comparing the whole file shows that the question comes before any writing.
    const auto before = engine::Files::ReadAllBytes(CoasterSlotFile::SlotPath(7));
    Press(7);
    EXPECT_EQ(box->messageType, "ConfirmSaveOverwrite");
    EXPECT_EQ(menu->potentialSaveSlotNum, 7);
    EXPECT_EQ(engine::Files::ReadAllBytes(CoasterSlotFile::SlotPath(7)), before) << "not yet";
    EXPECT_EQ(menu->activeSlotNumber, 4);
    menu->ConfirmSave();
    EXPECT_EQ(menu->activeSlotNumber, 7);
    EXPECT_EQ(CoasterSlotFile::Read(7)->worldNumber, 1) << "the coaster on screen, in world 1";
}

// Slot 2 is an empty file, slot 3 holds three bytes, and slot 4 is well formed but names world 3.
// All three must look like empty slots, while the good slot 1 stays loadable beside them.
TEST_F(SaveLoadMenuTest, FilesWithoutAUsableCoasterLeaveBothMenusWorking) {
    values->builderSaveSlotsAvailable = 20;
    WriteSlot(1, 1, {});
    ASSERT_TRUE(engine::Files::WriteAllBytes(CoasterSlotFile::SlotPath(2), {}));
    ASSERT_TRUE(engine::Files::WriteAllBytes(CoasterSlotFile::SlotPath(3), {0x00, 0x01, 0x00}));
    WriteSlot(4, 3, {});
    // The second round goes back from Save to Load, so that rows marked by one menu type are shown
    // to be set up correctly for the other and back.
    for (int round = 0; round < 2; ++round) {
        Show("Load");
        EXPECT_TRUE(Selectable(1));
        for (int slot : {2, 3, 4}) {
            EXPECT_FALSE(Selectable(slot)) << slot;
            EXPECT_TRUE(Shown(slot, "SaveContents/EmptyText")) << slot;
        }
        Show("Save");
        for (int slot : {2, 3, 4}) {
            EXPECT_TRUE(Shown(slot, "SaveContents/EmptyText")) << slot;
        }
    }
}

TEST_F(SaveLoadMenuTest, LoadingASlotOpensItsWorldsBuilderWithTheCoaster) {
    values->builderSaveSlotsAvailable = 20;
    PlayerCoasterData c;
    c.worldNumber = 1;
    c.builderState = "PlacingTrack";
    c.depotPosition = {4, -0.2f, -2};
    c.completeLoopPos = {4, 0.5f, -1};
    c.trackTypeList = {"Straight", "Turn"};
    c.trackPositionList = {{4, 0.3f, -2}, {4, 0.3f, -4}};
    c.trackRotationList = {{0, 0, 0}, {0, 0, 0}};
    c.playerSavedHistoryList = {{"AddTrackRight", {4, 0.3f, -4}, {}}};
    ASSERT_TRUE(CoasterSlotFile::Write(9, CoasterSaveData(c)));
    Show("Load");
    Press(9);
    // The scene is not there right after the press, so the test runs frame by frame until the
    // level number changes. The bound of 600 frames keeps a load that never happens from hanging
    // the test.
    for (int frame = 0; frame < 600 && VolatileGameValues::currentLevelNumber != 10000; ++frame) {
        Run(1);
    }
    Run(120);
    // Fetched from the new scene. The menu and box pointers from SetUp belong to the old one and
    // are not used past this point.
    auto* builder = FindInRoot<BuildManager>("RuntimeScripts");
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->builderState, "PlacingTrack");
    EXPECT_EQ(builder->GetSceneTransform("Track")->childCount(), 2);
    EXPECT_EQ(FindInRoot<BuilderSaveLoadMenu>("BuilderSaveLoadCanvas")->activeSlotNumber, 9);
    // The slot number is used up by the rebuild, so opening the builder again later does not load
    // the same slot once more.
    EXPECT_EQ(VolatileGameValues::builderLoadedFromSlot, 0);
}

TEST_F(SaveLoadMenuTest, UnsavedChangesInTheBuilderAreAskedAboutBeforeLoading) {
    values->builderSaveSlotsAvailable = 20;
    WriteSlot(2, 1, {});
    // The scene was opened as an ordinary level; this makes the menu treat it as the builder,
    // where unsaved changes matter.
    session->gameLevelData.levelType = "Builder";
    menu->saveCoasterUpToDate = false;
    Show("Load");
    Press(2);
    EXPECT_EQ(box->messageType, "ConfirmMainMenu");
    EXPECT_EQ(menu->potentialLoadSlotNum, 2);
    // A few frames pass so that a load started in spite of the question would show up.
    Run(5);
    EXPECT_EQ(VolatileGameValues::builderLoadedFromSlot, 0) << "nothing loads unasked";
    // Takes the slot from potentialLoadSlotNum. The value is checked before another frame runs,
    // while the new scene has not yet used it up.
    menu->ConfirmLoad();
    EXPECT_EQ(VolatileGameValues::builderLoadedFromSlot, 2);
}

}  // namespace
}  // namespace loopvard
