#include "SceneChoice.h"

#include "catalogue/GameLevels.h"
#include "level/GameManager.h"

namespace loopvard {

namespace {

// Far past any table; only stops the count should the catalogue never end.
constexpr int MAX_TABLE_LEVELS = 10000;

}  // namespace

std::string SceneNames() {
    std::string names;
    for (const SceneChoice& choice : SCENE_CHOICES) {
        names += (names.empty() ? "" : ", ") + std::string(choice.name);
    }
    return names;
}

int LastLevel(int world, int difficulty) {
    int level = 0;
    while (level < MAX_TABLE_LEVELS &&
           !GameLevels::GetLevelData(world, difficulty, level + 1).trackCoordinates.empty()) {
        ++level;
    }
    return level;
}

std::string CheckStart(const Options& options) {
    const SceneChoice* scene = nullptr;
    for (const SceneChoice& choice : SCENE_CHOICES) {
        if (options.scene == choice.name) {
            scene = &choice;
        }
    }
    if (scene == nullptr) {
        return "unknown scene '" + options.scene + "'; the scenes are " + SceneNames();
    }
    if (scene->world == 0) {
        return "";
    }
    // Past the last level "Next" moves on by the game's own rule; a level
    // asked for by number must be one the table holds, or the free builder.
    const int last = LastLevel(scene->world, options.difficulty);
    if (options.level > last && options.level != GameManager::BUILDER_LEVEL_NUMBER) {
        return "--level " + std::to_string(options.level) + " is past the last level of " +
               scene->title + " " + DIFFICULTY_NAMES[options.difficulty - 1] +
               ": its levels are 1 to " + std::to_string(last);
    }
    return "";
}

}  // namespace loopvard
