/*
 * Checks the soft round sprite drawn on particles, from its raw pixels up to a rendered window.
 * The first test reads the texture alone, the second checks that the updater's sprite and the
 * matching uvs reach the mesh of a particle object. The last one runs the full path, from particle
 * system through render system to a captured image. The system tests set the emission rate to zero
 * and call Emit, so the number of particles is exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSprite.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {
namespace {

// Pixels are stored row by row with four bytes each, alpha last. In a 64 wide texture, x = 32 and
// y = 32 reads byte (32 * 64 + 32) * 4 + 3 = 8323.
int Alpha(const Texture& t, int x, int y) {
    return t.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) +
                       static_cast<std::size_t>(x)) *
                          4 +
                      3];
}

TEST(ParticleSprite, IsARoundWhiteDiscFadingToClearAtItsRim) {
    const TexturePtr sprite = MakeParticleSprite(64);
    ASSERT_EQ(sprite->width(), 64);
    ASSERT_EQ(sprite->height(), 64);
    const int last = 63;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(Alpha(*sprite, x, y), 0) << "corner " << x << "," << y;
    }
    EXPECT_GE(Alpha(*sprite, 31, 31), 250);
    // The same alpha all round at one distance, falling outwards.
    int before = 256;
    // With 64 pixels the centre falls between 31 and 32, so 31 - r mirrors 32 + r. At r = 4 the
    // pixels 27 and 36 are both 4.5 from the middle. Starting before at 256, above the largest
    // byte, lets the first round pass.
    for (int r = 0; r < 32; r += 4) {
        const int a = Alpha(*sprite, 32 + r, 32);
        EXPECT_LE(a, before) << "radius " << r;
        EXPECT_NEAR(Alpha(*sprite, 31 - r, 31), a, 1);
        EXPECT_NEAR(Alpha(*sprite, 32, 32 + r), a, 1);
        before = a;
    }
    // Pixel 48 is 16.5 from the middle of a disc of radius 32, about half way out.
    EXPECT_GT(Alpha(*sprite, 32 + 16, 32), 40) << "soft, not a hard dot";
    EXPECT_LT(Alpha(*sprite, 32 + 16, 32), 220);
    for (std::size_t i = 0; i < sprite->pixels().size(); i += 4) {
        ASSERT_EQ(sprite->pixels()[i], 255);  // white: the renderer's colour tints it
    }
}

TEST(ParticleSprite, WorldParticlesShowTheUpdatersSpriteOverEachQuad) {
    Engine engine{EngineOptions{.seed = 3}};
    const auto& updater = engine.AddSystem(std::make_unique<ParticleSystemUpdater>());
    ASSERT_NE(updater.sprite(), nullptr);
    GameObject* o = GameObject::Create("Dust");
    auto* system = o->AddComponent<ParticleSystem>();
    system->Stop(true);
    system->emission.rateOverTime = 0.0f;
    o->AddComponent<ParticleSystemRenderer>();
    system->Emit(3);
    engine.RunFrame(0.02f);
    // The test adds no MeshRenderer itself; one is found on the object once it has a
    // ParticleSystemRenderer and a frame has run.
    const auto* renderer = o->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->texture(), updater.sprite());
    const MeshData& mesh = renderer->mesh()->data();
    // Three particles at four corners each.
    ASSERT_EQ(mesh.vertices.size(), 12u);
    ASSERT_EQ(mesh.uvs.size(), 12u);
    // Lower-left, upper-left, upper-right, lower-right of each quad: v = 0 at the top.
    for (std::size_t q = 0; q < 3; ++q) {
        EXPECT_EQ(mesh.uvs[q * 4], glm::vec2(0, 1));
        EXPECT_EQ(mesh.uvs[q * 4 + 1], glm::vec2(0, 0));
        EXPECT_EQ(mesh.uvs[q * 4 + 2], glm::vec2(1, 0));
        EXPECT_EQ(mesh.uvs[q * 4 + 3], glm::vec2(1, 1));
    }
}

// One big particle in a real window (Xvfb in CI): round and soft, the
// background shows at the corners of its quad.
TEST(ParticleSprite, AParticleInTheWindowIsRoundNotSquare) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
    }
    Engine engine{EngineOptions{.seed = 3}};
    auto backend = std::make_unique<GlRenderBackend>(std::make_unique<SdlGlWindow>(
        WindowSettings{.width = 160, .height = 160, .title = "particles"}));
    // Has to be read before the backend is moved into the render system, which leaves this pointer
    // empty. The drawable size may differ from the 160 asked for, so Screen gets the real one.
    const glm::ivec2 size = backend->window().DrawableSize();
    auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    engine.AddSystem(std::make_unique<ParticleSystemUpdater>());
    Screen::SetSize(size.x, size.y);
    GameObject* eye = GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetMainCamera(true);
    camera->SetBackgroundColor(Color(0, 0, 1));
    GameObject::Create("Sky")->AddComponent<Light>(Light::Type::Ambient, Color::white());

    GameObject* puff = GameObject::Create("Puff");
    puff->transform()->SetPosition({0, 0, 5});
    auto* system = puff->AddComponent<ParticleSystem>();
    system->Stop(true);
    system->emission.rateOverTime = 0.0f;
    // No speed and a life of 10 seconds keep the particle in place over both frames. Its size of 3
    // makes the quad reach 1.5 to each side.
    system->main.startSpeed = 0.0f;
    system->main.startSize = 3.0f;
    system->main.startLifetime = 10.0f;
    system->main.startColor = Color(1, 0, 0);
    system->shape.shapeType = ParticleSystem::ShapeType::Point;
    puff->AddComponent<ParticleSystemRenderer>();
    system->Emit(1);
    engine.RunFrame(1.0f / 60);
    // The capture is asked for ahead of the frame it should show and collected after it; the frame
    // before has already built the particle's mesh.
    render.CaptureNextFrame();
    engine.RunFrame(1.0f / 60);
    PixelImage image;
    ASSERT_TRUE(render.TakeCapture(image));
    const auto at = [&](float x, float y) {
        const Vector3 s = camera->WorldToScreenPoint({x, y, 5});
        // Screen y grows upwards while image rows count down from the top, hence the flip: with a
        // height of 160, y = 40 is row 119.
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };
    const std::uint8_t* centre = at(0, 0);
    EXPECT_GE(centre[0], 245);
    EXPECT_LE(centre[2], 10);
    // Just inside the quad's corners: the background, untouched.
    for (const auto& [x, y] :
         {std::pair{-1.4f, -1.4f}, {-1.4f, 1.4f}, {1.4f, 1.4f}, {1.4f, -1.4f}}) {
        // At (1.4, 1.4) the distance from the centre is about 1.98, outside the disc's 1.5 but
        // still inside the quad. A plain square would show red here.
        const std::uint8_t* corner = at(x, y);
        EXPECT_LE(corner[0], 5) << x << "," << y;
        EXPECT_GE(corner[2], 250) << x << "," << y;
    }
    // Half way out the red thins into the background.
    const std::uint8_t* between = at(0.75f, 0);
    EXPECT_GT(between[0], 60);
    EXPECT_LT(between[0], 235);
}

}  // namespace
}  // namespace engine
