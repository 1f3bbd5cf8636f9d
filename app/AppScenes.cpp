#include "AppScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scenes/WorldScenes.h"
#include "state/StartupLoader.h"

namespace loopvard {

void RegisterScenes(engine::Engine& engine) {
    // Until the main menu's builder exists, the start scene holds the player
    // state and loads it as the main menu will.
    engine.scenes().RegisterScene("MainMenu", [] { CreatePlayerStateObjects(); });
    scenes::RegisterWorldScenes(engine.scenes());
}

}  // namespace loopvard
