/*
 * Turns a camera pose and lens into matrices, and converts between screen pixels and world space
 * in both directions. Both directions take their aspect from the same screen size and measure
 * pixels from the lower left, so a ray and a projected point agree. Nothing is stored between
 * calls.
 */
#include "engine/render/Projection.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace engine::projection {
namespace {

// Maps pixels to -1..1 on each axis: x = 600 on a screen 800 wide gives 600 / 800 * 2 - 1 = 0.5.
// Sizes below 1 count as 1, so an empty screen does not divide by zero.
glm::vec2 ToNdc(const glm::vec2& screenSize, const glm::vec2& point) {
    const glm::vec2 size = glm::max(screenSize, glm::vec2{1.0f});
    return point / size * 2.0f - 1.0f;
}

}  // namespace

float Aspect(const glm::vec2& screenSize) {
    return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

// Inverts the pose by undoing the translation first, then the rotation. The conjugate is the
// inverse only for a unit quaternion, so pose.rotation must be normalised.
glm::mat4 ViewMatrix(const Pose& pose) {
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(pose.rotation));
    return glm::translate(inverseRotation, -pose.position);
}

glm::mat4 ProjectionMatrix(const Lens& lens, float aspect) {
    if (lens.orthographic) {
        const float h = lens.orthographicSize;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, lens.nearClipPlane, lens.farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect, lens.nearClipPlane,
                                 lens.farClipPlane);
}

Ray ScreenPointToRay(const Pose& pose, const Lens& lens, const glm::vec2& screenSize,
                     const glm::vec2& screenPoint) {
    const glm::vec2 ndc = ToNdc(screenSize, screenPoint);
    const float aspect = Aspect(screenSize);
    if (lens.orthographic) {
        const glm::vec3 local{ndc.x * lens.orthographicSize * aspect, ndc.y * lens.orthographicSize,
                              lens.nearClipPlane};
        return Ray{Vector3(pose.position + pose.rotation * local),
                   Vector3(glm::normalize(pose.rotation * glm::vec3{0.0f, 0.0f, 1.0f}))};
    }
    // Half the view height at distance 1; a field of view of 90 degrees gives 1. Scaling the point
    // at depth 1 by the near distance then puts the origin on the near plane.
    const float t = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    const glm::vec3 local{ndc.x * t * aspect, ndc.y * t, 1.0f};
    return Ray{Vector3(pose.position + pose.rotation * (local * lens.nearClipPlane)),
               Vector3(glm::normalize(pose.rotation * local))};
}

glm::vec3 WorldToScreenPoint(const Pose& pose, const Lens& lens, const glm::vec2& screenSize,
                             const glm::vec3& world) {
    const glm::vec4 view = ViewMatrix(pose) * glm::vec4{world, 1.0f};
    const glm::vec4 clip = ProjectionMatrix(lens, Aspect(screenSize)) * view;
    float w = clip.w;
    // In perspective w is the depth along the view axis, so a point level with the camera would
    // divide by zero. Keeping the sign keeps the side it lies on.
    if (std::abs(w) < 1e-7f) {
        w = std::copysign(1e-7f, w);
    }
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * screenSize;
    return {pixel.x, pixel.y, view.z};
}

}  // namespace engine::projection
