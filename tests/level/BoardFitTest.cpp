/*
 * Loads whole world scenes at several screen sizes and measures, in pixels, how far the board
 * reaches across the screen. Reach projects the corners of the meshes under one part of the scene,
 * and the tests compare the result with the screen edges and the camera's orthographic size with
 * the rig's default. The board must fit at four quarter turns, must not be shrunk much more than
 * needed, and must be fitted again when the screen changes shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "level/CameraManager.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// The screen's x range that the corners of every piece and tile drawn
// under `part` of "Scene" cover, at the camera's present pose.
void Reach(const char* part, const engine::Camera& camera, float& left, float& right) {
    // `left` and `right` are only ever widened, never reset. The caller seeds them with a huge and
    // a hugely negative value, and can then call this for several parts to get their joint range.
    engine::Transform* root = FindChildNamed(FindRootObject("Scene")->transform(), part);
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->mesh()) {
            continue;
        }
        const engine::Bounds b = renderer->mesh()->bounds();
        // The eight corners are transformed one by one because the bounds are in the mesh's own
        // space. Once the piece and the rig are turned, any corner may be the outermost on screen.
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                for (float sz : {-1.0f, 1.0f}) {
                    const engine::Vector3 local =
                        b.center +
                        engine::Vector3(sx * b.extents.x, sy * b.extents.y, sz * b.extents.z);
                    const float x =
                        camera.WorldToScreenPoint(renderer->transform()->TransformPoint(local)).x;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
    }
}

struct FitCase {
    const char* scene;
    int world;
    int width;
    int height;
};

TEST(BoardFit, EveryPieceAndTileFitsTheWidthAtEveryQuarterTurn) {
    const FitCase cases[] = {
        {"SeasidePark", 1, 540, 960},   {"SeasidePark", 1, 720, 1280},
        {"SeasidePark", 1, 1080, 1920}, {"SeasidePark", 1, 1280, 720},
        {"SeasidePark", 1, 1000, 1000}, {"PiratesBay", 2, 540, 960},
        {"PiratesBay", 2, 720, 1280},   {"PiratesBay", 2, 1080, 1920},
        {"PiratesBay", 2, 1280, 720},   {"PiratesBay", 2, 1000, 1000},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        // Each case gets a new engine and save folder, so nothing carries over. The folder is
        // declared first and therefore outlives the engine that uses it.
        test::TempDir dir;
        engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
        engine::Screen::SetSize(c.width, c.height);
        // These values are static and outlast an engine, so each case sets them again, before the
        // scene loads and its start-up code can run.
        VolatileGameValues::currentWorldNumber = c.world;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(c.scene));
        for (int i = 0; i < 5; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
        auto* rig = FindInRoot<CameraManager>("CameraManager");
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(camera, nullptr);
        // With no pieces laid, the fit would be judged on the ground tiles alone.
        ASSERT_GT(FindChildNamed(FindRootObject("Scene")->transform(), "Track")->childCount(), 0);
        EXPECT_GE(camera->orthographicSize(), rig->defaultCameraSize);
        float narrowest = static_cast<float>(c.width);
        for (int quarter = 0; quarter < 4; ++quarter) {
            // No frame runs between the turns, so one orthographic size has to serve all four.
            rig->transform()->SetRotation(engine::Quaternion::Euler(0, 90.0f * quarter, 0));
            float left = 1e9f;
            float right = -1e9f;
            Reach("Track", *camera, left, right);
            Reach("Ground", *camera, left, right);
            // Keeps the smaller side margin over all turns; it goes negative when the board leaves
            // the screen.
            narrowest = std::min({narrowest, left, c.width - right});
        }
        // A small margin at the closer side, and the board is not shrunk
        // far past what fitting needs.
        EXPECT_GE(narrowest, 0.02f * c.width);
        // The upper limit holds only where the camera had to grow. At the default size a wide
        // screen may leave a much larger margin. On a screen 540 wide the two limits are 10.8 and
        // 43.2 pixels.
        if (camera->orthographicSize() > rig->defaultCameraSize) {
            EXPECT_LE(narrowest, 0.08f * c.width);
        }
    }
}

TEST(BoardFit, AWideScreenKeepsTheDefaultSize) {
    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    engine::Screen::SetSize(1280, 720);
    VolatileGameValues::currentWorldNumber = 2;
    VolatileGameValues::difficultyLevel = 1;
    VolatileGameValues::currentLevelNumber = 1;
    scenes::RegisterWorldScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene("PiratesBay"));
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame(1.0f / 60.0f);
    }
    auto* rig = FindInRoot<CameraManager>("CameraManager");
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), rig->defaultCameraSize);
    // A window turned to portrait refits while the level is played.
    engine::Screen::SetSize(720, 1280);
    // Width over height drops from 1.78 to 0.56, and a single frame must be enough for the camera
    // to grow.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_GT(engine::Camera::main()->orthographicSize(), rig->defaultCameraSize);
}

}  // namespace
}  // namespace loopvard
