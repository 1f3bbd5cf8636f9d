/*
 * Plays, starts and stops the particle systems under an emitter through one shared walk, which
 * ignores a null emitter.
 */
#include "level/Particles.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace loopvard {

namespace {

template <typename Action>
void ForEachSystem(engine::GameObject* emitter, Action action) {
    if (emitter == nullptr) {
        return;
    }
    for (engine::ParticleSystem* system :
         emitter->GetComponentsInChildren<engine::ParticleSystem>()) {
        action(*system);
    }
}

}  // namespace

void PlayParticles(engine::GameObject* emitter) {
    ForEachSystem(emitter, [](engine::ParticleSystem& system) { system.Play(); });
}

void StartParticleEmission(engine::GameObject* emitter) {
    ForEachSystem(emitter, [](engine::ParticleSystem& system) {
        // Both flags are set before Play, which undoes an earlier StopParticleEmission.
        system.main.loop = true;
        system.emission.enabled = true;
        system.Play();
    });
}

void StopParticleEmission(engine::GameObject* emitter) {
    // PlayParticles does not set these flags back; StartParticleEmission does.
    ForEachSystem(emitter, [](engine::ParticleSystem& system) {
        system.emission.enabled = false;
        system.main.loop = false;
    });
}

}  // namespace loopvard
