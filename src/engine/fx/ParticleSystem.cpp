/*
 * Simulates particle systems and brings their renderers up to date once per frame. The updater
 * gathers the live systems and renderers, advances every system, and only then refreshes the
 * renderers, so they show this frame's positions. Within a system, Simulate ages and moves
 * existing particles before it emits, so new ones first move on the next call. Bursts, the steady
 * rate and manual calls all go through Emit to Spawn, which enforces the particle limit.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSprite.h"
#include "engine/fx/ParticleSystemRenderer.h"

namespace engine {

namespace {
Vector3 RandomDirection() {
    // Points of the cube outside the unit ball are rejected, as they would favour the diagonals.
    // Very short vectors are rejected too, because dividing by their length is imprecise. Up is
    // the fallback after 64 misses.
    for (int i = 0; i < 64; ++i) {
        const Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                        Random::Range(-1.0f, 1.0f));
        const float m = v.magnitude();
        if (m > 1e-3f && m <= 1.0f) {
            return v / m;
        }
    }
    return Vector3::up();
}
}  // namespace

void ParticleSystem::Awake() {
    if (main.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Calling this while playing changes nothing. A restart resets the clock, the debt and the
    // bursts but keeps particles still alive.
    if (!playing_) {
        playing_ = true;
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        nextBurst_ = 0;
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    // At the limit the particle is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) {
        return;
    }
    Vector3 direction = Vector3::forward();
    Vector3 offset;
    switch (shape.shapeType) {
        case ShapeType::Point:
            direction = RandomDirection();
            break;
        case ShapeType::Sphere:
            direction = RandomDirection();
            offset = direction * shape.radius * Random::value();
            break;
        case ShapeType::Circle: {
            const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
            direction = Vector3(std::cos(a), std::sin(a), 0);
            offset = direction * shape.radius * Random::value();
            break;
        }
        case ShapeType::Cone: {
            const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
            // The same sideways vector tilts the direction and shifts the start, so particles lean
            // away from the axis on the side where they begin.
            const float spread = std::sin(shape.angle * Mathf::Deg2Rad) * Random::value();
            const Vector3 side(std::cos(a), std::sin(a), 0);
            direction = (Vector3::forward() + side * spread).normalized();
            offset = side * shape.radius * Random::value();
            break;
        }
    }
    Particle p;
    p.position = offset;
    p.velocity = direction * main.startSpeed;
    // Converted once at birth, so moving the object later does not drag along particles already in
    // the world.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(offset);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startLifetime = main.startLifetime;
    p.remainingLifetime = main.startLifetime;
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    particles_.push_back(p);
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    const int n = std::min(size, particleCount());
    std::copy_n(particles_.begin(), std::max(0, n), out);
    return std::max(0, n);
}

void ParticleSystem::SetParticles(const Particle* particles, int count) {
    // maxParticles is not applied here; with more than that, Spawn adds nothing until enough have
    // died.
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        if (particles[i].remainingLifetime > 0.0f) {
            particles_.push_back(particles[i]);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    const Vector3 gravity = Vector3(0, -9.81f, 0) * main.gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= deltaTime;
        // Velocity changes before position. With gravityModifier 1 and a step of 0.1, a resting
        // particle reaches -0.981 and falls 0.0981.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!playing_) {
        return;
    }
    const float before = time_;
    time_ += deltaTime;
    if (emission.enabled) {
        for (; nextBurst_ < emission.bursts.size(); ++nextBurst_) {
            const Burst& b = emission.bursts[nextBurst_];
            // The walk stops at the first burst not yet due, so bursts must be sorted by time. One
            // set later than the duration never fires.
            if (b.time > time_ || b.time > main.duration) {
                break;
            }
            Emit(b.count);
        }
        // Only time within the duration counts, and fractions carry over. At rate 10 and steps of
        // 0.016 the debt grows by 0.16, so the seventh step reaches 1.12, emits one particle and
        // keeps 0.12.
        emitDebt_ += emission.rateOverTime *
                     (std::min(time_, main.duration) - std::min(before, main.duration));
        // The epsilon keeps float noise from losing a particle at whole counts.
        const int whole = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
    }
    if (time_ >= main.duration) {
        if (main.loop) {
            // The overshoot is kept: with a duration of 5, a time of 5.1 becomes 0.1. The lower
            // bound avoids dividing by a zero duration.
            time_ = std::fmod(time_, std::max(1e-3f, main.duration));
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

ParticleSystemUpdater::ParticleSystemUpdater() : sprite_(MakeParticleSprite()) {}

void ParticleSystemUpdater::FrameUpdate() {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        return;
    }
    systems_.clear();
    renderers_.clear();
    engine->world().ForEachLiveOfType<ParticleSystem>(
        [this](ParticleSystem& s) { systems_.push_back(&s); });
    engine->world().ForEachLiveOfType<ParticleSystemRenderer>(
        [this](ParticleSystemRenderer& r) { renderers_.push_back(&r); });
    const float dt = Time::deltaTime();
    for (ParticleSystem* s : systems_) {
        s->Simulate(dt);
    }
    for (ParticleSystemRenderer* r : renderers_) {
        r->Refresh(sprite_);
    }
}

}  // namespace engine
