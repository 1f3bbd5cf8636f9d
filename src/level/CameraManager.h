#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace loopvard {

class AudioManager;
class GameManager;
class TouchHandler;

// The level camera rig on the root "CameraManager"; its first child is the
// main camera. While a puzzle is played a horizontal swipe turns the rig (with
// auto-swipe a flick snaps it to the next quarter turn, otherwise it follows the
// finger and coasts); once the level is over the rig runs the chosen finish view
// every physics step.
class CameraManager : public engine::Component {
public:
    engine::Handle<TouchHandler> touchHandler;
    engine::Handle<GameManager> gameManager;
    engine::Handle<AudioManager> audioManager;
    float currentRotationAngle = 0.0f;
    float currentAutomatedRotationAngle = 0.0f;
    float currentOrdinalRotationAngle = 0.0f;
    float targetOrdinalRotationAngle = 0.0f;
    bool addScrollCoastSpeed = false;
    bool coasting = false;
    bool moveToNextOrdinal = false;
    float swipeSpeed = 0.0f;
    float dampedRotationVelocity = 0.0f;
    float manualRotationVelocity = 0.0f;
    int updateViewCounter = 0;
    engine::Handle<engine::Transform> carsTransform;
    engine::Vector3 cameraPosVelocity;
    engine::Vector3 cameraRotVelocity;
    float cameraZoomVelocity = 0.0f;
    std::string finishCamType = "StandardRotate";
    bool preventFinishCameraMoves = false;
    bool lastMoveButton = false;
    int numberOfTimesAutomatedScrollFasterThanUserScroll = 6;
    engine::Vector3 startingCameraPos{9.8f, 24.0f, -9.8f};
    engine::Vector3 startingCameraRot{62.0f, -45.0f, 0.0f};
    float defaultCameraSize = 10.24f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ResetCamera();
    // defaultCameraSize, or more where the board would not fit the screen's
    // width at one of the rig's quarter turns (a tall phone, a wide board).
    float BoardCameraSize() const;
    void ResetCameraTouchMovement();
    void StopCoasting() { coasting = false; }
    void StandardFinishCamera();
    void ChangeViewPress();
    void StandardRotateFrame();
    static std::string CamNumToString(long num);
    // The view the button shows after `view`.
    static std::string NextFinishView(const std::string& view);

private:
    engine::Transform* MainCameraTransform() const;
    engine::Camera* MainCamera() const;
    float RigYaw() const;
    void SetRigYaw(float yaw);
    void DragStep();
    void ReleaseStep();
    void CoastStep();
    void SnapStep();
    void FinishStep();
    void RideCoasterFrame(engine::Transform* car);
    void RotateFollowCoasterFrame(engine::Transform* car);
    engine::Transform* FirstCar() const;
};

}  // namespace loopvard
