/*
 * Checks what the render system gathers from the scene into a RenderFrame, and the mesh and
 * texture data behind it. The fixture runs an engine on a null backend that takes frames, and
 * tests either call BuildFrame() and inspect the result or run a frame and ask the backend what it
 * received. Passes come from live cameras, items from live renderers, lighting from the lights,
 * and overlay quads from registered sources. The closing tests use Mesh, MeshData and Texture
 * without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"

namespace engine {
namespace {

class RenderSystemTest : public testing::Test {
protected:
    // The backend's address is kept before ownership moves into the render system, which the
    // engine in turn owns. Both raw pointers are therefore good for as long as the engine member
    // is.
    RenderSystemTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        null = backend.get();
        render = &engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        box = Mesh::Create(primitives::Box({1, 1, 1}));
    }

    Camera* AddCamera(const char* name, float depth) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }

    // The boxes share one mesh and differ in colour and parent. Without a parent the object stands
    // at the root.
    MeshRenderer* AddBox(const char* name, Color color, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<MeshRenderer>(box, color);
    }

    // Declared first, so it is built before the mesh and destroyed after it.
    Engine engine;
    NullRenderBackend* null = nullptr;
    RenderSystem* render = nullptr;
    MeshPtr box;
};

TEST_F(RenderSystemTest, CamerasDrawInDepthOrder) {
    Camera* high = AddCamera("High", 5);
    Camera* low = AddCamera("Low", -1);
    Camera* mid = AddCamera("Mid", 0);
    // Created as 5, -1, 0 and expected as -1, 0, 5, so the order comes from depth and not from
    // creation.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, mid, high}));
    mid->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, high}));
    high->gameObject()->SetActive(false);
    engine.RunFrame(1.0f / 60);
    // Mid is disabled and High's object is inactive, which leaves one pass, for Low.
    EXPECT_EQ(null->lastFrame().passes.size(), 1u);
    EXPECT_EQ(null->framesDrawn(), 1u);
}

TEST_F(RenderSystemTest, MainCameraIsTheMarkedLiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    AddCamera("Other", 0);
    Camera* main = AddCamera("Main", 1);
    // A live camera without the mark is not used as a substitute.
    EXPECT_EQ(Camera::main(), nullptr);
    main->SetMainCamera(true);
    EXPECT_EQ(Camera::main(), main);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderSystemTest, OnlyLiveRenderersAreDrawnEachInItsOwnColour) {
    AddCamera("Camera", 0);
    GameObject* parent = GameObject::Create("Piece");
    parent->transform()->SetPosition({2, 0, 0});
    MeshRenderer* red = AddBox("Red", Color::red(), parent->transform());
    // Local to the parent at (2, 0, 0), so the world position is (2, 1, 0). It is read below from
    // the fourth column of the model matrix, where glm keeps the translation.
    red->transform()->SetLocalPosition({0, 1, 0});
    MeshRenderer* blue = AddBox("Blue", Color::blue());
    AddBox("Hidden", Color::green())->SetEnabled(false);
    // A renderer without a mesh is left out, as is the disabled one, so four renderers give two
    // items.
    GameObject::Create("NoMesh")->AddComponent<MeshRenderer>();
    blue->SetColor(Color(0, 0, 1, 0.5f));

    const RenderFrame frame = render->BuildFrame();
    ASSERT_EQ(frame.passes.size(), 1u);
    const auto& items = frame.passes[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(items[1].color, glm::vec4(0, 0, 1, 0.5f));
    // World matrices follow the parent chain.
    EXPECT_EQ(glm::vec3(items[0].model[3]), glm::vec3(2, 1, 0));

    // Deactivating the parent takes Red out with it, though Red itself was not touched. Blue has
    // no parent and stays.
    parent->SetActive(false);
    EXPECT_EQ(render->BuildFrame().passes[0].items.size(), 1u);
}

TEST_F(RenderSystemTest, RenderersHandTheirTextureToTheFrame) {
    AddCamera("Camera", 0);
    TexturePtr picture = Texture::Create(1, 1, {255, 255, 255, 255});
    AddBox("Plain", Color::red());
    AddBox("Pictured", Color::red())->SetTexture(picture);
    const RenderFrame frame = render->BuildFrame();
    const auto& items = frame.passes[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].texture, nullptr);
    EXPECT_EQ(items[1].texture, picture.get());
}

TEST_F(RenderSystemTest, LightsGiveDirectionColourAndAmbient) {
    // With no lights the frame falls back to an ambient of 0.4 and a black directional light.
    EXPECT_EQ(render->BuildFrame().lighting.ambient, glm::vec3(0.4f));
    EXPECT_EQ(render->BuildFrame().lighting.color, glm::vec3(0.0f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // pointing straight down
    // The intensity multiplies the colour: (1, 0.5, 0.5) * 2 = (2, 1, 1).
    sun->AddComponent<Light>(Light::Type::Directional, Color(1, 0.5f, 0.5f), 2.0f);
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient, Color(0.1f, 0.2f, 0.3f));
    // Ambient lights add up: red 0.1 + 0.1 = 0.2 and blue 0.3 + 0.1 = 0.4. They replace the
    // fallback, which would otherwise raise red to 0.6.
    GameObject::Create("Fill")->AddComponent<Light>(Light::Type::Ambient, Color(0.1f, 0.1f, 0.1f));

    const Lighting lighting = render->BuildFrame().lighting;
    EXPECT_NEAR(lighting.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(lighting.color, glm::vec3(2, 1, 1));
    EXPECT_NEAR(lighting.ambient.r, 0.2f, 1e-6f);
    EXPECT_NEAR(lighting.ambient.b, 0.4f, 1e-6f);
}

// Adds one full-screen quad with its tag as the colour, so a test can tell from the finished
// overlay which source drew at which place.
struct RecordingOverlay : OverlaySource {
    RecordingOverlay(int order, float tag) : order(order), tag(tag) {}
    int overlayOrder() const override { return order; }
    void BuildOverlay(std::vector<OverlayQuad>& quads, glm::ivec2 screen) override {
        OverlayQuad quad;
        quad.color = glm::vec4(tag);
        // The corners run from the origin around the screen, which puts the full screen size at
        // index 2, the one the test reads.
        quad.corners = {glm::vec2{0}, glm::vec2{0, screen.y}, glm::vec2(screen),
                        glm::vec2{screen.x, 0}};
        quads.push_back(quad);
    }
    int order;
    float tag;
};

TEST_F(RenderSystemTest, OverlaySourcesDrawInOrderAfterTheScene) {
    Screen::SetSize(540, 960);
    RecordingOverlay top(10, 0.3f);
    RecordingOverlay bottom(-1, 0.1f);
    RecordingOverlay middle(0, 0.2f);
    render->AddOverlaySource(&top);
    render->AddOverlaySource(&bottom);
    render->AddOverlaySource(&middle);
    render->AddOverlaySource(&middle);  // once only
    std::vector<float> tags;
    // Added as 10, -1, 0, so the tags come out sorted only if the system orders by overlayOrder().
    // The second add of middle must not produce a fourth quad.
    for (const OverlayQuad& q : render->BuildFrame().overlay) {
        tags.push_back(q.color.r);
    }
    EXPECT_EQ(tags, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(render->BuildFrame().overlay.back().corners[2], glm::vec2(540, 960));
    render->RemoveOverlaySource(&bottom);
    EXPECT_EQ(render->BuildFrame().overlay.size(), 2u);
}

TEST_F(RenderSystemTest, NullBackendHasNothingToCapture) {
    // This backend does draw frames, unlike one that skips them, yet it still has no pixels to
    // hand over.
    render->CaptureNextFrame();
    engine.RunFrame(1.0f / 60);
    PixelImage image;
    EXPECT_FALSE(render->TakeCapture(image));
    EXPECT_EQ(RenderSystem::Current(), render);
}

TEST(Mesh, BoundsAndRevisionFollowTheData) {
    MeshPtr mesh = Mesh::Create(primitives::Box({2, 4, 6}));
    EXPECT_EQ(mesh->bounds().size(), Vector3(2, 4, 6));
    const auto before = mesh->revision();
    MeshData moved = primitives::Sphere(1);
    // Lifts a sphere centred on the origin by 3, so the new bounds must be centred on (0, 3, 0).
    // Bounds left over from the box would still be at the origin.
    for (glm::vec3& v : moved.vertices) {
        v += glm::vec3(0, 3, 0);
    }
    mesh->SetData(moved);
    EXPECT_NE(mesh->revision(), before);
    EXPECT_EQ(mesh->bounds().center, Vector3(0, 3, 0));
    EXPECT_NE(Mesh::Create()->id(), mesh->id());
    EXPECT_EQ(Mesh::Create()->bounds().size(), Vector3::zero());
}

TEST(MeshData, AppendKeepsTextureCoordinatesBesideTheirVertices) {
    MeshData plain = primitives::Box({1, 1, 1});
    MeshData pictured;
    pictured.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    pictured.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    pictured.triangles = {0, 2, 1};
    pictured.uvs = {{0, 1}, {1, 1}, {0, 0}};

    MeshData both = plain;
    // The box has no texture coordinates, so Append must fill in (0, 0) for its vertices first.
    // Otherwise the coordinates of pictured would slide onto the box. Index plain.vertices.size()
    // + 1 is the second vertex of pictured, hence (1, 1).
    both.Append(pictured);
    ASSERT_EQ(both.uvs.size(), both.vertices.size());
    EXPECT_EQ(both.uvs.front(), glm::vec2(0, 0));
    EXPECT_EQ(both.uvs.back(), glm::vec2(0, 0));
    EXPECT_EQ(both.uvs[plain.vertices.size() + 1], glm::vec2(1, 1));

    MeshData after = pictured;
    // The other way round the filling goes at the end, and the existing coordinates keep their
    // indices.
    after.Append(plain);
    ASSERT_EQ(after.uvs.size(), after.vertices.size());
    EXPECT_EQ(after.uvs[1], glm::vec2(1, 1));
    EXPECT_EQ(after.uvs.back(), glm::vec2(0, 0));

    MeshData none = plain;
    // When neither side has coordinates, none are made up.
    none.Append(plain);
    EXPECT_TRUE(none.uvs.empty());
}

TEST(Texture, WrongPixelCountGivesTransparentPixels) {
    // A 2 x 3 texture takes 2 * 3 * 4 = 24 bytes. Three were given, so the result is 24 zeros and
    // not a partly filled image.
    TexturePtr texture = Texture::Create(2, 3, {1, 2, 3});
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(24, 0));
    texture->SetPixels(1, 1, {9, 8, 7, 6});
    EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

}  // namespace
}  // namespace engine
