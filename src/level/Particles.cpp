#include "level/Particles.h"

#include "engine/core/GameObject.h"

namespace loopvard {

// The engine has no particle systems yet; the emitters are placed and named
// so that effects attach here once it does.
void PlayParticles(engine::GameObject* emitter) {
    (void)emitter;
}

void StartParticleEmission(engine::GameObject* emitter) {
    (void)emitter;
}

void StopParticleEmission(engine::GameObject* emitter) {
    (void)emitter;
}

}  // namespace loopvard
