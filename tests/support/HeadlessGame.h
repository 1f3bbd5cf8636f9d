#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "level/GameManager.h"
#include "support/TempDir.h"

namespace loopvard::test {

constexpr float FRAME = 1.0f / 60.0f;

struct LevelId {
    int world;
    int difficulty;
    int level;
};

inline constexpr LevelId SEASIDE_EASY_1{1, 1, 1};
// The catalogue's heaviest level: the most objects, components and particles.
inline constexpr LevelId PIRATES_HARD_19{2, 3, 19};

// The engine as `loopvard --headless` makes it: every system with its null
// backend, the game's scenes, a fresh player in a temporary folder.
class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Run(int frames);
    engine::Engine& engine() { return *engine_; }

    // Opens a level's world scene as `--scene ... --level ...` does and runs
    // its first frames; the level session, or null when it is missing.
    GameManager* OpenLevel(LevelId id);
    // A scene with nothing in it.
    void OpenEmptyScene();
    // Turns every piece of the open level into its solved pose, sends the
    // test car and rides until two trains run. False when the level has no
    // solved pose or the trains do not come.
    bool Solve(GameManager& session, LevelId id);

private:
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace loopvard::test
