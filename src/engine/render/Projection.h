#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Ray.h"

// Camera maths. Space is left-handed with y up; a camera looks along its
// local +z with local +y up. Screen points are pixels from the lower-left
// corner of the screen, y growing upwards.
namespace engine::projection {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Lens {
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

// Width over height; 1 for a screen without height.
float Aspect(const glm::vec2& screenSize);

// World to camera space (camera at the origin looking along +z).
glm::mat4 ViewMatrix(const Pose& pose);
// Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far).
glm::mat4 ProjectionMatrix(const Lens& lens, float aspect);

// The ray from the near plane through `screenPoint`.
Ray ScreenPointToRay(const Pose& pose, const Lens& lens, const glm::vec2& screenSize,
                     const glm::vec2& screenPoint);
// Pixel x and y of `world`; z is its distance in front of the camera along
// the view axis (negative behind it).
glm::vec3 WorldToScreenPoint(const Pose& pose, const Lens& lens, const glm::vec2& screenSize,
                             const glm::vec3& world);

}  // namespace engine::projection
