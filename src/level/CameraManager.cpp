/*
 * Turns the camera rig by swipe while a puzzle is played and runs the finish view once it is over.
 * Update() takes one gesture through its stages, at most one stage per frame: DragStep() arms
 * ReleaseStep(), which chooses CoastStep() or SnapStep(), and boolean flags carry the stage from
 * frame to frame. FixedUpdate() takes over when trackComplete is 1 or 2, clears those flags and
 * runs one of three frame methods, which share the same damping velocities. After ResetCamera() no
 * finish view runs until a physics step has seen trackComplete at 0.
 */
#include "level/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "level/BoardFit.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/TouchHandler.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Compared with the speed after auto-swipe has doubled it: a release at 25 degrees per second
// counts as 50 and snaps, one at 18 counts as 36 and does not.
constexpr float SNAP_RELEASE_SPEED = 40.0f;  // degrees per second
constexpr float COAST_SMOOTH_TIME = 0.25f;
constexpr float SNAP_END_DEGREES = 0.5f;
constexpr float SNAP_NEAR_TARGET_DEGREES = 89.0f;
constexpr float ORBIT_SPEED = 20.0f;          // degrees per second
constexpr float FOLLOW_ORBIT_SPEED = -40.0f;  // degrees per second
constexpr float FINISH_PITCH = 57.4f;
constexpr float FINISH_HEIGHT = 19.0f;
constexpr float RIDE_SIZE = 5.2f;
constexpr float FOLLOW_SIZE = 7.773f;
constexpr float RIDE_RIG_DROP = -2.0f;
constexpr float FOLLOW_RIG_DROP = -3.5f;

Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0.0f, degrees, 0.0f);
}

}  // namespace

void CameraManager::Awake() {
    const engine::Handle<CameraManager> self = this;
    // The callback holds a handle, not a bare this, so a dump taken after the component is gone
    // yields an empty value.
    engine::Engine::Current().stateDump().Add("camera", [self] {
        if (!self) {
            return engine::JsonValue();
        }
        engine::JsonValue v = engine::JsonValue::MakeObject();
        v.Set("yaw", self->RigYaw());
        v.Set("restYaw", self->currentOrdinalRotationAngle);
        v.Set("finishCamType", self->finishCamType);
        return v;
    });
}

void CameraManager::Start() {
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
    if (!touchHandler) {
        touchHandler = FindInRoot<TouchHandler>("RuntimeScripts");
    }
    if (engine::GameObject* scene = FindRootObject("Scene")) {
        for (engine::Transform* child : scene->transform()->children()) {
            if (child->gameObject()->name() == "Cars") {
                carsTransform = child;
            }
        }
    }
    ResetCamera();
}

engine::Transform* CameraManager::MainCameraTransform() const {
    return transform()->GetChild(0);
}

engine::Camera* CameraManager::MainCamera() const {
    engine::Transform* cameraTransform = MainCameraTransform();
    return cameraTransform != nullptr
               ? cameraTransform->gameObject()->GetComponent<engine::Camera>()
               : nullptr;
}

// Measures from the starting pose, not the present one, so the size holds still while a finish
// view pitches the camera. The default is a floor: a half width of 10 at aspect 0.5 needs 10 /
// (0.5 * 0.92), about 21.7, but at aspect 2 only 5.4, so 10.24 is returned.
float CameraManager::BoardCameraSize() const {
    const engine::GameObject* scene = FindRootObject("Scene");
    const engine::Camera* camera = MainCamera();
    if (scene == nullptr || camera == nullptr) {
        return defaultCameraSize;
    }
    const float halfWidth =
        BoardHalfWidth(*scene->transform(), startingCameraPos, startingCameraRot);
    return std::max(defaultCameraSize, SizeToFitWidth(halfWidth, camera->aspect()));
}

float CameraManager::RigYaw() const {
    return transform()->eulerAngles().y;
}

void CameraManager::SetRigYaw(float yaw) {
    transform()->SetRotation(Yaw(yaw));
}

// Puts the camera child back in its starting pose but keeps the rig's yaw. The finish view is the
// saved choice if there is one, then the fetched remote default, then RideCoaster.
void CameraManager::ResetCamera() {
    if (engine::Transform* cameraTransform = MainCameraTransform()) {
        cameraTransform->SetLocalPosition(startingCameraPos);
        cameraTransform->SetLocalRotation(Quaternion::Euler(startingCameraRot));
        if (auto* camera = cameraTransform->gameObject()->GetComponent<engine::Camera>()) {
            camera->SetOrthographicSize(BoardCameraSize());
        }
    }
    const GameValues* values = GameValues::instance;
    if (values != nullptr && values->coasterCompleteCamType &&
        !values->coasterCompleteCamType->empty()) {
        finishCamType = *values->coasterCompleteCamType;
    } else {
        finishCamType = "RideCoaster";
        FirebaseManager* firebase = FirebaseManager::firebaseInstance;
        if (firebase != nullptr && firebase->remoteConfigFetched) {
            if (auto* remote = firebase->GetComponent<FirebaseRemoteConfig>()) {
                finishCamType = CamNumToString(
                    static_cast<long>(remote->GetRemoteConfigIntValue("default_camera_view")));
                engine::Log::Info("Fetched view: " + finishCamType);
            }
        }
    }
    // trackComplete may still be 1 or 2 from the level just ended; this keeps FixedUpdate() from
    // pulling the camera out of its fresh pose until it has seen a 0.
    preventFinishCameraMoves = true;
    lastMoveButton = false;
    ResetCameraTouchMovement();
}

void CameraManager::ResetCameraTouchMovement() {
    currentRotationAngle = RigYaw();
    currentOrdinalRotationAngle = currentRotationAngle;
}

std::string CameraManager::CamNumToString(long num) {
    switch (num) {
        case 0:
            return "StandardRotate";
        case 2:
            return "RotateFollowCoaster";
        default:
            return "RideCoaster";
    }
}

std::string CameraManager::NextFinishView(const std::string& view) {
    if (view == "StandardRotate")
        return "RideCoaster";
    if (view == "RideCoaster")
        return "RotateFollowCoaster";
    return "StandardRotate";
}

void CameraManager::StandardFinishCamera() {
    // The finish views damp through these same velocities, so speed left over from one view would
    // throw the camera about at the start of the next.
    cameraPosVelocity = Vector3::zero();
    cameraRotVelocity = Vector3::zero();
    cameraZoomVelocity = 0.0f;
    finishCamType = "StandardRotate";
}

void CameraManager::ChangeViewPress() {
    // Selects the short times in StandardRotateFrame(), so a view asked for by button settles
    // sooner than one that follows a finished level.
    lastMoveButton = true;
    cameraPosVelocity = Vector3::zero();
    cameraRotVelocity = Vector3::zero();
    cameraZoomVelocity = 0.0f;
    ResetCameraTouchMovement();
    finishCamType = NextFinishView(finishCamType);
    VolatileGameValues::playerChangedRollerCoasterView = true;
    if (GameValues* values = GameValues::instance) {
        values->coasterCompleteCamType = finishCamType;
        SaveSystem::SaveGameData(*values);
    }
}

void CameraManager::Update() {
    const bool playing = !gameManager || gameManager->trackComplete == 0;
    if (touchHandler && touchHandler->ActiveHorizontalSwipe() && playing) {
        DragStep();
    } else if (addScrollCoastSpeed) {
        ReleaseStep();
    } else if (coasting) {
        CoastStep();
    } else if (moveToNextOrdinal) {
        SnapStep();
    }
    ++updateViewCounter;
    if (updateViewCounter == 3) {
        ResetCameraTouchMovement();
    }
    // Follows the pieces the build lays after the reset, and a resized window;
    // the builder's camera keeps to its presets.
    if (playing && !(gameManager && gameManager->GetCurrentGameType() == "Builder")) {
        if (engine::Camera* camera = MainCamera()) {
            camera->SetOrthographicSize(BoardCameraSize());
        }
    }
}

void CameraManager::DragStep() {
    // currentRotationAngle stays fixed during the drag, so the distance is added to the angle
    // where the drag began: from 90, a distance of 25 gives 115.
    SetRigYaw(currentRotationAngle + touchHandler->ScrollDistanceInDegrees());
    moveToNextOrdinal = false;
    addScrollCoastSpeed = true;
    coasting = false;
}

void CameraManager::ReleaseStep() {
    addScrollCoastSpeed = false;
    currentRotationAngle = RigYaw();
    const bool autoSwipe = touchHandler && touchHandler->autoSwipeEnabled;
    const float releaseSpeed = touchHandler ? touchHandler->SwipeSpeed() : 0.0f;
    swipeSpeed = releaseSpeed * (autoSwipe ? 2.0f : 1.0f);
    // With auto-swipe on, a slow release also goes in here, but CoastStep() then cancels the coast
    // and the rig stays where the finger left it.
    if (!(autoSwipe && std::fabs(swipeSpeed) > SNAP_RELEASE_SPEED)) {
        manualRotationVelocity = swipeSpeed;
        coasting = true;
        return;
    }
    moveToNextOrdinal = true;
    if (audioManager) {
        audioManager->PlayCameraSwipe();
    }
    // touchHandler is set on this path, because autoSwipe cannot be true without it. Integer
    // halving turns the default 6 into 3, so the snap starts at three times MaxScrollSpeed().
    const float snapSpeed =
        touchHandler->MaxScrollSpeed() *
        static_cast<float>(numberOfTimesAutomatedScrollFasterThanUserScroll / 2);
    const bool negative = swipeSpeed < 0.0f;
    dampedRotationVelocity = negative ? -snapSpeed : snapSpeed;
    // Counted from the rest quarter, not the finger's angle: resting at 90 and dragged to 120, a
    // positive flick goes to 180. Wrapping turns 450 into 90 and -90 into 270, while exactly 360
    // stays 360.
    float target = currentOrdinalRotationAngle + (negative ? -90.0f : 90.0f);
    if (target > 360.0f) {
        target -= 360.0f;
    } else if (target < 0.0f) {
        target += 360.0f;
    }
    targetOrdinalRotationAngle = target;
    currentAutomatedRotationAngle = currentRotationAngle;
    // Shifts the start by a full turn when the target is over half a turn away in plain numbers:
    // yaw 10 with target 270 starts at 370, yaw 350 with target 90 starts at -10.
    if (std::fabs(currentRotationAngle - target) > 180.0f) {
        currentAutomatedRotationAngle = currentRotationAngle + (target > 180.0f ? 360.0f : -360.0f);
    }
}

void CameraManager::CoastStep() {
    if (touchHandler && touchHandler->autoSwipeEnabled) {
        swipeSpeed = 0.0f;
        coasting = false;
        return;
    }
    const float dt = engine::Time::deltaTime();
    SetRigYaw(currentRotationAngle + swipeSpeed * dt);
    currentRotationAngle = RigYaw();
    // Only the speed fades; coasting stays true until a drag, StopCoasting(), auto-swipe or a
    // finish view clears it.
    swipeSpeed = Mathf::SmoothDamp(swipeSpeed, 0.0f, manualRotationVelocity, COAST_SMOOTH_TIME, dt);
}

void CameraManager::SnapStep() {
    const float maxScroll = touchHandler ? touchHandler->MaxScrollSpeed() : 90.0f;
    // A top scroll speed of 90 gives 1 / 6, about 0.17 s, and 180 gives half that. The speed is a
    // divisor here, so it must not be 0.
    const float smoothTime =
        (90.0f / maxScroll) / static_cast<float>(numberOfTimesAutomatedScrollFasterThanUserScroll);
    const float a =
        Mathf::SmoothDampAngle(currentAutomatedRotationAngle, targetOrdinalRotationAngle,
                               dampedRotationVelocity, smoothTime, engine::Time::deltaTime());
    currentAutomatedRotationAngle = a;
    // Uses the yaw read at the end of the previous step, without wrapping: on the way from 5 to
    // 270 it reads 265 at first, then 85 once the yaw has passed 0 to 355.
    const float d = std::fabs(currentRotationAngle - targetOrdinalRotationAngle);
    if (d < SNAP_END_DEGREES) {
        currentAutomatedRotationAngle = targetOrdinalRotationAngle;
        moveToNextOrdinal = false;
        SetRigYaw(targetOrdinalRotationAngle);
    } else {
        // Once the view is within a quarter of the target, the target is the new rest quarter.
        if (d < SNAP_NEAR_TARGET_DEGREES) {
            currentOrdinalRotationAngle = targetOrdinalRotationAngle;
        }
        SetRigYaw(a);
    }
    currentRotationAngle = RigYaw();
}

engine::Transform* CameraManager::FirstCar() const {
    if (!carsTransform || carsTransform->childCount() == 0) {
        return nullptr;
    }
    return carsTransform->GetChild(0);
}

void CameraManager::FixedUpdate() {
    const int trackComplete = gameManager ? gameManager->trackComplete : 0;
    if (!((trackComplete == 1 || trackComplete == 2) && !preventFinishCameraMoves)) {
        if (trackComplete == 0) {
            preventFinishCameraMoves = false;
        }
        return;
    }
    // Update() keeps running after the finish and would go on coasting or snapping the rig against
    // the finish view if these stayed set.
    swipeSpeed = 0.0f;
    addScrollCoastSpeed = false;
    coasting = false;
    moveToNextOrdinal = false;
    // The car views lower the rig as their last step. It must be back at the origin first: a rig
    // already lowered would not move again, and the ride view's drop would have no effect on the
    // camera.
    transform()->SetPosition(Vector3::zero());
    if (trackComplete == 2) {
        finishCamType = "StandardRotate";
    }
    if (MainCameraTransform() == nullptr) {
        return;
    }
    engine::Transform* car = FirstCar();
    // A car view without a car falls back for this step only; finishCamType is kept, so the view
    // starts once a first car exists.
    if (finishCamType == "StandardRotate" ||
        (car == nullptr &&
         (finishCamType == "RideCoaster" || finishCamType == "RotateFollowCoaster"))) {
        StandardRotateFrame();
    } else if (finishCamType == "RideCoaster") {
        RideCoasterFrame(car);
    } else if (finishCamType == "RotateFollowCoaster") {
        RotateFollowCoasterFrame(car);
    }
}

// Circles at 20 degrees per second, a full turn in 18 seconds. Needs the camera child, which
// FixedUpdate() checks for before the call.
void CameraManager::StandardRotateFrame() {
    const float dt = engine::Time::deltaTime();
    const float sizeTime = lastMoveButton ? 1.5f : 3.0f;
    const float angleTime = lastMoveButton ? 0.75f : 3.0f;
    const float positionTime = lastMoveButton ? 0.375f : 3.0f;
    engine::Transform* cameraTransform = MainCameraTransform();
    if (auto* camera = cameraTransform->gameObject()->GetComponent<engine::Camera>()) {
        camera->SetOrthographicSize(Mathf::SmoothDamp(camera->orthographicSize(), BoardCameraSize(),
                                                      cameraZoomVelocity, sizeTime, dt));
    }
    transform()->Rotate(Vector3::up(), ORBIT_SPEED * dt);
    const Vector3 euler = cameraTransform->localEulerAngles();
    cameraTransform->SetLocalEulerAngles(
        {Mathf::SmoothDampAngle(euler.x, FINISH_PITCH, cameraRotVelocity.x, angleTime, dt),
         Mathf::SmoothDampAngle(euler.y, startingCameraRot.y, cameraRotVelocity.y, angleTime, dt),
         Mathf::SmoothDampAngle(euler.z, startingCameraRot.z, cameraRotVelocity.z, angleTime, dt)});
    cameraTransform->SetLocalPosition(Vector3::SmoothDamp(
        cameraTransform->localPosition(), {startingCameraPos.x, FINISH_HEIGHT, startingCameraPos.z},
        cameraPosVelocity, positionTime, dt));
}

void CameraManager::RideCoasterFrame(engine::Transform* car) {
    const float dt = engine::Time::deltaTime();
    engine::Transform* cameraTransform = MainCameraTransform();
    if (auto* camera = cameraTransform->gameObject()->GetComponent<engine::Camera>()) {
        camera->SetOrthographicSize(
            Mathf::SmoothDamp(camera->orthographicSize(), RIDE_SIZE, cameraZoomVelocity, 0.3f, dt));
    }
    transform()->SetLocalRotation(Quaternion::identity());
    // The car faces backwards along the track: behind it is its yaw plus a half turn.
    const float yaw =
        Mathf::SmoothDampAngle(cameraTransform->localEulerAngles().y,
                               car->localEulerAngles().y + 180.0f, cameraRotVelocity.y, 0.05f, dt);
    // The damped yaw only places the camera, 10 up and 10 behind the car. LookAt() then sets the
    // rotation outright, and the next step reads its yaw from that.
    const Vector3 target = car->position() + Yaw(yaw) * Vector3(0.0f, 10.0f, -10.0f);
    cameraTransform->SetPosition(
        Vector3::SmoothDamp(cameraTransform->position(), target, cameraPosVelocity, 0.2f, dt));
    cameraTransform->LookAt(*car);
    // Comes last: the camera is a child and sinks 2 units after it has been aimed, keeping its
    // direction, so the car sits above the middle of the view.
    transform()->SetPosition({0.0f, RIDE_RIG_DROP, 0.0f});
}

void CameraManager::RotateFollowCoasterFrame(engine::Transform* car) {
    const float dt = engine::Time::deltaTime();
    engine::Transform* cameraTransform = MainCameraTransform();
    if (auto* camera = cameraTransform->gameObject()->GetComponent<engine::Camera>()) {
        camera->SetOrthographicSize(Mathf::SmoothDamp(camera->orthographicSize(), FOLLOW_SIZE,
                                                      cameraZoomVelocity, 2.0f, dt));
    }
    // Turns against the standard view's direction, a full turn in 9 seconds, and before the
    // camera's world position is read, so the look direction below matches this step's place.
    transform()->Rotate(Vector3::up(), FOLLOW_ORBIT_SPEED * dt);
    cameraTransform->SetLocalPosition(Vector3::SmoothDamp(
        cameraTransform->localPosition(), {10.0f, 23.0f, -10.0f}, cameraPosVelocity, 1.0f, dt));
    const Quaternion look = Quaternion::LookRotation(car->position() - cameraTransform->position());
    cameraTransform->SetRotation(Quaternion::Slerp(cameraTransform->rotation(), look, 2.5f * dt));
    transform()->SetPosition({0.0f, FOLLOW_RIG_DROP, 0.0f});
}

}  // namespace loopvard
