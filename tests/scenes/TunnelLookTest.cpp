/*
 * Places each tunnel kind on the board in both worlds and checks its height above the tiles and
 * the facing of its lowest and highest faces. The highest tile top is measured first, since it is
 * both where tunnels are placed and what their feet are compared with. Each tunnel is then turned
 * into world-space triangles, whose corners give the feet and roof heights and whose winding gives
 * the facing. All recipes come from the session in the loaded scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/TrackNatureMovement.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct Triangle {
    glm::vec3 a, b, c;
    // The length is left unnormalised because only the sign of y is used. Corners (0,0,0),
    // (0,0,1), (1,0,0) give (0,1,0), a face looking up; swapping the last two turns it down.
    glm::vec3 Normal() const { return glm::cross(b - a, c - a); }
    float Height() const { return (a.y + b.y + c.y) / 3.0f; }
};

// Corners keep the order they have in the mesh, since the normal depends on it. Inactive renderers
// are skipped, so only what is shown gets measured.
std::vector<Triangle> WorldTriangles(engine::GameObject* item) {
    std::vector<Triangle> out;
    for (auto* renderer : item->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        const engine::MeshData& mesh = renderer->mesh()->data();
        const auto at = [&](std::uint32_t i) {
            return renderer->transform()->TransformPoint(engine::Vector3(mesh.vertices[i])).glm();
        };
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            out.push_back(
                {at(mesh.triangles[t]), at(mesh.triangles[t + 1]), at(mesh.triangles[t + 2])});
        }
    }
    return out;
}

// Tiles are the direct children of the ground object. Without any, the result stays at -1000 and
// the upper limit on the feet could not be met.
float HighestTileTop(engine::Transform* ground) {
    float top = -1000.0f;
    for (engine::Transform* tile : ground->children()) {
        for (const Triangle& t : WorldTriangles(tile->gameObject())) {
            top = std::max({top, t.a.y, t.b.y, t.c.y});
        }
    }
    return top;
}

struct WorldCase {
    const char* scene;
    int world;
};

// Every tunnel kind where the level puts it, on a tile: its feet stand just
// over the tile's top, never in its plane (where the two flicker), and its
// faces look out of its walls, so the feet face down and the roof up.
TEST(TunnelLookTest, TunnelFeetStandJustOverTheTilesAndItsFacesLookOut) {
    for (const WorldCase c : {WorldCase{"SeasidePark", 1}, WorldCase{"PiratesBay", 2}}) {
        SCOPED_TRACE(c.scene);
        // Each world gets its own directory and engine. The engine is declared second so that it
        // is destroyed first, while its data path still exists.
        loopvard::test::TempDir dir;
        engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
        VolatileGameValues::currentWorldNumber = c.world;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(c.scene));
        engine.RunFrame(FRAME);
        GameManager* session = FindInRoot<GameManager>("RuntimeScripts");
        ASSERT_NE(session, nullptr);
        engine::Transform* ground = FindRootObject("Scene")->transform()->Find("Ground");
        ASSERT_NE(ground, nullptr);
        const float tileTop = HighestTileTop(ground);

        // These are pointers into the session, so they hold only as long as the loaded scene keeps
        // it alive; the table must not outlast this pass of the loop.
        const std::pair<const char*, const engine::Recipe*> kinds[] = {
            {"TunnelVerticalContainer", &session->straightVerticalTunnel},
            {"TunnelStraightHorizontal", &session->tunnelStraightHorizontal},
            {"ShortVerticalTunnel", &session->shortVerticalTunnel},
            {"ShortHorizontalTunnel", &session->shorHorizontalTunnel},
            {"TurnTunnel01", &session->turnTunnel01},
            {"TurnTunnel02", &session->turnTunnel02},
            {"TurnTunnel03", &session->turnTunnel03},
            {"TurnTunnel04", &session->turnTunnel04},
        };
        for (const auto& [name, recipe] : kinds) {
            SCOPED_TRACE(name);
            // Levels place scenery at the tiles' top.
            engine::GameObject* tunnel =
                engine::Instantiate(*recipe, {1, tileTop, 0}, engine::Quaternion::identity());
            // The flag is set between creation and the tunnel's first frame, because the heights
            // are read after that single frame and must be those of a tunnel at rest.
            tunnel->GetComponent<TrackNatureMovement>()->noAnimationOnLoad = true;
            engine.RunFrame(FRAME);
            const std::vector<Triangle> triangles = WorldTriangles(tunnel);
            ASSERT_FALSE(triangles.empty());
            float feet = 1000.0f;
            float roof = -1000.0f;
            for (const Triangle& t : triangles) {
                feet = std::min({feet, t.a.y, t.b.y, t.c.y});
                roof = std::max({roof, t.a.y, t.b.y, t.c.y});
            }
            // The feet may stand more than 0.004 and less than 0.05 above the tiles. With tile
            // tops at 0.1, that means between 0.104 and 0.15.
            EXPECT_GT(feet, tileTop + 0.004f);
            EXPECT_LT(feet, tileTop + 0.05f) << "stands on the tile";
            int feetDown = 0;
            int feetUp = 0;
            int roofUp = 0;
            int roofDown = 0;
            for (const Triangle& t : triangles) {
                // The mean height picks out level faces: no corner lies below feet, so a mean
                // within 0.001 of it keeps each corner within 0.003. A wall triangle with two
                // corners at the feet and one 0.9 higher has its mean 0.3 above them and is left
                // out. A normal with y of exactly zero counts as facing the wrong way.
                if (t.Height() < feet + 1e-3f) {
                    (t.Normal().y < 0.0f ? feetDown : feetUp)++;
                } else if (t.Height() > roof - 1e-3f) {
                    (t.Normal().y > 0.0f ? roofUp : roofDown)++;
                }
            }
            // At least one face must be found at each end, or the zero counts below would pass
            // with nothing examined.
            EXPECT_GT(feetDown, 0);
            EXPECT_EQ(feetUp, 0) << "feet face down";
            EXPECT_GT(roofUp, 0);
            EXPECT_EQ(roofDown, 0) << "the roof faces up";
            // The next kind is placed at the same spot, so this one is removed first.
            engine::Destroy(tunnel);
        }
    }
}

}  // namespace
}  // namespace loopvard
