/*
 * Checks that a camera's world-to-screen and screen-to-ray conversions agree with each other and
 * with numbers worked out by hand. The screen is set to 1080 by 1920 in each fixture, which puts
 * the centre at 540, 960; screen y grows upwards and z is the depth along the view. The round-trip
 * suite runs both directions over several camera poses, while the lens tests pin down size, field
 * of view, facing and resizing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// Each projection appears once in a general pose and once unrotated at the origin, which helps to
// tell an error in the pose from one in the projection.
const CameraCase kCameras[] = {
    {"ortho_level_rig", true, {9.8f, 24, -9.8f}, {62, -45, 0}},
    {"ortho_axis", true, {0, 0, 0}, {0, 0, 0}},
    {"perspective_chase", false, {1, 2, -3}, {15, 200, 5}},
    {"perspective_axis", false, {0, 0, 0}, {0, 0, 0}},
};

// Two opposite corners, the centre, points close to the edges, and one between whole pixels.
const Vector2 kScreenPoints[] = {{0, 0},     {1080, 1920}, {540, 960},
                                 {13, 1777}, {1079, 2},    {300.5f, 1200.25f}};

class CameraRoundTrip : public testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(GetParam().position);
        object->transform()->SetEulerAngles(GetParam().euler);
        camera = object->AddComponent<Camera>();
        camera->SetOrthographic(GetParam().orthographic);
        camera->SetOrthographicSize(10.24f);
    }

    // A member, so it exists before SetUp creates objects and is new for each test.
    Engine engine;
    Camera* camera = nullptr;
};

TEST_P(CameraRoundTrip, ScreenToRayToScreen) {
    for (const Vector2& p : kScreenPoints) {
        const Ray ray = camera->ScreenPointToRay(Vector3(p.x, p.y, 0));
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // Lower than the depth expected at the ray's start, so the first comparison passes and
        // later ones demand growing depth.
        float lastDepth = -1.0f;
        // Points anywhere along one ray must fall on the same pixel, from its very start to far
        // away.
        for (float distance : {0.0f, 1.0f, 10.0f, 80.0f}) {
            const Vector3 s = camera->WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(s.x, p.x, 0.05f) << "distance " << distance;
            EXPECT_NEAR(s.y, p.y, 0.05f) << "distance " << distance;
            EXPECT_GT(s.z, lastDepth);
            lastDepth = s.z;
        }
        // The ray starts on the near plane.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane(), 1e-3f);
    }
}

// The offsets are in the camera's own axes, so offset.z is the expected depth whatever the pose.
TEST_P(CameraRoundTrip, WorldToScreenToRay) {
    const Vector3 forward = camera->transform()->forward();
    const Vector3 right = camera->transform()->right();
    const Vector3 up = camera->transform()->up();
    const Vector3 eye = camera->transform()->position();
    for (const Vector3& offset :
         {Vector3(0, 0, 5), Vector3(1, -2, 12), Vector3(-3, 4, 30), Vector3(0.5f, 0.5f, 1)}) {
        const Vector3 world = eye + right * offset.x + up * offset.y + forward * offset.z;
        const Vector3 s = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(s.z, offset.z, 1e-3f);
        // Here s still carries its depth in z, while the other test passes 0. The ray must go
        // through the point in either case.
        const Ray ray = camera->ScreenPointToRay(s);
        // The point lies on the ray.
        const Vector3 along = world - ray.origin;
        // Taking away the part along the ray leaves the perpendicular part, whose length is the
        // distance from the ray. This needs a direction of length 1.
        const Vector3 off = along - ray.direction * Vector3::Dot(along, ray.direction);
        EXPECT_LT(off.magnitude(), 1e-3f) << offset.x << " " << offset.y << " " << offset.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip, testing::ValuesIn(kCameras),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraLens : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraLens, OrthographicSizeIsHalfTheViewHeight) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    // The width follows from the aspect: 5 * 1080 / 1920 = 2.8125 units from the centre to the
    // side.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    const Vector3 top = camera->WorldToScreenPoint({0, 5, 10});
    EXPECT_NEAR(top.x, 540.0f, 1e-2f);
    EXPECT_NEAR(top.y, 1920.0f, 1e-2f);
    // Depth 40 here against 10 above: without perspective the distance must not matter.
    EXPECT_NEAR(camera->WorldToScreenPoint({halfWidth, -5, 40}).x, 1080.0f, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({halfWidth, -5, 40}).y, 0.0f, 1e-2f);
    // Every ray runs along the view axis.
    for (const Vector2& p : kScreenPoints) {
        EXPECT_EQ(camera->ScreenPointToRay(Vector3(p.x, p.y, 0)).direction, Vector3::forward());
    }
    // Doubling the size halves what a world distance covers on screen.
    camera->SetOrthographicSize(10.0f);
    // Five units are now half of the half height, so the point lies 480 pixels above the centre
    // instead of 960.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 10}).y, 960.0f + 480.0f, 1e-2f);
}

TEST_F(CameraLens, PerspectiveFieldOfViewIsVertical) {
    camera->SetFieldOfView(60.0f);
    // Half of the 60 degrees, in radians. The tangent is about 0.577, so at depth 10 the view's
    // top edge is 5.77 units up.
    const float t = std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, t * 10, 10}).y, 1920.0f, 0.05f);
    // At depth 20 the half height is about 11.55, and the aspect of 9 to 16 makes the half width
    // about 6.5.
    EXPECT_NEAR(camera->WorldToScreenPoint({t * 20 * 1080.0f / 1920.0f, 0, 20}).x, 1080.0f, 0.05f);
    // Farther points close in on the centre.
    EXPECT_LT(camera->WorldToScreenPoint({1, 1, 40}).y, camera->WorldToScreenPoint({1, 1, 20}).y);
}

TEST_F(CameraLens, LooksAlongItsLocalForward) {
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).z, 10.0f, 1e-4f);
    // Depth keeps its sign, so a point behind the camera can be told from one in front.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, -10}).z, -10.0f, 1e-4f);
    camera->transform()->SetEulerAngles({0, 90, 0});  // yaw 90 looks along +x
    const Vector3 s = camera->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(s.x, 540.0f, 1e-2f);
    EXPECT_NEAR(s.y, 960.0f, 1e-2f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    // Right of the view is world -z now.
    EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 540.0f);
}

TEST_F(CameraLens, PixelSizeFollowsTheScreen) {
    // Resized after the camera was made: its pixel size, aspect and projection must follow, not
    // keep the values from SetUp.
    Screen::SetSize(720, 1280);
    EXPECT_EQ(camera->pixelWidth(), 720);
    EXPECT_EQ(camera->pixelHeight(), 1280);
    EXPECT_FLOAT_EQ(camera->aspect(), 720.0f / 1280.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 360.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
