/*
 * Paints the shop's pictures in code instead of loading them. Each picture starts as a fully
 * transparent RGBA buffer in a Canvas, gets its shapes painted back to front, and is turned into a
 * sprite by Finish, which takes the pixels over. Shape coordinates count from the bottom left
 * corner, and their upper bounds are exclusive.
 */
#include "scenes/ShopArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace loopvard::scenes {

namespace {

constexpr int CAR_WIDTH = 96;
constexpr int ICON_HEIGHT = 72;
constexpr int MARGIN = 8;

// The buffer must already hold width * height * 4 bytes when drawing starts. Nothing is blended: a
// later shape replaces what is under it.
struct Canvas {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;

    // Rows are stored top first; y counts up from the bottom.
    void Fill(int x0, int y0, int x1, int y1, engine::Color c) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                Put(x, y, c);
            }
        }
    }
    // Tests the centre of every pixel on the canvas, so a disc reaching past the edge is simply
    // cut off.
    void Disc(float cx, float cy, float r, engine::Color c) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) {
                    Put(x, y, c);
                }
            }
        }
    }
    // Measures how far a pixel centre lies outside the box shrunk by the radius; along the
    // straight sides one of the distances is 0. With radius 26, pixel (0, 0) has dx = dy = 25.5,
    // and 1300.5 exceeds 676, so the corner stays empty. Unlike Fill it does not clip: the box
    // must lie within the canvas.
    void RoundedBox(int x0, int y0, int x1, int y1, float radius, engine::Color c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float dx = std::max({static_cast<float>(x0) + radius - px, 0.0f,
                                           px - (static_cast<float>(x1) - radius)});
                const float dy = std::max({static_cast<float>(y0) + radius - py, 0.0f,
                                           py - (static_cast<float>(y1) - radius)});
                if (dx * dx + dy * dy <= radius * radius) {
                    Put(x, y, c);
                }
            }
        }
    }
    // Does no bounds check, so callers must pass a pixel inside the canvas. Row order is flipped
    // here: at height 72, y = 0 lands in stored row 71. The colour's alpha is ignored and the
    // pixel becomes opaque.
    void Put(int x, int y, engine::Color c) {
        const auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        rgba[i] = byte(c.r);
        rgba[i + 1] = byte(c.g);
        rgba[i + 2] = byte(c.b);
        rgba[i + 3] = 255;
    }
};

engine::SpritePtr Finish(Canvas canvas, std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->rect =
        engine::Rect(0, 0, static_cast<float>(canvas.width), static_cast<float>(canvas.height));
    sprite->texture = engine::Texture::Create(canvas.width, canvas.height, std::move(canvas.rgba));
    return sprite;
}

engine::SpritePtr TrainIcon(const CarSkinLook& skin, int cars) {
    Canvas canvas{
        .width = cars * CAR_WIDTH + 2 * MARGIN,
        .height = ICON_HEIGHT,
        .rgba = std::vector<std::uint8_t>(
            static_cast<std::size_t>((cars * CAR_WIDTH + 2 * MARGIN) * ICON_HEIGHT) * 4, 0)};
    for (int i = 0; i < cars; ++i) {
        const int x0 = MARGIN + i * CAR_WIDTH;
        // Spans 16 pixels, from 8 inside the previous car's body to the left edge of this one. The
        // first car has nothing to couple to.
        if (i > 0) {
            canvas.Fill(x0 - 12, 26, x0 + 4, 30, skin.detail);  // coupling
        }
        canvas.Fill(x0 + 4, 18, x0 + CAR_WIDTH - 4, 56, skin.body);
        canvas.Fill(x0 + 4, 36, x0 + CAR_WIDTH - 4, 44, skin.trim);
        canvas.Fill(x0 + 14, 56, x0 + CAR_WIDTH - 14, 62, skin.detail);  // seat backs
        // The wheels come after the body because their tops, up to y = 26, overlap its lower edge
        // at y = 18.
        canvas.Disc(static_cast<float>(x0 + 24), 16.0f, 10.0f, skin.detail);
        canvas.Disc(static_cast<float>(x0 + CAR_WIDTH - 24), 16.0f, 10.0f, skin.detail);
    }
    return Finish(std::move(canvas), std::string(skin.carIdentifier) + std::to_string(cars));
}

}  // namespace

engine::SpritePtr VideoOfferFace() {
    constexpr int W = 320;
    constexpr int H = 110;
    Canvas canvas{.width = W, .height = H, .rgba = std::vector<std::uint8_t>(W * H * 4, 0)};
    canvas.RoundedBox(0, 0, W, H, 26.0f, {0.16f, 0.6f, 0.28f, 1.0f});
    // Inset by 4 at the sides and top but 8 at the bottom, which leaves a thicker dark lip below.
    canvas.RoundedBox(4, 8, W - 4, H - 4, 22.0f, {0.22f, 0.72f, 0.34f, 1.0f});
    canvas.Disc(56.0f, 55.0f, 36.0f, {1, 1, 1, 1});
    for (int y = 35; y < 76; ++y) {
        // Builds the play triangle row by row: 1 pixel wide at y = 35 and y = 75, 31 pixels at y =
        // 55, where half is 20.
        const int half = 20 - std::abs(y - 55);
        canvas.Fill(46, y, 46 + half * 3 / 2 + 1, y + 1, {0.16f, 0.6f, 0.28f, 1.0f});
    }
    return Finish(std::move(canvas), "VideoOfferFace");
}

// Element i shows i + 2 cars.
std::array<engine::SpritePtr, 3> CarTrainIcons(const CarSkinLook& skin) {
    return {TrainIcon(skin, 2), TrainIcon(skin, 3), TrainIcon(skin, 4)};
}

}  // namespace loopvard::scenes
