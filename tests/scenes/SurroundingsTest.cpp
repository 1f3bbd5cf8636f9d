/*
 * Checks the scenery around the board in each world: its parts, its lack of colliders, its height
 * between tiles and ground, and whether the beach is wide enough. Set-up loads the world named by
 * the test parameter and finds the surroundings object, which the tests then measure through its
 * mesh vertices. The beach test gathers plan points from the tiles and from the level catalogue
 * and asks of each whether it falls on the flat sand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/GameLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "level/SceneLookup.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// The two fields must describe the same world: the scene is what gets loaded, while the number
// selects the level records whose scenery is checked against it.
struct WorldCase {
    const char* scene;
    int world;
};

constexpr WorldCase WORLDS[] = {{"SeasidePark", 1}, {"PiratesBay", 2}};

class SurroundingsTest : public ::testing::TestWithParam<WorldCase> {
protected:
    void SetUp() override {
        VolatileGameValues::currentWorldNumber = GetParam().world;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(GetParam().scene));
        engine.RunFrame(1.0f / 60.0f);
        surroundings = FindRootObject("Surroundings");
        ASSERT_NE(surroundings, nullptr);
    }

    // Inactive renderers are included, so a part that is switched off still counts towards the
    // measured heights.
    std::vector<glm::vec3> WorldVertices(engine::GameObject* object) {
        std::vector<glm::vec3> out;
        for (auto* renderer : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            for (const glm::vec3& v : renderer->mesh()->data().vertices) {
                out.push_back(renderer->transform()->TransformPoint(engine::Vector3(v)).glm());
            }
        }
        return out;
    }

    // Whether a point of the board's plan lies on the beach's flat top.
    bool OnBeachTop(glm::vec2 p) {
        // The point's y holds a world z. Mesh vertices are compared with it untransformed, which
        // relies on the beach object standing at the origin without turn or scale.
        engine::Transform* beach = surroundings->transform()->Find("Beach");
        const engine::MeshData& mesh =
            beach->gameObject()->GetComponent<engine::MeshRenderer>()->mesh()->data();
        float top = -1000.0f;
        for (const glm::vec3& v : mesh.vertices) {
            top = std::max(top, v.y);
        }
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
            const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
            const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
            // A triangle belongs to the flat top only if all three corners lie within 0.0001 of
            // the highest vertex; one lower corner makes it part of the slope.
            if (std::min({a.y, b.y, c.y}) < top - 1e-4f) {
                continue;  // the dip into the water
            }
            // The sign tells on which side of the edge from u to w the point lies. With u at (0,
            // 0) and w at (2, 0) in plan, the point (1, 1) gives 2 and (1, -1) gives -2.
            const auto side = [&](glm::vec3 u, glm::vec3 w) {
                return (w.x - u.x) * (p.y - u.z) - (w.z - u.z) * (p.x - u.x);
            };
            const float s1 = side(a, b);
            const float s2 = side(b, c);
            const float s3 = side(c, a);
            // Inside a triangle the three signs agree, all positive or all negative depending on
            // its winding, so both are accepted. Zero means the point is on an edge and counts as
            // inside, which leaves no gap between neighbouring triangles.
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
                return true;
            }
        }
        return false;
    }

    loopvard::test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
    engine::GameObject* surroundings = nullptr;
};

// Nothing there can take a tap meant for the board or a car's contact.
TEST_P(SurroundingsTest, HasBeachFoamShallowsAndSeaAndNoCollider) {
    for (const char* part : {"Beach", "Foam", "Shallows", "Sea"}) {
        EXPECT_NE(surroundings->transform()->Find(part), nullptr) << part;
    }
    // Colliders on inactive objects are counted as well.
    EXPECT_TRUE(surroundings->GetComponentsInChildren<engine::Collider>(true).empty());
}

// Below the tiles' top, so it hides nothing on the board, and above the
// ground the hidden scenery waits under.
TEST_P(SurroundingsTest, LiesBetweenTheTilesTopAndTheHiddenScenery) {
    engine::Transform* scene = FindRootObject("Scene")->transform();
    const float groundY = scene->Find("GroundTouchable")->position().y;
    float tileTop = -1000.0f;
    for (const glm::vec3& v : WorldVertices(scene->Find("Ground")->gameObject())) {
        tileTop = std::max(tileTop, v.y);
    }
    float top = -1000.0f;
    float seaLevel = 1000.0f;
    for (const glm::vec3& v : WorldVertices(surroundings)) {
        top = std::max(top, v.y);
    }
    // The lowest vertex of the sea is taken, so the whole sheet has to clear the ground, not just
    // its highest part.
    for (const glm::vec3& v : WorldVertices(surroundings->transform()->Find("Sea")->gameObject())) {
        seaLevel = std::min(seaLevel, v.y);
    }
    // The margin demands a drop of more than 0.01 below the highest tile vertex, so surfaces at
    // equal height fail.
    EXPECT_LT(top, tileTop - 0.01f);
    EXPECT_GT(seaLevel, groundY);
}

// The sand reaches a good step past every tile and every tree, rock and
// tunnel any level of the world places, so none stands in the water.
TEST_P(SurroundingsTest, TheBeachHoldsTheBoardAndAllTheWorldsScenery) {
    std::vector<glm::vec2> points;
    for (engine::Transform* tile :
         FindRootObject("Scene")->transform()->Find("Ground")->children()) {
        const engine::Vector3 p = tile->position();
        // Four corners are taken 2 units out from the tile's position on both axes: a tile at (4,
        // 0) adds (2, -2), (2, 2), (6, -2) and (6, 2).
        for (float dx : {-1.0f, 1.0f}) {
            for (float dz : {-1.0f, 1.0f}) {
                points.push_back({p.x + dx * 2.0f, p.z + dz * 2.0f});
            }
        }
    }
    int levels = 0;
    for (int difficulty : {1, 2, 3}) {
        // Levels count up from 1 with no fixed end; the first record without track coordinates
        // marks the end of that difficulty.
        for (int level = 1;; ++level) {
            const GameLevelData record =
                GameLevels::GetLevelData(GetParam().world, difficulty, level);
            if (record.trackCoordinates.empty()) {
                break;
            }
            ++levels;
            for (const engine::Vector3& at : record.natureCoordinates) {
                // Each item is tested at its own spot and one unit away in four directions, so it
                // needs sand around it as well as under it.
                for (const glm::vec2 step : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(-1, 0),
                                             glm::vec2(0, 1), glm::vec2(0, -1)}) {
                    points.push_back(glm::vec2(at.x, at.z) + step);
                }
            }
        }
    }
    // Without this, a catalogue lookup that finds no level would leave only the tiles to check and
    // the test could still pass.
    EXPECT_GT(levels, 0);
    int inWater = 0;
    for (const glm::vec2 p : points) {
        inWater += OnBeachTop(p) ? 0 : 1;
    }
    EXPECT_EQ(inWater, 0) << "of " << points.size();
}

// The scene name becomes the end of the test name, so it must be unique and made of characters
// gtest allows there, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Worlds, SurroundingsTest, ::testing::ValuesIn(WORLDS),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace loopvard
