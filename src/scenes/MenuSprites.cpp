/*
 * Paints the menu's button faces and page dots pixel by pixel and wraps them as sprites. Both
 * builders fill a square RGBA buffer row by row, using the coverage of the shape as alpha for soft
 * edges, and pass it to one helper that makes the texture. Faces can also take a mark from the
 * sprite library, of which only the alpha is used.
 */
#include "scenes/MenuSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteLibrary.h"

namespace loopvard::scenes {

namespace {

constexpr int SIDE = 128;
constexpr float CORNER = 0.22f;  // of the side

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
// cut to 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage of a rounded square at pixel (x, y), one pixel of soft edge.
float RoundedCoverage(int x, int y) {
    const float half = SIDE / 2.0f;
    const float r = CORNER * SIDE;
    // How far the pixel's centre lies beyond the inner square in which the corner circles have
    // their centres; zero inside it. With r = 28.16 the inner half side is 35.84. Pixel (0, 64)
    // gives dx = 63.5 - 35.84 = 27.66 and full coverage, while the corner pixel (0, 0) is about
    // 39.1 away and gets none.
    const float dx = std::max(std::fabs(x + 0.5f - half) - (half - r), 0.0f);
    const float dy = std::max(std::fabs(y + 0.5f - half) - (half - r), 0.0f);
    return std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
}

// The alpha of a library sprite at (u, v) in 0..1 from its top left.
float MarkAlpha(const engine::Sprite& mark, float u, float v) {
    const auto& pixels = mark.texture->pixels();
    const int w = mark.texture->width();
    const int px = static_cast<int>(mark.rect.x + u * mark.rect.width);
    const int py = static_cast<int>(mark.rect.y + v * mark.rect.height);
    // Points beyond the texture count as clear, so the buffer is never read outside its bounds.
    if (px < 0 || py < 0 || px >= w || py >= mark.texture->height()) {
        return 0.0f;
    }
    // Four bytes to a pixel, with alpha as the last of them.
    return pixels[static_cast<std::size_t>((py * w + px) * 4 + 3)] / 255.0f;
}

// `rgba` must hold SIDE * SIDE * 4 = 65536 bytes, as both callers produce; the sprite covers the
// whole texture.
engine::SpritePtr MakeSprite(const std::string& name, std::vector<std::uint8_t> rgba) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = engine::Texture::Create(SIDE, SIDE, std::move(rgba));
    sprite->rect = engine::Rect(0, 0, SIDE, SIDE);
    return sprite;
}

}  // namespace

engine::SpritePtr FaceSprite(const std::string& name, engine::Color face, const std::string& mark,
                             engine::Color markColor, float markShare) {
    const engine::SpritePtr markSprite = engine::SpriteLibrary::Get(mark);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(SIDE * SIDE * 4);
    // A share of 0.5 gives a mark of 64 pixels starting at 32, so pixel 32 samples at 0.5 / 64 and
    // pixel 95 at 63.5 / 64.
    const float markSide = markShare * SIDE;
    const float markStart = (SIDE - markSide) / 2.0f;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const float cover = RoundedCoverage(x, y);
            float m = 0.0f;
            // Without a sprite or with a share of 0 the face stays plain; the second test also
            // keeps the division below from dividing by zero.
            if (markSprite != nullptr && markSide > 0.0f) {
                m = MarkAlpha(*markSprite, (x + 0.5f - markStart) / markSide,
                              (y + 0.5f - markStart) / markSide) *
                    markColor.a;
            }
            const float r = face.r + (markColor.r - face.r) * m;
            const float g = face.g + (markColor.g - face.g) * m;
            const float b = face.b + (markColor.b - face.b) * m;
            // The alpha comes from the face alone, so a mark can't spread past the rounded
            // corners.
            rgba.insert(rgba.end(), {Byte(r), Byte(g), Byte(b), Byte(cover * face.a)});
        }
    }
    return MakeSprite(name, std::move(rgba));
}

engine::SpritePtr DotSprite(const std::string& name, engine::Color color) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(SIDE * SIDE * 4);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Distance of the pixel's centre from the middle. The disc has a radius of 63, one
            // less than half the side: coverage is full up to 62.5 and gone at 63.5, which keeps
            // the soft edge inside the texture.
            const float d = std::hypot(x + 0.5f - SIDE / 2.0f, y + 0.5f - SIDE / 2.0f);
            const float cover = std::clamp(SIDE / 2.0f - 1.0f - d + 0.5f, 0.0f, 1.0f);
            rgba.insert(rgba.end(),
                        {Byte(color.r), Byte(color.g), Byte(color.b), Byte(cover * color.a)});
        }
    }
    return MakeSprite(name, std::move(rgba));
}

}  // namespace loopvard::scenes
