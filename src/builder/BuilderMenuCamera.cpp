// The builder's two camera presets and the camera button.
#include "builder/BuilderMenuManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"

namespace loopvard {

namespace {

// SmoothDamp approaches its target gradually, so arrival is judged within a tolerance instead of
// by equality.
constexpr float ARRIVED_DEGREES = 0.01f;
constexpr float ARRIVED_DISTANCE = 0.01f;

// The CameraManager is expected on the camera's direct parent; null when there is no camera,
// parent or component.
CameraManager* Rig(const engine::Camera* camera) {
    engine::Transform* parent = camera != nullptr ? camera->transform()->parent() : nullptr;
    return parent != nullptr ? parent->gameObject()->GetComponent<CameraManager>() : nullptr;
}

}  // namespace

// With the track complete the button changes the view through the camera's rig. While building it
// switches between the two presets.
void BuilderMenuManager::CameraPress() {
    engine::Camera* camera = engine::Camera::main();
    if (gameManager && gameManager->trackComplete == 1) {
        if (CameraManager* rig = Rig(camera)) {
            rig->ChangeViewPress();
        }
        return;
    }
    if (camera == nullptr) {
        return;
    }
    const float pitch = camera->transform()->localEulerAngles().x;
    // The current preset is judged from the real pitch, not from the stored index, so the button
    // works from any view: near the first preset it goes to the second, otherwise to the first.
    // DeltaAngle handles the wrap, so 359.9 and 0.1 are 0.2 apart.
    const bool atFirst = std::fabs(engine::Mathf::DeltaAngle(pitch, buildingCameraAngleV3s[0].x)) <
                         PRESET_NEAR_DEGREES;
    builderCamTargetIndex = atFirst ? 1 : 0;
    StartRoutine(MoveCameraToNewHeightAngle(builderCamTargetIndex));
}

engine::Routine BuilderMenuManager::MoveCameraToNewHeightAngle(int targetIndex) {
    // Asks a glide already running to stop, since two loops would pull the camera toward different
    // presets. The wait of one frame gives that loop a turn to see the flag.
    killCameraCoroutine = true;
    co_await engine::NextFrame{};
    engine::Camera* found = engine::Camera::main();
    if (found == nullptr || targetIndex < 0 || targetIndex > 1) {
        co_return;
    }
    // The handle is tested on each pass of the loop, so the glide ends if the camera disappears
    // between frames.
    const engine::Handle<engine::Camera> camera = found;
    const auto index = static_cast<std::size_t>(targetIndex);
    const engine::Vector3 targetAngles = buildingCameraAngleV3s[index];
    const engine::Vector3 targetPosition = buildingCameraPosV3s[index];
    const engine::Quaternion targetRotation = engine::Quaternion::Euler(targetAngles);
    engine::Vector3 angles = camera->transform()->localEulerAngles();
    engine::Vector3 position = camera->transform()->localPosition();
    float size = camera->orthographicSize();
    engine::Vector3 angleVelocity;
    engine::Vector3 positionVelocity;
    float sizeVelocity = 0.0f;
    // Lowered before the loop, because a flag still raised would end this glide after its first
    // step.
    killCameraCoroutine = false;
    while (camera) {
        // Comparing rotations instead of raw angles makes 359.999 and 0 degrees count as nearly
        // equal. Rotation, position and size must all have arrived before the glide ends.
        const engine::Quaternion current = engine::Quaternion::Euler(angles);
        if (engine::Quaternion::Angle(current, targetRotation) <= ARRIVED_DEGREES &&
            engine::Vector3::Distance(position, targetPosition) <= ARRIVED_DISTANCE &&
            FloatsSameValue(size, PRESET_SIZE)) {
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        engine::Transform* view = camera->transform();
        view->SetLocalEulerAngles(
            {engine::Mathf::SmoothDampAngle(angles.x, targetAngles.x, angleVelocity.x,
                                            CAMERA_SMOOTH_TIME, dt),
             engine::Mathf::SmoothDampAngle(angles.y, targetAngles.y, angleVelocity.y,
                                            CAMERA_SMOOTH_TIME, dt),
             engine::Mathf::SmoothDampAngle(angles.z, targetAngles.z, angleVelocity.z,
                                            CAMERA_SMOOTH_TIME, dt)});
        // The values are read back from the camera, so the next arrival test and step start from
        // what was really applied.
        angles = view->localEulerAngles();
        view->SetLocalPosition(engine::Vector3::SmoothDamp(
            view->localPosition(), targetPosition, positionVelocity, CAMERA_SMOOTH_TIME, dt));
        position = view->localPosition();
        camera->SetOrthographicSize(
            engine::Mathf::SmoothDamp(size, PRESET_SIZE, sizeVelocity, CAMERA_SMOOTH_TIME, dt));
        size = camera->orthographicSize();
        // The test follows the step, so a glide told to stop still moves the camera once more
        // before it ends.
        if (killCameraCoroutine) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace loopvard
