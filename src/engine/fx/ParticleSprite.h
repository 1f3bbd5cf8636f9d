#pragma once

#include "engine/render/Texture.h"

namespace engine {

// The picture of a world particle: a white disc whose alpha falls smoothly
// from opaque at the centre to clear at its rim, clear outside it, so puffs
// of dust and bursts look round and soft. `size` pixels square.
TexturePtr MakeParticleSprite(int size = 64);

}  // namespace engine
