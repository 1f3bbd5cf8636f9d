#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystemRenderer;

// Emits, moves and ages particles. Positions are in the system's local space
// (Local simulation) or world space (World). A stopped system emits no more,
// but its live particles play out their lifetime. Drawn in the world by a
// ParticleSystemRenderer, inside a canvas by a UIParticleRenderer.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float remainingLifetime = 0.0f;
        float startLifetime = 1.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
    };

    struct Burst {
        float time = 0.0f;
        int count = 1;
    };

    enum class SimulationSpace { Local, World };
    enum class ShapeType { Point, Sphere, Circle, Cone };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 1.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        SimulationSpace simulationSpace = SimulationSpace::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        ShapeType shapeType = ShapeType::Cone;
        float radius = 0.0f;
        float angle = 25.0f;  // cone half-angle, degrees, about +z (+y for Circle's plane normal)
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    // Particles fade to transparent and shrink to nothing over their lifetime.
    bool fadeOut = true;
    bool shrink = false;

    void Play();
    // Stops emitting; with clear, the live particles go too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emission.enabled; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies up to `size` live particles; returns how many.
    int GetParticles(Particle* out, int size) const;
    // Replaces the live particles with `count` of these; those whose remaining
    // lifetime is 0 or less are dropped.
    void SetParticles(const Particle* particles, int count);
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the system by deltaTime seconds.
    void Simulate(float deltaTime);

    void Awake() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
};

// Ticks every live particle system once per frame and refreshes the world
// particle meshes, which all show the one soft sprite it makes at start-up.
class ParticleSystemUpdater : public EngineSystem {
public:
    ParticleSystemUpdater();
    void FrameUpdate() override;
    const TexturePtr& sprite() const { return sprite_; }

private:
    TexturePtr sprite_;
    // The live systems and renderers at the pass start, kept to reuse their room.
    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleSystemRenderer*> renderers_;
};

}  // namespace engine
