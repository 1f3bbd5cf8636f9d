/*
 * Checks that each turn tunnel lies over the bend it is meant for, by comparing the mean plan
 * position of its vertices with that of a flat turn piece set to the matching yaw. Both are built
 * from the session's recipes after the PiratesBay scene has loaded. The tunnel is never turned or
 * moved, so its own shape has to put it in the right corner.
 */
#include <gtest/gtest.h>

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

// Mean position, across the board, of every mesh vertex of an item.
glm::vec2 PlanCentre(engine::GameObject* item) {
    glm::vec2 sum{0.0f};
    int count = 0;
    for (auto* renderer : item->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        for (const glm::vec3& v : renderer->mesh()->data().vertices) {
            const engine::Vector3 p = renderer->transform()->TransformPoint(engine::Vector3(v));
            sum += glm::vec2(p.x, p.z);
            ++count;
        }
    }
    // An item without shown vertices gives (0, 0) instead of a division by zero.
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

// Pairs a tunnel kind with the yaw, in degrees, of the flat turn it should cover.
struct TunnelCase {
    const char* kind;
    float turnYaw;
};

// Tunnels stand in the level data without a turn of their own: the kind
// alone says which turn of the bend it covers.
constexpr TunnelCase CASES[] = {
    {"TurnTunnel01", 0.0f},
    {"TurnTunnel03", 90.0f},
    {"TurnTunnel04", 180.0f},
    {"TurnTunnel02", 270.0f},
};

TEST(TurnTunnelTemplatesTest, EachKindCoversTheBendOfItsTurn) {
    loopvard::test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
    VolatileGameValues::currentWorldNumber = 2;
    VolatileGameValues::difficultyLevel = 1;
    VolatileGameValues::currentLevelNumber = 1;
    scenes::RegisterWorldScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene("PiratesBay"));
    engine.RunFrame(1.0f / 60.0f);
    GameManager* session = FindRootObject("RuntimeScripts")->GetComponentInChildren<GameManager>();
    ASSERT_NE(session, nullptr);
    // The order must follow CASES, 01, 03, 04, 02, because the loop pairs both arrays by index;
    // the kind name in a case only labels failures.
    const engine::Recipe tunnels[] = {session->turnTunnel01, session->turnTunnel03,
                                      session->turnTunnel04, session->turnTunnel02};
    for (std::size_t i = 0; i < std::size(CASES); ++i) {
        SCOPED_TRACE(CASES[i].kind);
        engine::GameObject* turn = session->flatTurnTrack();
        // The turn is applied before its centre is measured, and the bend lies off the piece's
        // pivot if the four yaws are to give different centres.
        turn->transform()->SetEulerAngles({0, CASES[i].turnYaw, 0});
        engine::GameObject* tunnel = tunnels[i]();
        const glm::vec2 bend = PlanCentre(turn);
        const glm::vec2 arch = PlanCentre(tunnel);
        // Vertex means depend on how finely each mesh is divided, so a difference below about 0.25
        // is accepted. The y of these plan vectors is world z.
        EXPECT_NEAR(arch.x, bend.x, 0.25f);
        EXPECT_NEAR(arch.y, bend.y, 0.25f);
    }
}

}  // namespace
}  // namespace loopvard
