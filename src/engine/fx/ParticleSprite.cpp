/*
 * Computes a square white RGBA picture whose alpha depends on each pixel's distance from the
 * centre, then hands the bytes to a texture. White lets a tint colour show unchanged.
 */
#include "engine/fx/ParticleSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

TexturePtr MakeParticleSprite(int size) {
    size = std::max(size, 2);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                   4);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the disc's, 1 at the rim.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                     static_cast<std::size_t>(x)) *
                                    4];
            p[0] = p[1] = p[2] = 255;
            // Squaring the falloff flattens it towards the rim, leaving no visible edge. At size 2
            // each pixel has dx and dy of 0.5 in magnitude, so fall is 0.5 and alpha rounds from
            // 63.75 to 64.
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * fall * fall));
        }
    }
    return Texture::Create(size, size, std::move(rgba));
}

}  // namespace engine
