#pragma once

namespace engine {
class SceneManager;
}

namespace loopvard::scenes {

// The level a world scene builds when it is the first scene to run (the
// scene content's `loadDifficulty` and `loadLevel`).
struct WorldSceneStart {
    int difficulty = 1;
    int level = 1;
    // Shows the level-authoring panel.
    bool authoring = false;
};
void SetWorldSceneStart(WorldSceneStart start);

// Registers "SeasidePark" and "PiratesBay".
void RegisterWorldScenes(engine::SceneManager& scenes);
void BuildSeasideParkScene();
void BuildPiratesBayScene();

}  // namespace loopvard::scenes
