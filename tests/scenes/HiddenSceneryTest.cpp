/*
 * Loads world scenes at chosen levels and checks that the trees and rocks under TrackNature start
 * out wholly beneath the ground. The level is chosen through the static VolatileGameValues before
 * the scene loads, and a few frames then let the level set itself up. Each item's highest mesh
 * vertex in world space is compared with the height of GroundTouchable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The scene name is what gets loaded; world and level go into VolatileGameValues and have to agree
// with it.
struct SceneCase {
    const char* scene;
    int world;
    int level;
};

// Levels whose trees and rocks stand on the board and off it, on the sand.
constexpr SceneCase CASES[] = {
    {"SeasidePark", 1, 1},
    {"SeasidePark", 1, 12},
    {"PiratesBay", 2, 1},
    {"PiratesBay", 2, 7},
};

// Measures transformed vertices instead of the item's origin, so a tall or tilted item counts by
// its real top. Inactive meshes and shadows are left out, and an item with nothing to measure
// gives -1000.
float HighestPoint(engine::GameObject* item) {
    float top = -1000.0f;
    for (auto* renderer : item->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (renderer->gameObject()->name().find("Shadow") != std::string::npos) {
            continue;
        }
        for (const glm::vec3& v : renderer->mesh()->data().vertices) {
            top = std::max(top, renderer->transform()->TransformPoint(engine::Vector3(v)).y);
        }
    }
    return top;
}

TEST(HiddenSceneryTest, TreesAndRocksWaitWhollyBelowTheGroundAroundTheBoard) {
    for (const SceneCase& c : CASES) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        loopvard::test::TempDir dir;
        engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
        // These are statics that outlive each case's engine, so every case writes all three before
        // loading.
        VolatileGameValues::currentWorldNumber = c.world;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = c.level;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(c.scene));
        for (int i = 0; i < 3; ++i) {
            engine.RunFrame(FRAME);
        }
        engine::GameObject* scene = FindRootObject("Scene");
        ASSERT_NE(scene, nullptr);
        engine::Transform* ground = scene->transform()->Find("GroundTouchable");
        engine::Transform* nature = scene->transform()->Find("TrackNature");
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(nature, nullptr);
        // The sand beside the tiles is the lowest ground a player sees.
        const float sand = ground->position().y;
        int checked = 0;
        for (engine::Transform* item : nature->children()) {
            const std::string& name = item->gameObject()->name();
            if (name.find("Tree") == std::string::npos && name.find("Rock") == std::string::npos) {
                continue;
            }
            EXPECT_LT(HighestPoint(item->gameObject()), sand) << name;
            ++checked;
        }
        // Without this, a level where no name matched would pass with nothing compared.
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
}  // namespace loopvard
