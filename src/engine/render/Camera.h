#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Projection.h"
#include "engine/render/Ray.h"

namespace engine {

// A view into the scene, looking along its object's +z with +y up. Cameras
// draw in order of depth, lowest first, each over the whole screen; the
// last one drawn is the one seen. Screen points are pixels from the
// lower-left corner; the camera covers the whole screen (Screen::width x
// Screen::height).
class Camera : public Component {
public:
    // The live camera marked as the main one (the first found); null when
    // there is none. Looked up again only after a camera was added, enabled,
    // disabled, destroyed or (un)marked main.
    static Camera* main();
    // Every live camera, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return lens_.orthographic; }
    void SetOrthographic(bool orthographic) { lens_.orthographic = orthographic; }
    // Half the height of the view in world units (orthographic cameras).
    float orthographicSize() const { return lens_.orthographicSize; }
    void SetOrthographicSize(float size) { lens_.orthographicSize = size; }
    // Vertical angle of view in degrees (perspective cameras).
    float fieldOfView() const { return lens_.fieldOfView; }
    void SetFieldOfView(float degrees) { lens_.fieldOfView = degrees; }
    float nearClipPlane() const { return lens_.nearClipPlane; }
    void SetNearClipPlane(float distance) { lens_.nearClipPlane = distance; }
    float farClipPlane() const { return lens_.farClipPlane; }
    void SetFarClipPlane(float distance) { lens_.farClipPlane = distance; }

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    bool isMainCamera() const { return isMain_; }
    void SetMainCamera(bool isMain);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Pixel x and y of a world point; z is its distance in front of the
    // camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

private:
    projection::Pose pose() const;
    glm::vec2 screenSize() const;

    projection::Lens lens_;
    float depth_ = 0.0f;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    bool isMain_ = false;
};

}  // namespace engine
