/*
 * Checks the life of particles and the two ways they are drawn: as camera-facing quads in the
 * world and as overlay quads on a canvas. The fixture adds the updater and one system with a
 * single burst of ten and no steady rate, and the tests change those settings before they play it.
 * World tests step time through Frames and read the counts or the mesh afterwards. The canvas
 * tests run no frame: they emit, place the particle by hand and call BuildCanvasOverlay directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/UIParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class Particles : public testing::Test {
protected:
    // Stops the new system before it is configured, so that a test decides itself when to call
    // Play. The burst fires at time 0 and the particles live 2 seconds, longer than the 1 second
    // duration.
    void SetUp() override {
        engine.AddSystem(std::make_unique<ParticleSystemUpdater>());
        GameObject* o = GameObject::Create("Coins");
        system = o->AddComponent<ParticleSystem>();
        system->Stop(true);
        system->main.loop = false;
        system->main.duration = 1.0f;
        system->main.startLifetime = 2.0f;
        system->emission.rateOverTime = 0.0f;
        system->emission.bursts = {{0.0f, 10}};
    }
    // Runs n frames of 0.1 seconds, so ten of them make one second of particle time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(0.1f);
        }
    }

    // GoogleTest builds a new fixture for each test, so no particles carry over, and the fixed
    // seed makes the random choices repeat.
    Engine engine{EngineOptions{.seed = 3}};
    ParticleSystem* system = nullptr;
};

TEST_F(Particles, PlayBurstsAndParticlesPlayOutAfterStop) {
    EXPECT_EQ(system->particleCount(), 0);
    system->Play();
    Frames(1);
    EXPECT_EQ(system->particleCount(), 10);
    // Stop ends the emission and leaves the living particles alone, so the system is no longer
    // playing but still alive.
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive());
    Frames(5);
    EXPECT_EQ(system->particleCount(), 10);  // 0.6 s of a 2 s life
    // Brings the total to 21 frames or 2.1 seconds, just past the 2 second life.
    Frames(15);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, EmissionRateAndSwitch) {
    system->emission.bursts.clear();
    system->emission.rateOverTime = 20.0f;
    // The second batch of frames reaches the 1 second duration; looping keeps the system playing
    // there, so isPlaying tests the emission switch and not the end of the run.
    system->main.loop = true;
    system->Play();
    Frames(5);
    // 20 per second over 0.5 seconds. None of them reaches its 2 second life before the test ends,
    // so the count then stays at 10.
    EXPECT_EQ(system->particleCount(), 10);
    system->emission.enabled = false;
    Frames(5);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
}

TEST_F(Particles, ReadMoveAndRetireParticles) {
    system->Play();
    Frames(1);
    std::vector<ParticleSystem::Particle> buffer(system->particleCount());
    // GetParticles fills the caller's buffer with copies; edits take effect once SetParticles
    // hands them back.
    const int n = system->GetParticles(buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_EQ(n, 10);
    for (int i = 0; i < n; ++i) {
        buffer[i].position = Vector3(static_cast<float>(i), 0, 0);
        buffer[i].velocity = Vector3::zero();
    }
    buffer[0].remainingLifetime = -1;  // arrived: gone
    system->SetParticles(buffer.data(), n);
    EXPECT_EQ(system->particleCount(), 9);
    // The entry with the negative lifetime was dropped and the order kept, so the former second
    // particle, placed at x = 1, is now first.
    EXPECT_EQ(system->particles().front().position, Vector3(1, 0, 0));
}

TEST_F(Particles, UiParticlesDrawAtTheirCanvasPosition) {
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->constantScaleFactor = 2.0f;
    canvas->FitToScreen();
    GameObject* fx = GameObject::Create<RectTransform>("Burst", root->transform());
    system->transform()->SetParent(fx->transform(), false);
    system->Stop(true);
    // The fixture's own system is switched off, leaving the new one as the sole source of quads.
    system->gameObject()->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(true);
    auto* renderer = fx->AddComponent<UIParticleRenderer>();
    renderer->scale = 1.5f;
    ps->Emit(1);
    // Aim the particle at a screen point the way the coin flight does.
    const Vector3 screenTarget(700, 1300, 0);
    std::vector<ParticleSystem::Particle> p(1);
    ps->GetParticles(p.data(), 1);
    // Drawing enlarges local positions by the canvas factor and the renderer's scale, 2 * 1.5 = 3,
    // so the position is divided by that first. A local offset of 300 is stored as 100.
    p[0].position = fx->transform()->InverseTransformPoint(screenTarget) / (2.0f * 1.5f);
    ps->SetParticles(p.data(), 1);
    std::vector<OverlayQuad> quads;
    BuildCanvasOverlay(quads);
    ASSERT_EQ(quads.size(), 1u);
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre of the quad.
    const glm::vec2 centre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 700.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 1300.0f, 1e-2f);
}

TEST_F(Particles, WorldParticlesAreQuadsFacingTheCamera) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->transform()->SetPosition(Vector3(0, 0, -10));
    camObject->AddComponent<Camera>()->SetMainCamera(true);
    system->main.startColor = Color(1, 0.8f, 0, 1);
    system->main.startSize = 2.0f;
    system->main.startSpeed = 0.0f;
    system->gameObject()->AddComponent<ParticleSystemRenderer>();
    system->Play();
    Frames(1);
    const auto* renderer = system->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const MeshData& mesh = renderer->mesh()->data();
    ASSERT_EQ(mesh.vertices.size(), 40u);  // ten quads
    // Two triangles of three indices for each of the ten quads.
    EXPECT_EQ(mesh.triangles.size(), 60u);
    // Each quad spans the particle's size across the view and has no depth.
    for (std::size_t q = 0; q < 10; ++q) {
        const glm::vec3 a = mesh.vertices[q * 4];
        const glm::vec3 c = mesh.vertices[q * 4 + 2];
        EXPECT_NEAR(c.x - a.x, 2.0f, 1e-4f);
        EXPECT_NEAR(c.y - a.y, 2.0f, 1e-4f);
        EXPECT_NEAR(c.z - a.z, 0.0f, 1e-4f);
    }
    // Front faces (clockwise) look back at the camera.
    const glm::vec3 n =
        glm::cross(mesh.vertices[1] - mesh.vertices[0], mesh.vertices[2] - mesh.vertices[0]);
    // The first edge goes up and the second to the upper right: (0, 2, 0) x (2, 2, 0) = (0, 0,
    // -4), which points to the camera at z = -10.
    EXPECT_LT(n.z, 0.0f);
    EXPECT_EQ(renderer->color(), system->main.startColor);
    // 26 frames in all make 2.6 seconds, past the 2 second life, and the mesh must then be emptied
    // and not keep its last quads.
    Frames(25);  // all played out
    EXPECT_TRUE(renderer->mesh()->data().vertices.empty());
}

TEST_F(Particles, WorldSimulatedUiParticlesDrawAtTheirWorldPoint) {
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->constantScaleFactor = 2.0f;
    canvas->FitToScreen();
    GameObject* fx = GameObject::Create<RectTransform>("Burst", root->transform());
    system->gameObject()->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    fx->AddComponent<UIParticleRenderer>()->scale = 1.5f;
    ps->Emit(1);
    std::vector<ParticleSystem::Particle> p(1);
    ps->GetParticles(p.data(), 1);
    // In world simulation the position is already the screen point. The scales 2 and 1.5 are set
    // to show that they do not move it, unlike in the local case above.
    p[0].position = Vector3(300, 400, 0);  // screen pixels
    ps->SetParticles(p.data(), 1);
    std::vector<OverlayQuad> quads;
    BuildCanvasOverlay(quads);
    ASSERT_EQ(quads.size(), 1u);
    const glm::vec2 centre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 300.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 400.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
