#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// Loads the player at the start of the start scene, as the main menu's start
// does once it exists: runs the LoadGame found under "RuntimeScripts".
class StartupLoader : public engine::Component {
public:
    void Start() override;
};

// The player-state objects of the start scene: the run-wide "GameValues" and
// "FirebaseManager" service objects, and LoadGame with the loader under
// "RuntimeScripts".
void CreatePlayerStateObjects();

}  // namespace loopvard
