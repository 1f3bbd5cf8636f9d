// The message box's follow-ups: world-entry messages, acknowledgements, the
// ticket panel, Creators Place and the way back to the main menu.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "menus/WorldLoader.h"
#include "menus/WorldTicket.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameConstants.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// World and difficulty must both match: {1, 2} is not found in a list that holds only {2, 2}.
bool Holds(const std::vector<WorldDifficultyPair>& pairs, WorldDifficultyPair pair) {
    return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

// The first value of a star entry is its difficulty. An empty list gives false.
bool AnyOfDifficulty(const std::vector<StarEntry>& stars, int difficulty) {
    return std::any_of(stars.begin(), stars.end(),
                       [difficulty](const StarEntry& e) { return e[0] == difficulty; });
}

// The message is on by default. Only a fetched configuration whose "loose_coasters" value is false
// turns it off; with no Firebase, no finished fetch or no config component it stays on.
bool LooseCoasterMessageOn() {
    const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    if (firebase == nullptr || !firebase->remoteConfigFetched) {
        return true;
    }
    const auto* remote = firebase->GetComponent<FirebaseRemoteConfig>();
    return remote == nullptr || remote->GetRemoteConfigBoolValue("loose_coasters");
}

}  // namespace

// Makes two separate checks. The scene name picks the star list for the difficulty announcement,
// then the session's world, difficulty and level pick a hint for world 1. The first does not stop
// the second, so one entry can start a delayed message from each.
void MessageMenuManager::CheckWorldMessages() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    const std::string& scene = engine::Engine::Current().scenes().GetActiveScene().name();
    if (scene.starts_with("Seaside")) {
        CheckDifficultyMessage(1, values->seaSideLevelStars);
    } else if (scene.starts_with("Pirates")) {
        CheckDifficultyMessage(2, values->piratesBayLevelStars);
    }
    const GameManager* session = GetGameManager();
    if (session == nullptr || session->currentWorldNumber != 1) {
        return;
    }
    const int difficulty = session->currentDifficultyLevel;
    const int level = session->currentLevelNumber;
    const auto later = [this](const char* message) {
        StartRoutine(ShowDelayedMessage(message, WORLD_MESSAGE_DELAY));
    };
    // At most one hint is started. The remote switch is asked last, so it is read only on the
    // level it concerns.
    if (difficulty == 1 && level == GameConstants::levelToShowExtraPiecesMessage) {
        later("ExtraPieces");
    } else if (difficulty == 1 && level == GameConstants::levelToShowLooseCoastersMessage &&
               LooseCoasterMessageOn()) {
        later("LooseCoaster");
    } else if (difficulty == 2 && level == 1) {
        later("FirstMedLevel");
    }
}

// Walks the star entries in order and acts on the first that makes a pending difficulty due.
// Relies on the caller having checked GameValues::instance, which is used here without a test.
void MessageMenuManager::CheckDifficultyMessage(int world, const std::vector<StarEntry>& stars) {
    GameValues& values = *GameValues::instance;
    const bool mediumPending = !Holds(values.difficultyUnlockMessageShown, {world, 2});
    const bool hardPending = !Holds(values.difficultyUnlockMessageShown, {world, 3});
    if (!mediumPending && !hardPending) {
        return;
    }
    const GameManager* session = GetGameManager();
    // Without a session the level counts as 0.
    const int level = session != nullptr ? session->currentLevelNumber : 0;
    for (const StarEntry& entry : stars) {
        int difficulty = 0;
        // Medium needs any entry of difficulty 1, while the level compared is the one being
        // played, not the entry's own.
        if (entry[0] == 1 && level == GameConstants::levelToShowMedMessageInSeaside &&
            mediumPending) {
            // Hard is due once level 6 of difficulty 2 has an entry. For world 1 with Medium
            // already recorded and the entries {1, 1, 3} and {2, 6, 2}, the first is passed over
            // and the second gives the pair {1, 3}.
            difficulty = 2;
        } else if (entry[0] == 2 && entry[1] == 6 && hardPending) {
            difficulty = 3;
        } else {
            continue;
        }
        const WorldDifficultyPair pair{world, difficulty};
        if (AnyOfDifficulty(stars, difficulty)) {
            // A level of that difficulty is already beaten: nothing to announce.
            values.difficultyUnlockMessageShown.push_back(pair);
            SaveSystem::SaveGameData(values);
        } else {
            StartRoutine(
                ShowDelayedMessage(difficulty == 2 ? "MedLevelsAvailable" : "HardLevelsAvailable",
                                   WORLD_MESSAGE_DELAY));
            // Only remembered here, and recorded once HandleDifficultyMessages runs. Until then
            // the pair still counts as pending, so a player who leaves without acknowledging can
            // get the message again.
            difficultyMessageAck = pair;
        }
        // One difficulty is dealt with per call; another that is also due waits for a later world
        // entry.
        return;
    }
}

// Acknowledges whatever the box has waiting. Both parts are spent on first use, the pair by its
// reset and the ticket by its flag, so repeated presses add no second record and pay no second
// ticket.
void MessageMenuManager::HandleDifficultyMessages() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    // Worlds are numbered from 1, so a leading 0 means that no difficulty message is waiting.
    if (difficultyMessageAck[0] != 0) {
        values->difficultyUnlockMessageShown.push_back(difficultyMessageAck);
        SaveSystem::SaveGameData(*values);
        difficultyMessageAck = {0, 0};
    }
    // The box pays a ticket that is due, and only at its first acknowledgement.
    if (messageType == "NewTicket" && !ticketBoxAcknowledged) {
        // Set before the grant, so a further press on the same box skips it.
        ticketBoxAcknowledged = true;
        GrantDueTicket(*values);
    }
}

void MessageMenuManager::UpdateTicketUI(engine::Transform* buttonsContainer, bool comingSoon) {
    GameValues* values = GameValues::instance;
    if (values == nullptr || buttonsContainer == nullptr) {
        return;
    }
    // Must come before the button and the count are filled in, since both read the tickets and
    // would otherwise miss one paid just now.
    GrantDueTicket(*values);
    engine::Transform* panel = nullptr;
    // Goes through all children without stopping, so the last one of this name is used.
    for (engine::Transform* child : buttonsContainer->children()) {
        if (child->gameObject()->name() == "UnlockWorldButtons") {
            panel = child;
        }
    }
    if (panel == nullptr) {
        return;
    }
    engine::Transform* unlock = panel->Find("UnlockWithTicket");
    engine::Transform* comingSoonText = panel->Find("ComingSoonText");
    engine::Transform* countText = panel->Find("TicketCountText");
    if (unlock != nullptr) {
        // Coming soon hides the button whatever the count: 2 tickets show it for an open offer,
        // but not together with the coming soon text.
        unlock->gameObject()->SetActive(values->playerTickets != 0 && !comingSoon);
    }
    if (comingSoonText != nullptr) {
        comingSoonText->gameObject()->SetActive(comingSoon);
    }
    if (countText != nullptr) {
        if (auto* label = countText->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            label->text = TicketCountLine(*values);
        }
    }
}

// Only "NewLoad" hides the save sections; any other menu type shows every section.
void MessageMenuManager::SetupCreatorsMenu(engine::Transform* buttonContainer,
                                           const std::string& menuType) {
    const GameValues* values = GameValues::instance;
    if (buttonContainer == nullptr || values == nullptr) {
        return;
    }
    const auto& unlocked = values->worldUnlockMessageShown;
    const bool world2Unlocked = std::find(unlocked.begin(), unlocked.end(), 2) != unlocked.end();
    for (engine::Transform* menu : buttonContainer->children()) {
        // The child count is tested first because the body is taken as child 0 below.
        if (menu->gameObject()->name() != "CreatorsPlaceMenu" || menu->childCount() == 0) {
            continue;
        }
        engine::Transform* body = menu->GetChild(0);
        engine::Transform* newButtons = nullptr;
        for (engine::Transform* section : body->children()) {
            const bool saveSection = NameContains(section->gameObject(), "Save");
            // Set both ways for every section, so one hidden by an earlier "NewLoad" comes back
            // when the menu opens for saving.
            section->gameObject()->SetActive(!(saveSection && menuType == "NewLoad"));
            if (section->gameObject()->name() == "New") {
                newButtons = section->Find("NewButtons");
            }
        }
        if (newButtons != nullptr) {
            for (engine::Transform* button : newButtons->children()) {
                // Only the Pirates buttons depend on world 2 being unlocked; the others keep the
                // state they have.
                if (NameContains(button->gameObject(), "Pirates")) {
                    EnableBuilderNewButton(button, world2Unlocked);
                }
            }
        }
        // The layout is forced only after the sections were switched, as their visibility decides
        // the size of the body. Doing it earlier would measure the previous set.
        engine::Canvas::ForceUpdateCanvases();
        if (auto* rect = engine::AsRect(body)) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        }
    }
}

// Sets pressability and tint in both directions, so a button disabled earlier is restored once its
// world opens. Each part is optional and skipped when it is not found.
void MessageMenuManager::EnableBuilderNewButton(engine::Transform* button, bool enable) const {
    if (button == nullptr) {
        return;
    }
    const engine::Color tint = enable ? engine::Color(enabledColor) : engine::Color(disabledColor);
    if (auto* pressable = button->gameObject()->GetComponent<engine::Button>()) {
        pressable->interactable = enable;
    }
    if (engine::Transform* icon = button->Find("ParkIcon")) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            image->color = tint;
        }
    }
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->color = tint;
    }
}

void MessageMenuManager::CheckEndOfLevelMessages() {
    const GameManager* session = GetGameManager();
    const GameValues* values = GameValues::instance;
    if (session == nullptr || values == nullptr) {
        return;
    }
    // Offers customization after level 3 of world 1, difficulty 1, to a player with at most one
    // car and one track. With 1 car and 2 tracks nothing is shown.
    if (session->currentWorldNumber == 1 && session->currentDifficultyLevel == 1 &&
        session->currentLevelNumber == 3 && values->unlockedCoasterCars.size() <= 1 &&
        values->unlockedTracks.size() <= 1) {
        ShowMessage("CustomizationMenu");
    }
}

// The loader is looked up after the wait, so no pointer to it is held across the delay. If there
// is none by then, the scene stays.
engine::Routine MessageMenuManager::LoadMainMenuFromCreatorsPlace(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (auto* loader = FindInRoot<WorldLoader>("LoadingScreenCanvas")) {
        loader->LoadWorld(0, 0, 0, false);
    }
}

// Reads the world from the current message type. 0 means that the box offers no world, and
// UnlockWithTicket stops on it.
int MessageMenuManager::WorldInUnlockBox() const {
    if (messageType == "UnlockWorld2") {
        return 2;
    }
    return messageType == "UnlockWorld3" ? 3 : 0;
}

}  // namespace loopvard
