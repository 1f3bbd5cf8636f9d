/*
 * Drives whole engines on the null backend and checks that rendering can be left out without
 * losing the camera. The first test uses a backend that skips frames; the others follow
 * Camera::main() as cameras change and engines nest. Objects are created without naming an engine,
 * so an Engine has to be alive before the first camera is added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"

namespace engine {
namespace {

Camera* AddCamera(const char* name, bool isMain) {
    auto* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->SetMainCamera(isMain);
    return camera;
}

TEST(HeadlessRender, ABackendThatTakesNoFramesGetsNoneButCameraMathsStillWork) {
    Engine engine;
    auto backend = std::make_unique<NullRenderBackend>(NullRenderBackend::Frames::Skip);
    // Taken before the move empties the unique_ptr. The backend then lives with the render system,
    // so this pointer must not outlive the engine.
    NullRenderBackend* null = backend.get();
    RenderSystem& render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    EXPECT_FALSE(render.buildsFrames());
    Screen::SetSize(540, 960);
    Camera* camera = AddCamera("Camera", true);
    camera->transform()->SetPosition({0, 0, -10});
    GameObject::Create("Box")->AddComponent<MeshRenderer>(Mesh::Create(primitives::Box({1, 1, 1})));

    // Asked for before the frames run, so the failing TakeCapture below shows that running frames
    // does not fulfil the request either.
    render.CaptureNextFrame();
    for (int i = 0; i < 3; ++i) {
        engine.RunFrame(1.0f / 60);
    }
    EXPECT_EQ(null->framesDrawn(), 0u);
    EXPECT_TRUE(null->lastFrame().passes.empty());
    PixelImage image;
    EXPECT_FALSE(render.TakeCapture(image));
    // What tests read of a frame is still there on demand.
    ASSERT_EQ(render.BuildFrame().passes.size(), 1u);
    EXPECT_EQ(render.BuildFrame().passes[0].items.size(), 1u);
    EXPECT_EQ(Camera::main(), camera);
    // The camera sits 10 units behind the origin and looks along +z, so the origin lands
    // mid-screen: 540 / 2 = 270 and 960 / 2 = 480, with z as the distance 0 - (-10) = 10.
    const Vector3 centre = Camera::main()->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
}

TEST(HeadlessRender, TheMainCameraIsLookedUpAgainAfterEveryChangeOfCameras) {
    Engine engine;
    Camera* first = AddCamera("First", true);
    Camera* second = AddCamera("Second", true);
    struct Step {
        const char* what;
        void (*change)(Camera* first, Camera* second);
        bool firstIsMain;  // else the second, or none when both are out
        bool none;
    };
    // Each step starts from the state the one before left, so the order matters. For example,
    // deactivating the second's object gives no main camera only because the first's object is
    // still inactive.
    const Step steps[] = {
        {"both marked: the first found", [](Camera*, Camera*) {}, true, false},
        {"first disabled", [](Camera* a, Camera*) { a->SetEnabled(false); }, false, false},
        {"first enabled again", [](Camera* a, Camera*) { a->SetEnabled(true); }, true, false},
        {"first unmarked", [](Camera* a, Camera*) { a->SetMainCamera(false); }, false, false},
        {"first marked again", [](Camera* a, Camera*) { a->SetMainCamera(true); }, true, false},
        {"first's object inactive", [](Camera* a, Camera*) { a->gameObject()->SetActive(false); },
         false, false},
        {"second's object inactive too",
         [](Camera*, Camera* b) { b->gameObject()->SetActive(false); }, false, true},
        {"both active again",
         [](Camera* a, Camera* b) {
             a->gameObject()->SetActive(true);
             b->gameObject()->SetActive(true);
         },
         true, false},
    };
    for (const Step& s : steps) {
        s.change(first, second);
        // none is tested first, so firstIsMain has no meaning in a step that sets it.
        Camera* expected = s.none ? nullptr : (s.firstIsMain ? first : second);
        EXPECT_EQ(Camera::main(), expected) << s.what;
    }
    Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), first) << "until the end of the frame";
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Camera::main(), second);
    Camera* third = AddCamera("Third", true);
    EXPECT_EQ(Camera::main(), second) << "a later camera does not take over";
    Destroy(second->gameObject());
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Camera::main(), third);
}

TEST(HeadlessRender, EachEngineFindsItsOwnMainCamera) {
    auto outer = std::make_unique<Engine>();
    Camera* outerCamera = AddCamera("Outer", true);
    EXPECT_EQ(Camera::main(), outerCamera);
    {
        Engine inner;
        // The inner engine has no cameras yet, and the lookup must not fall back to the outer
        // engine's marked one.
        EXPECT_EQ(Camera::main(), nullptr);
        Camera* innerCamera = AddCamera("Inner", true);
        EXPECT_EQ(Camera::main(), innerCamera);
    }
    // The end of the block destroyed the inner engine, so the lookup must return to the outer one
    // and not keep a pointer to the dead inner camera.
    EXPECT_EQ(Camera::main(), outerCamera);
}

}  // namespace
}  // namespace engine
