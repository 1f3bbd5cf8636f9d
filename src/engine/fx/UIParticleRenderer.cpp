/*
 * Emits one tinted quad per live particle each time the graphic is populated, keeping nothing
 * between calls. Position, size and colour all come from the particle, combined with the scale and
 * the graphic's own draw colour.
 */
#include "engine/fx/UIParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

void UIParticleRenderer::Populate(const UIDrawContext& context) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr) {
        return;
    }
    const Canvas* c = canvas();
    // Positions use this factor but sizes use scale alone: with a canvas factor of 2 and scale 3,
    // a local x of 1 lands at 6 while a startSize of 1 gives a half edge of 1.5.
    const float unit = (c != nullptr ? c->scaleFactor() : 1.0f) * scale;
    const SpritePtr picture = sprite ? sprite : SpriteLibrary::Get("Circle");
    const bool world = system->main.simulationSpace == ParticleSystem::SimulationSpace::World;
    const Color base = DrawColor(context);
    for (const ParticleSystem::Particle& p : system->particles()) {
        // World particles already sit in screen space; local ones are scaled up.
        const Vector3 local =
            world ? transform()->InverseTransformPoint(p.position) : p.position * unit;
        float half = p.startSize * scale * 0.5f;
        // Fraction of life left, from 1 at birth towards 0. A particle without a lifetime counts
        // as 1, which avoids dividing by zero and keeps it at full size and opacity.
        float life = p.startLifetime > 0.0f ? p.remainingLifetime / p.startLifetime : 1.0f;
        if (system->shrink) {
            half *= life;
        }
        Color col(base.r * p.startColor.r, base.g * p.startColor.g, base.b * p.startColor.b,
                  base.a * p.startColor.a * (system->fadeOut ? life : 1.0f));
        context.AddQuad(*transform(), Rect(local.x - half, local.y - half, half * 2, half * 2),
                        {0, 0, 1, 1}, col, picture->texture.get());
    }
}

}  // namespace engine
