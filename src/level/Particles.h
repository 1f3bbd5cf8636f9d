#pragma once

namespace engine {
class GameObject;
}

namespace loopvard {

// The particle systems on an emitter object or below it.
void PlayParticles(engine::GameObject* emitter);
// Plays them and switches their emission on.
void StartParticleEmission(engine::GameObject* emitter);
// Switches emission off; live particles play out.
void StopParticleEmission(engine::GameObject* emitter);

}  // namespace loopvard
