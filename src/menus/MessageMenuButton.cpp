#include "menus/MessageMenuButton.h"

#include "engine/fx/ParticleSystem.h"

namespace loopvard {

void MessageMenuButton::PlayUnlockParticles() {
    for (engine::ParticleSystem* particles :
         GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Play();
    }
}

}  // namespace loopvard
