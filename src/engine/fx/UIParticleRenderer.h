#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Draws the particle system on its object inside a canvas. A particle at
// local position p shows at p x (canvas scale x scale) in the object's
// rectangle space (a world-simulated one at its world point), each as a
// square of its size x scale canvas units.
class UIParticleRenderer : public Graphic {
public:
    float scale = 1.0f;
    // The particles' picture ("Circle" of the sprite library when unset).
    SpritePtr sprite;

    UIParticleRenderer() { raycastTarget = false; }
    void Populate(const UIDrawContext& context) const override;
    bool Raycast(Vector2) const override { return false; }
};

}  // namespace engine
