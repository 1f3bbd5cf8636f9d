// The Ride/Stop button: a test train on an open track, the ride of a closed
// circuit, and the end of that ride.
#include "builder/BuildManager.h"
#include "builder/BuilderMenuManager.h"
#include "builder/LevelBuilder.h"
#include "engine/render/Camera.h"
#include "hud/CoasterMenuManager.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"

namespace loopvard {

namespace {

void SendTestTrain(BuilderMenuManager& menu, GameManager& session) {
    if (menu.coasterLaunchCooldown > 0.0f) {
        return;
    }
    session.PlaceNewTrain(true, 0, 0, "Builder");
    menu.coasterLaunchCooldown = BuilderMenuManager::TEST_TRAIN_COOLDOWN;
    if (auto* placer = FindInRoot<LevelBuilder>("RuntimeScripts")) {
        placer->DisableAllBuildAndUndoButtons();
    }
}

}  // namespace

void BuilderMenuManager::RideButtonPressed() {
    killCameraCoroutine = true;
    if (!buildManager || !gameManager) {
        return;
    }
    const std::string& state = buildManager->builderState;
    CoasterMenuManager* hud = GetCoasterMenuManager();
    if (state == "PlacingNature") {
        gameManager->SendTestVehicle();
        // A rebuilt coaster may stand open in "PlacingNature": it rides only
        // on a closed circuit, else it gets a test train like an open track.
        if (gameManager->trackComplete != 1) {
            SendTestTrain(*this, *gameManager);
            return;
        }
        ChangeRideButton("Stop");
        if (hud != nullptr) {
            hud->EnablePuzzleCompleteSFX();
            hud->WorldSpecificPuzzleCompleteActions();
            hud->HideRotateInstructions(true);
        }
        ShowBuilderLevelCompleteMenu(true);
        buildManager->builderState = "RidingCoaster";
    } else if (state == "RidingCoaster") {
        ChangeRideButton("Ride");
        gameManager->trackComplete = 0;
        StartRoutine(MoveCameraToNewHeightAngle(builderCamTargetIndex));
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Transform* rig = camera->transform()->parent();
            if (auto* manager =
                    rig != nullptr ? rig->gameObject()->GetComponent<CameraManager>() : nullptr) {
                manager->ResetCameraTouchMovement();
            }
        }
        if (engine::Transform* cars = buildManager->GetSceneTransform("Cars")) {
            gameManager->DestroyAllCars(cars);
        }
        gameManager->BringBackPuzzleMusic();
        if (hud != nullptr) {
            hud->ResetWorld();
        }
        killRideMenuScroll = true;
        ShowMenuButtons(true);
        CloseRideMenu();
        buildManager->builderState = "PlacingNature";
    } else {
        SendTestTrain(*this, *gameManager);
    }
}

}  // namespace loopvard
