/*
 * Finds and orders the cameras of the current engine's world, and answers view questions by
 * passing a camera's pose, lens and the screen size to the projection functions. The main camera
 * is cached under the world's camera revision, so a change that affects the choice has to be noted
 * with the world, as SetMainCamera does. Matrices and screen size are worked out on each call and
 * never stored.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Revisions are unique across worlds, so one cache serves every engine.
struct MainCache {
    std::uint64_t revision = 0;
    Camera* camera = nullptr;
};
MainCache mainCache;

}  // namespace

Camera* Camera::main() {
    World& world = Engine::Current().world();
    const std::uint64_t revision = world.TypeRevision<Camera>();
    if (revision != mainCache.revision) {
        // The revision is stored before the search, so finding no main camera is remembered as
        // well.
        mainCache = MainCache{revision, nullptr};
        for (Component* component : world.ComponentsOfType<Camera>()) {
            auto* camera = static_cast<Camera*>(component);
            if (camera->isActiveAndEnabled() && camera->isMain_) {
                mainCache.camera = camera;
                break;
            }
        }
    }
    return mainCache.camera;
}

// Does not unmark other cameras; when several are marked, main() takes the first active one.
// NoteChanged is what makes the cached choice stale.
void Camera::SetMainCamera(bool isMain) {
    if (isMain_ != isMain) {
        isMain_ = isMain;
        Engine::Current().world().NoteChanged(*this);
    }
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    Engine::Current().world().ForEachLiveOfType<Camera>(
        [&cameras](Camera& camera) { cameras.push_back(&camera); });
    // Stable, so equal depths keep the order they were found in: A, B, C with depths 1, 0, 1
    // become B, A, C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return projection::Aspect(screenSize());
}

glm::vec2 Camera::screenSize() const {
    return {static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

// Scale is left out, so scaling the camera's object does not stretch the view.
projection::Pose Camera::pose() const {
    return projection::Pose{transform()->position().glm(), transform()->rotation().glm()};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return projection::ScreenPointToRay(pose(), lens_, screenSize(),
                                        {screenPoint.x, screenPoint.y});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return Vector3(projection::WorldToScreenPoint(pose(), lens_, screenSize(), world.glm()));
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return projection::ViewMatrix(pose());
}

glm::mat4 Camera::projectionMatrix() const {
    return projection::ProjectionMatrix(lens_, aspect());
}

}  // namespace engine
