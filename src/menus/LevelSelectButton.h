#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace loopvard {

class AudioManager;
class VibrationManager;
class WorldLoader;

// One level button of the level pages; the build sets its level.
class LevelSelectButton : public engine::Component {
public:
    int worldNumber = 1;
    int levelNumber = 1;
    int difficultyLevel = 1;
    engine::Handle<WorldLoader> worldLoader;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;

    void Awake() override;
    void LevelButtonPressed();
};

// Remembers the difficulty started in a world ({world, difficulty} in
// lastDifficultyPlayed); true when the player state changed and was saved.
bool RememberDifficultyPlayed(int worldNumber, int difficultyLevel);

}  // namespace loopvard
