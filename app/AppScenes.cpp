#include "AppScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RunServices.h"
#include "scenes/WorldScenes.h"

namespace loopvard {

void RegisterScenes(engine::Engine& engine) {
    // Whichever scene runs first brings the run-wide services; a world scene
    // opened directly (--scene) then loads the player itself.
    engine.scenes().RegisterScene("MainMenu", [] {
        scenes::CreateRunServicesOnce();
        scenes::BuildMainMenuScene();
    });
    engine.scenes().RegisterScene("SeasidePark", [] {
        scenes::CreateRunServicesOnce();
        scenes::BuildSeasideParkScene();
    });
    engine.scenes().RegisterScene("PiratesBay", [] {
        scenes::CreateRunServicesOnce();
        scenes::BuildPiratesBayScene();
    });
}

}  // namespace loopvard
