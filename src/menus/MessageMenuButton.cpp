/*
 * Turns a press on a message box button into its action by comparing buttonType with fixed
 * strings. A press first passes a check that the type is known, then makes sure the box has been
 * found, then gives sound and vibration, and only then acts. Depending on the type, the action
 * puts the box back, records an acknowledgement, loads a world, spends a ticket or opens the
 * builder's slots. Tickets and unlocked worlds are kept in the shared GameValues, not in the
 * button.
 */
#include "menus/MessageMenuButton.h"

#include <algorithm>

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/fx/ParticleSystem.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "menus/MessageMenuManager.h"
#include "menus/WorldLoader.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

void MessageMenuButton::Start() {
    FindPartners();
}

// Can run again at any time, as it just looks all three partners up anew. Sound and vibration are
// optional and skipped by Feedback when not found, while a press without the box does nothing.
void MessageMenuButton::FindPartners() {
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    messageMenuManager = FindInAnyRoot<MessageMenuManager>();
}

void MessageMenuButton::Feedback(bool coins) {
    if (audioManager) {
        coins ? audioManager->PlayCoinsEarned() : audioManager->PlayButtonClick();
    }
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
}

void MessageMenuButton::MessageMenuButtonPressed() {
    // Each type listed here needs its own branch below. The last branch does not test for a load
    // type, so a type added only to this list would end up opening the builder's load menu.
    static constexpr const char* kTypes[] = {"OK",
                                             "Continue",
                                             "Close",
                                             "Yes",
                                             "MoreHints",
                                             "NewDifficulty",
                                             "LoadNewDiffLevel",
                                             "UnlockWithTicket",
                                             "BuilderSeaside",
                                             "BuilderPirates",
                                             "DebugUnlock",
                                             "BuilderSaveMenu",
                                             "BuilderLoadMenu"};
    if (std::find(std::begin(kTypes), std::end(kTypes), buttonType) == std::end(kTypes)) {
        return;
    }
    // A button shown this frame has not started yet.
    if (!messageMenuManager) {
        FindPartners();
    }
    if (!messageMenuManager) {
        return;
    }
    MessageMenuManager& box = *messageMenuManager;
    // Handled apart from the rest because it gives the coin sound instead of the click. The sound
    // comes before the checks in UnlockWithTicket and does not depend on their result.
    if (buttonType == "UnlockWithTicket") {
        Feedback(true);
        UnlockWithTicket();
        return;
    }
    Feedback(false);
    if (buttonType == "OK" || buttonType == "Continue") {
        box.MessageMenuToInitialPosition();
        box.HandleDifficultyMessages();
    } else if (buttonType == "Close") {
        // Closing does not acknowledge: a waiting difficulty message is not recorded as shown, and
        // a due ticket is not paid by this press.
        box.MessageMenuToInitialPosition();
    } else if (buttonType == "Yes") {
        box.MessageMenuToInitialPosition();
        box.YesPress();
    } else if (buttonType == "MoreHints") {
        box.MessageMenuToInitialPosition();
        box.AddHintsButtonPress();
    } else if (buttonType == "NewDifficulty") {
        // The acknowledgement is saved before the way out starts, so it is kept even if the player
        // is then asked about an unsaved coaster.
        box.HandleDifficultyMessages();
        LeaveForTheMainMenu();
    } else if (buttonType == "LoadNewDiffLevel") {
        box.HandleDifficultyMessages();
        box.MessageMenuToInitialPosition();
        if (GameManager* session = FindInRoot<GameManager>("RuntimeScripts")) {
            session->PlayHigherDifficulty();
        }
    } else if (buttonType == "BuilderSeaside" || buttonType == "DebugUnlock") {
        box.MessageMenuToInitialPosition();
        LoadWorld(1, 1, GameManager::BUILDER_LEVEL_NUMBER);
    } else if (buttonType == "BuilderPirates") {
        box.MessageMenuToInitialPosition();
        LoadWorld(2, 1, GameManager::BUILDER_LEVEL_NUMBER);
    } else if (auto* slots = FindInAnyRoot<BuilderSaveLoadMenu>()) {
        buttonType == "BuilderSaveMenu" ? slots->OpenBuilderSaveMenu()
                                        : slots->OpenBuilderLoadMenu();
    }
}

void MessageMenuButton::UnlockWithTicket() {
    GameValues* values = GameValues::instance;
    // Gives 2 or 3 while an unlock message is up and 0 for other messages, in which case no ticket
    // is spent.
    const int world = messageMenuManager->WorldInUnlockBox();
    if (values == nullptr || values->playerTickets <= 0 || world == 0) {
        return;
    }
    // A ticket opens a locked world once; presses while it opens spend nothing.
    const auto& unlocked = values->worldUnlockMessageShown;
    if (std::find(unlocked.begin(), unlocked.end(), world) != unlocked.end()) {
        return;
    }
    // Only the main menu opens a world; anywhere else nothing is spent.
    auto* menu = FindInRoot<MainMenuManager>("RuntimeScripts");
    if (menu == nullptr) {
        return;
    }
    // Reached only after every check has passed, so a ticket is not taken without a menu to open
    // the world. With 2 tickets left and 3 used, the counts become 1 and 4 before the menu is
    // told.
    --values->playerTickets;
    ++values->ticketsUsed;
    menu->WorldUnlocked(*this);
}

void MessageMenuButton::LoadWorld(int world, int difficulty, int level) {
    if (auto* loader = FindInRoot<WorldLoader>("LoadingScreenCanvas")) {
        loader->LoadWorld(world, difficulty, level, false);
    }
}

void MessageMenuButton::LeaveForTheMainMenu() {
    // The builder never leaves an unsaved coaster without asking.
    const GameManager* session = FindInRoot<GameManager>("RuntimeScripts");
    const auto* slots = FindInAnyRoot<BuilderSaveLoadMenu>();
    // The question needs all three: the builder level, a slots menu and a coaster not up to date.
    // If the session or the slots menu is not found, the player leaves without being asked.
    if (session != nullptr && session->currentLevelNumber == GameManager::BUILDER_LEVEL_NUMBER &&
        slots != nullptr && !slots->saveCoasterUpToDate) {
        messageMenuManager->ShowMessage("ConfirmMainMenu");
        return;
    }
    // World 0 with difficulty 0 and level 0 stands for the main menu.
    LoadWorld(0, 0, 0);
}

void MessageMenuButton::PlayUnlockParticles() {
    for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Play();
    }
}

}  // namespace loopvard
