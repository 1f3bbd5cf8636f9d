/*
 * Covers locked level pages with a notice until the player has earned them. Start tells from the
 * order of the sibling notices whether this one is for Medium or Hard, then finds the page to
 * follow. Update keeps the notice on that page and, after a short count of frames, runs the unlock
 * check. The check takes the world from the parent's name and reads or sets the unlock flags in
 * GameValues.
 */
#include "menus/LevelMessageManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

const engine::Vector2 TEXT_PLACE{0, 7};

// Matches on the first two numbers of an entry, difficulty and then level; the star count plays no
// part.
bool Holds(const std::vector<StarEntry>& stars, int difficulty, int level) {
    return std::any_of(stars.begin(), stars.end(), [&](const StarEntry& entry) {
        return entry[0] == difficulty && entry[1] == level;
    });
}

}  // namespace

void LevelMessageManager::Start() {
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        return;
    }
    // Counts notices up to and including this one, so the order of siblings matters: the first is
    // Medium, the second Hard, and a later one gets no difficulty and is left as it is.
    int notices = 0;
    for (engine::Transform* sibling : parent->children()) {
        if (sibling->gameObject()->name() != "LevelMessageContainer") {
            continue;
        }
        ++notices;
        if (sibling == transform()) {
            messageForDifficulty = notices == 1 ? "Medium" : notices == 2 ? "Hard" : "";
            break;
        }
    }
    if (messageForDifficulty.empty()) {
        return;
    }
    if (engine::Transform* pages = parent->Find("ScrollParent/LevelSelectionContainer")) {
        for (engine::Transform* page : pages->children()) {
            if (NameStartsWith(page->gameObject(), messageForDifficulty)) {
                pageToFollow = page;
                break;
            }
        }
    }
    engine::Transform* panel = transform()->GetChild(0);
    engine::Transform* line = panel != nullptr ? panel->GetChild(0) : nullptr;
    if (line == nullptr) {
        return;
    }
    // The Hard text is placed later, in MessageHandler, and only if those levels are still locked.
    if (messageForDifficulty == "Medium") {
        PlaceText();
    }
    if (auto* label = line->GetComponentInChildren<engine::Text>(true)) {
        label->text = messageForDifficulty == "Medium" ? MEDIUM_TEXT : HARD_TEXT;
    }
}

void LevelMessageManager::Update() {
    // Repeated each frame so that the notice moves along with its page.
    if (pageToFollow) {
        transform()->SetPosition(pageToFollow->position());
    }
    // The counter stops at 2, so UpdateMessages is called from here no more than once.
    if (frameCounter < 2) {
        ++frameCounter;
        if (frameCounter == 2) {
            UpdateMessages();
        }
    }
}

void LevelMessageManager::PlaceText() {
    engine::Transform* panel = transform()->GetChild(0);
    engine::Transform* line = panel != nullptr ? panel->GetChild(0) : nullptr;
    if (auto* rect = line != nullptr ? engine::AsRect(line) : nullptr) {
        rect->SetAnchoredPosition(TEXT_PLACE);
    }
}

void LevelMessageManager::UpdateMessages() {
    const engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        return;
    }
    const std::string& name = parent->gameObject()->name();
    // A parent whose name holds neither word leaves the notice showing.
    if (name.find("Seaside") != std::string::npos) {
        SeasideMessages();
    } else if (name.find("Pirates") != std::string::npos) {
        PiratesMessages();
    }
}

void LevelMessageManager::SeasideMessages() {
    worldNumber = 1;
    if (GameValues::instance) {
        MessageHandler(GameValues::instance->seaSideLevelStars);
    }
}

void LevelMessageManager::PiratesMessages() {
    worldNumber = 2;
    if (GameValues::instance) {
        MessageHandler(GameValues::instance->piratesBayLevelStars);
    }
}

void LevelMessageManager::MessageHandler(const std::vector<StarEntry>& levelStars) {
    GameValues* values = GameValues::instance;
    // World 1 uses index 0. A worldNumber of 0 would wrap to a huge unsigned index, which the size
    // check turns away.
    const auto index = static_cast<std::size_t>(worldNumber - 1);
    if (values == nullptr || index >= values->mediumLevelsUnlockedArray.size()) {
        return;
    }
    if (messageForDifficulty == "Medium") {
        if (values->mediumLevelsUnlockedArray[index]) {
            gameObject()->SetActive(false);
        } else if (Holds(levelStars, 1, 8)) {
            // An entry for difficulty 1, level 8 opens Medium. The flag is saved at once, and
            // later visits hide the notice by the flag alone, without searching the stars.
            values->mediumLevelsUnlockedArray[index] = true;
            SaveSystem::SaveGameData(*values);
            gameObject()->SetActive(false);
        }
    } else if (messageForDifficulty == "Hard") {
        if (values->hardLevelsUnlockedArray[index]) {
            gameObject()->SetActive(false);
        } else if (Holds(levelStars, 2, 6)) {
            // Saved with the next save of the player state.
            values->hardLevelsUnlockedArray[index] = true;
            gameObject()->SetActive(false);
            // Reached only on the visit that first finds difficulty 2, level 6; afterwards the
            // flag branch above hides the notice and the menu is not told again. UnlockLevel gets
            // the world counted from 0, so world 2 is passed as 1.
            for (engine::GameObject* root :
                 engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
                if (root->name() != "RuntimeScripts") {
                    continue;
                }
                if (auto* menu = root->GetComponent<MainMenuManager>()) {
                    menu->UnlockLevel(worldNumber - 1);
                }
            }
        } else {
            PlaceText();
        }
    }
}

}  // namespace loopvard
