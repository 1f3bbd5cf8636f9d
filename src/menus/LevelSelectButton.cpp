/*
 * Handles a press on a level button: it gives feedback, starts loading the level and remembers the
 * difficulty last played in that world. Awake looks up the services that the press uses. While a
 * scene change is under way, a press gives feedback but neither loads nor records anything.
 */
#include "menus/LevelSelectButton.h"

#include "engine/core/GameObject.h"
#include "level/SceneLookup.h"
#include "menus/MenuFeedback.h"
#include "menus/WorldLoader.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

void LevelSelectButton::Awake() {
    engine::GameObject* loading = FindRootObject("LoadingScreenCanvas");
    worldLoader = loading != nullptr ? loading->GetComponent<WorldLoader>() : nullptr;
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

void LevelSelectButton::LevelButtonPressed() {
    PressFeedback(audioManager, vibrationManager);
    // A second press while the first one's level loads changes nothing.
    if (worldLoader && worldLoader->sceneChangeUnderWay()) {
        return;
    }
    if (worldLoader) {
        worldLoader->LoadWorld(worldNumber, difficultyLevel, levelNumber, false);
    }
    RememberDifficultyPlayed(worldNumber, difficultyLevel);
}

bool RememberDifficultyPlayed(int worldNumber, int difficultyLevel) {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return false;
    }
    auto& pairs = values->lastDifficultyPlayed;
    bool changed = false;
    bool found = false;
    // The loop goes on after a match, so repeated entries for one world end up with the same
    // difficulty.
    for (WorldDifficultyPair& pair : pairs) {
        if (pair[0] == worldNumber) {
            found = true;
            changed = changed || pair[1] != difficultyLevel;
            pair[1] = difficultyLevel;
        }
    }
    if (!found) {
        pairs.push_back({worldNumber, difficultyLevel});
        changed = true;
    }
    // Starting a level at the remembered difficulty leaves changed false and costs no write.
    if (changed) {
        SaveSystem::SaveGameData(*values);
    }
    return changed;
}

}  // namespace loopvard
