/*
 * Checks how a piece's particle emitter is started, stopped and left to run out. Each test gets a
 * piece with one child emitter, calls the particle helpers on the piece and steps the engine to
 * watch the emitter's state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "level/Particles.h"
#include "scenes/SceneParts.h"

namespace loopvard {
namespace {

class ParticlesTest : public testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<engine::ParticleSystemUpdater>());
        piece = engine::GameObject::Create("Piece");
        scenes::AddEmitter("SupportParticleSystem", piece->transform(), engine::Color::white());
        dust = piece->GetComponentInChildren<engine::ParticleSystem>();
    }
    // Steps are 0.05 s long, so 40 frames cover two seconds, enough for live particles to die.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(0.05f);
        }
    }

    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    engine::GameObject* piece = nullptr;
    engine::ParticleSystem* dust = nullptr;
};

// Guards against an emitter that starts by itself as soon as the scene runs.
TEST_F(ParticlesTest, EmittersWaitUntilThePieceAsks) {
    ASSERT_NE(dust, nullptr);
    Frames(5);
    EXPECT_FALSE(dust->IsAlive());
}

TEST_F(ParticlesTest, APuffPlaysOutAndEnds) {
    PlayParticles(piece);
    Frames(1);
    EXPECT_GT(dust->particleCount(), 0);
    Frames(40);
    EXPECT_FALSE(dust->IsAlive());
}

TEST_F(ParticlesTest, EmissionRunsUntilSwitchedOffThenLiveParticlesPlayOut) {
    StartParticleEmission(piece);
    Frames(30);
    EXPECT_TRUE(dust->isEmitting());
    // Stopping only ends new emission. Particles already in the air remain, so the count is still
    // above zero one frame later.
    StopParticleEmission(piece);
    Frames(1);
    EXPECT_FALSE(dust->isEmitting());
    EXPECT_GT(dust->particleCount(), 0);
    Frames(40);
    EXPECT_FALSE(dust->IsAlive());
}

TEST_F(ParticlesTest, AMissingEmitterIsIgnored) {
    // The null stands for the piece, and the fixture's own emitter must stay untouched.
    PlayParticles(nullptr);
    StartParticleEmission(nullptr);
    StopParticleEmission(nullptr);
    EXPECT_FALSE(dust->IsAlive());
}

}  // namespace
}  // namespace loopvard
