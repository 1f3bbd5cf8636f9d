#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "level/SceneLookup.h"
#include "level/TrackNatureMovement.h"
#include "scenes/SceneParts.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A tree of two meshes: a box of half-size (1, 2, 0.5) stretched to a half
// height of 3, and a flat one whose scaled half-length is 0.5.
void LayTree() {
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    engine::GameObject* tree = engine::GameObject::Create("Tree01", scene->transform());
    tree->transform()->SetPosition({2, 0, -1});
    tree->AddComponent<TrackNatureMovement>();
    engine::GameObject* model = scenes::AddMesh("Model", tree->transform(),
                                                engine::primitives::Box({2, 4, 1}), {}, {0, 2, 0});
    model->transform()->SetLocalScale({1, 1.5f, 1});
    engine::GameObject* branch =
        scenes::AddMesh("Branch", model->transform(), engine::primitives::Box({5, 0.1f, 0.1f}), {});
    branch->transform()->SetLocalScale({0.2f, 1, 1});
}

// A tree or rock hides below the ground by its largest scaled half-size.
TEST(TrackNatureMovementTest, ATreeSinksByItsLargestScaledExtent) {
    engine::Engine engine;
    engine.scenes().RegisterScene("Nature", LayTree);
    ASSERT_TRUE(engine.scenes().LoadScene("Nature"));
    engine.RunFrame(FRAME);
    engine::Transform* tree = FindRootObject("Scene")->transform()->Find("Tree01");
    ASSERT_NE(tree, nullptr);
    auto* nature = tree->gameObject()->GetComponent<TrackNatureMovement>();
    EXPECT_FLOAT_EQ(nature->GetObjectHeight(), 3.0f);
    EXPECT_FLOAT_EQ(tree->position().y, -3.0f);
    EXPECT_FLOAT_EQ(nature->targetHeight, 0.0f);
    EXPECT_FLOAT_EQ(tree->position().x, 2.0f);
}

// A tunnel with a shown model and one that stays switched off.
void LayTunnel() {
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    engine::GameObject* tunnel = engine::GameObject::Create("TunnelStraight", scene->transform());
    tunnel->AddComponent<TrackNatureMovement>();
    scenes::AddMesh("Arch", tunnel->transform(), engine::primitives::Box({2, 1, 2}), {});
    engine::GameObject* off =
        scenes::AddMesh("Spare", tunnel->transform(), engine::primitives::Box({1, 1, 1}), {});
    off->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
}

// A tunnel waits at the drop height out of sight, however wide the view, and
// shows again as it falls.
TEST(TrackNatureMovementTest, AWaitingTunnelIsHiddenUntilItDrops) {
    engine::Engine engine;
    engine.scenes().RegisterScene("Nature", LayTunnel);
    ASSERT_TRUE(engine.scenes().LoadScene("Nature"));
    engine.RunFrame(FRAME);
    engine::Transform* tunnel = FindRootObject("Scene")->transform()->Find("TunnelStraight");
    ASSERT_NE(tunnel, nullptr);
    auto* arch = tunnel->Find("Arch")->gameObject()->GetComponent<engine::MeshRenderer>();
    auto* spare = tunnel->Find("Spare")->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(tunnel->position().y, TrackNatureMovement::DROP_HEIGHT);
    EXPECT_FALSE(arch->enabled());

    tunnel->gameObject()->GetComponent<TrackNatureMovement>()->AnimateNatureNow();
    EXPECT_TRUE(arch->enabled());
    EXPECT_FALSE(spare->enabled());
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrame(FRAME);
    }
    EXPECT_FLOAT_EQ(tunnel->position().y, 0.0f);
}

}  // namespace
}  // namespace loopvard
