#pragma once

#include <array>
#include <string>

#include "Options.h"

namespace loopvard {

// A scene a run can open with --scene, and the world it is (0: no levels).
struct SceneChoice {
    const char* name;
    int world;
    const char* title;
};

inline constexpr std::array<SceneChoice, 3> SCENE_CHOICES{{
    {.name = "MainMenu", .world = 0, .title = "the main menu"},
    {.name = "SeasidePark", .world = 1, .title = "Seaside Park"},
    {.name = "PiratesBay", .world = 2, .title = "Pirates Cove"},
}};

inline constexpr std::array<const char*, 3> DIFFICULTY_NAMES{"easy", "medium", "hard"};

// The scene names, comma-separated.
std::string SceneNames();

// The last level of a world's table at a difficulty (1 to 3), as the
// catalogue holds it.
int LastLevel(int world, int difficulty);

// Empty when the scene exists and, for a world scene, the level lies in its
// table; otherwise what is wrong, for the user.
std::string CheckStart(const Options& options);

}  // namespace loopvard
