// The main menu's difficulty unlocks: Hard level 1 opened at once, and the
// development aid that beats every level.

#include <vector>

#include "engine/core/GameObject.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// Used as an exclusive bound, so the level numbers written for a difficulty run from 0 to 332.
constexpr int UNLOCK_ALL_LEVELS_PER_DIFFICULTY = 333;

}  // namespace

void MainMenuManager::UnlockLevel(int worldToUnlock) {
    if (!canvasTransform) {
        return;
    }
    const std::string panelName =
        worldToUnlock == 1 ? "PiratesBayContainer" : "SeasideParkContainer";
    for (engine::Transform* panel : canvasTransform->children()) {
        if (panel->gameObject()->name() != panelName) {
            continue;
        }
        // A panel of the right name but without this path is skipped and the search goes on.
        engine::Transform* pages = panel->Find("ScrollParent/LevelSelectionContainer");
        if (pages == nullptr) {
            continue;
        }
        // The first page whose name starts with "Hard" ends the loop, so later Hard pages stay as
        // they are. That page needs at least one child, since its first child is the button made
        // active.
        for (engine::Transform* page : pages->children()) {
            if (NameStartsWith(page->gameObject(), "Hard")) {
                MakeLevelActive(page->GetChild(0));
                break;
            }
        }
    }
}

void MainMenuManager::UnlockAllLevels() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    std::vector<StarEntry> everything;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (int level = 0; level < UNLOCK_ALL_LEVELS_PER_DIFFICULTY; ++level) {
            everything.push_back({difficulty, level, 1});
        }
    }
    // Both lists are replaced, not extended: each gets 3 x 333 = 999 entries, and star counts held
    // before are gone from memory.
    values->seaSideLevelStars = everything;
    values->piratesBayLevelStars = everything;
}

}  // namespace loopvard
