#include <gtest/gtest.h>

#include <string>

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/core/Files.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/HiddenButton.h"
#include "menus/MenuFixture.h"
#include "menus/SettingsMenuManager.h"
#include "state/GameSettings.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

const std::string kButtons = "SettingsCanvas/SettingsMenu/Panel/ButtonContainer/";

class SettingsPanel : public test::MenuTest {
protected:
    // World 9 is a marker that the main menu button does not write, so a change to 0 can be told
    // from no change.
    void SetUp() override {
        OpenMenus();
        panel = FindInRoot<SettingsMenuManager>("SettingsCanvas");
        ASSERT_NE(panel, nullptr);
        VolatileGameValues::currentWorldNumber = 9;
    }
    static engine::LoggedHaptics& Haptics() {
        return dynamic_cast<engine::LoggedHaptics&>(engine::PhoneServices::Current()->haptics());
    }
    static engine::LoggedUrlOpener& Pages() {
        return dynamic_cast<engine::LoggedUrlOpener&>(
            engine::PhoneServices::Current()->urlOpener());
    }
    // Returns the background of a switch or, with icon set, the picture on its first child. The
    // index is the order under ToggleButtons: 0 is music and 1 is sound.
    static const engine::Image* SwitchImage(int index, bool icon) {
        engine::Transform* toggle = At(kButtons + "ToggleButtons")->GetChild(index);
        return (icon ? toggle->GetChild(0) : toggle)->gameObject()->GetComponent<engine::Image>();
    }
    // A missing save also reads as false, so the true check after the first press is the one that
    // proves the file was written.
    static bool SavedMusicDisabled() {
        const auto saved = SaveSystem::LoadGameData();
        return saved && saved->musicDisabled;
    }
    // Searches the whole log for the text and treats an unreadable log as zero matches.
    int AnalyticsCount(const std::string& what) const {
        const auto text = engine::Files::ReadAllText(dir.str() + "/analytics.log");
        int n = 0;
        for (auto at = text ? text->find(what) : std::string::npos; at != std::string::npos;
             at = text->find(what, at + 1)) {
            ++n;
        }
        return n;
    }
    // Shared body of the three main menu cases. It expects either a departure with the panel left
    // open and no message, or a closed panel and the ConfirmMainMenu question.
    void ExpectMainMenu(int level, bool saved, bool leaves) {
        session->currentLevelNumber = level;
        Slots()->saveCoasterUpToDate = saved;
        // Cleared so that an empty type afterwards means no question was asked.
        box->messageType.clear();
        panel->OpenSettingsMenu();
        Press(kButtons + "MainMenuButton");
        // The press itself must not change the world yet; the change comes within the two frames
        // run next.
        EXPECT_EQ(VolatileGameValues::currentWorldNumber, 9);
        Run(2);
        EXPECT_EQ(VolatileGameValues::currentWorldNumber, leaves ? 0 : 9);
        EXPECT_EQ(panel->animateMenu, leaves);
        EXPECT_EQ(box->messageType, leaves ? "" : "ConfirmMainMenu");
    }
    SettingsMenuManager* panel = nullptr;
};

// Opening and closing must mirror each other: the canvas order goes from 10 to 30 and back to 10,
// and the play time hold is set and released.
TEST_F(SettingsPanel, OpeningHoldsThePlayTimeAndBringsTheCanvasToTheFront) {
    auto* canvas = FindRootObject("SettingsCanvas")->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 10);
    panel->OpenSettingsMenu();
    EXPECT_TRUE(session->menuStoppingPlaytime);
    EXPECT_EQ(canvas->sortingOrder, 30);
    // The panel slides in, so its resting position of 0 is checked only after the movement has had
    // time to end.
    Run(120);
    EXPECT_FLOAT_EQ(engine::AsRect(At("SettingsCanvas/SettingsMenu/Panel"))->anchoredPosition().y,
                    0.0f);
    Press("SettingsCanvas/SettingsMenu/Panel/Close");
    EXPECT_FALSE(session->menuStoppingPlaytime);
    EXPECT_EQ(canvas->sortingOrder, 10);
    EXPECT_FALSE(Active("SettingsCanvas/SettingsMenu/Background"));
    EXPECT_TRUE(Active(kButtons + "MainMenuButton"));
}

TEST_F(SettingsPanel, MusicTwiceReturnsEveryPictureAndTheSavedFlag) {
    panel->OpenSettingsMenu();
    Press(kButtons + "ToggleButtons/MusicToggle");
    EXPECT_TRUE(values->musicDisabled);
    // The flag is read back from disk after each press, since a switch that changed only memory
    // would lose the choice at the next start.
    EXPECT_TRUE(SavedMusicDisabled());
    EXPECT_EQ(SwitchImage(0, false)->sprite, panel->blackWhiteButton);
    EXPECT_EQ(SwitchImage(0, true)->sprite, panel->musicOff);
    Press(kButtons + "ToggleButtons/MusicToggle");
    EXPECT_FALSE(values->musicDisabled);
    EXPECT_FALSE(SavedMusicDisabled());
    EXPECT_EQ(SwitchImage(0, false)->sprite, panel->greenButton);
    EXPECT_EQ(SwitchImage(0, true)->sprite, panel->musicOn);
    // Opening shows the saved state.
    values->soundDisabled = true;
    // The flag was changed behind the panel's back, so the icon can be right only if opening
    // refreshes the switches from the values.
    panel->OpenSettingsMenu();
    EXPECT_EQ(SwitchImage(1, true)->sprite, panel->soundOff);
}

// The order of switching and feedback decides the pulse. Feedback after switching means that
// turning vibration off is silent and turning it on is felt.
TEST_F(SettingsPanel, TheHapticsSwitchGivesItsFeedbackAfterSwitching) {
    // Compared by difference, so pulses from opening the menus do not count.
    const int before = Haptics().count(engine::HapticPattern::MediumImpact);
    Press(kButtons + "ToggleButtons/VibrateToggle");  // off: no pulse
    EXPECT_TRUE(values->vibrationDisabled);
    EXPECT_EQ(Haptics().count(engine::HapticPattern::MediumImpact), before);
    Press(kButtons + "ToggleButtons/VibrateToggle");  // on again: a pulse
    EXPECT_EQ(Haptics().count(engine::HapticPattern::MediumImpact), before + 1);
    // The music switch gives its feedback first, while vibration is still on.
    Press(kButtons + "ToggleButtons/MusicToggle");
    EXPECT_EQ(Haptics().count(engine::HapticPattern::MediumImpact), before + 2);
}

// The rating flag and its analytics entry are written on the first press, while the store page
// opens on both.
TEST_F(SettingsPanel, RateMarksThePlayerOnceAndOpensTheStorePageEachTime) {
    Run(60);  // analytics ready
    Press(kButtons + "Rate");
    EXPECT_TRUE(values->reviewScreenShown);
    const auto saved = SaveSystem::LoadGameData();
    // Asserted first because the next check dereferences the loaded save.
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->reviewScreenShown);
    Press(kButtons + "Rate");
    EXPECT_EQ(AnalyticsCount("SettingsMenuReviewClick"), 1);
    Press(kButtons + "Discord");
    Press(kButtons + "Privacy");
    const GameSettings& settings = GameSettings::Current();
    EXPECT_EQ(Pages().opened(),
              (std::vector<std::string>{settings.storeUrl, settings.storeUrl,
                                        settings.chatInviteUrl, settings.privacyUrl}));
}

// A scene change is one at a time: one case a test.
TEST_F(SettingsPanel, MainMenuInAPuzzleLeavesAFrameLater) {
    // The coaster is unsaved here too, yet no question comes, because the level is not the
    // builder's.
    ExpectMainMenu(1, false, true);
}

TEST_F(SettingsPanel, MainMenuInASavedBuilderLeavesAFrameLater) {
    ExpectMainMenu(GameManager::BUILDER_LEVEL_NUMBER, true, true);
}

TEST_F(SettingsPanel, MainMenuInAnUnsavedBuilderAsksFirst) {
    // The one combination that holds the player back: builder level and unsaved coaster.
    ExpectMainMenu(GameManager::BUILDER_LEVEL_NUMBER, false, false);
}

// The reset needs enough taps close together. Nine taps 3 frames apart take 27 frames and trigger
// it, seven at once are too few, and twenty taps a second apart never build up because the count
// decays.
TEST_F(SettingsPanel, NineQuickTapsOnTheHiddenButtonForgetThePlayer) {
    const struct {
        const char* what;
        int taps;
        int framesBetween;
        bool resets;
    } cases[] = {
        {"nine in half a second", 9, 3, true},
        {"seven at once", 7, 0, false},
        {"one a second", 20, 60, false},
    };
    const std::string path = "SettingsCanvas/HiddenButton";
    auto* hidden = At(path)->gameObject()->GetComponent<HiddenButton>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counter and timer are put back so that taps from one row do not help the next.
        hidden->buttonCounter = 0;
        hidden->buttonTimer = HiddenButton::DECAY_SECONDS;
        values->playerCoins = 321;
        values->playerTickets = 2;
        // Writes a file first, as the test tells a reset by the file being gone.
        ASSERT_TRUE(SaveSystem::SaveGameData(*values));
        for (int i = 0; i < c.taps; ++i) {
            Tap(path);
            Run(c.framesBetween);
        }
        Run(1);
        EXPECT_EQ(engine::Files::Exists(SaveSystem::SavePath()), !c.resets);
        EXPECT_EQ(values->playerCoins, c.resets ? 0 : 321);
        EXPECT_EQ(values->playerTickets, c.resets ? 0 : 2);
        if (c.resets) {
            // A new player does not start with zero everywhere: coins and tickets are 0, but there
            // are 10 hints.
            EXPECT_EQ(values->hintsAvailable, 10);
            // The button turns opaque red as the visible sign that the reset happened.
            EXPECT_EQ(engine::Color32(hidden->GetComponent<engine::Image>()->color),
                      engine::Color32(255, 0, 0, 255));
            // The next save writes the new player, not the old one.
            ASSERT_TRUE(SaveSystem::SaveGameData(*values));
            EXPECT_EQ(SaveSystem::LoadGameData()->playerCoins, 0);
        }
    }
}

}  // namespace
}  // namespace loopvard
