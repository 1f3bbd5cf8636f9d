#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// An RGBA image for the overlay (sprites, glyph atlases). Pixels are rows
// of 8-bit RGBA, top row first. A backend uploads it on first use and again
// after each change; always held through a shared pointer.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Pixels must hold width * height * 4 bytes; a wrong size gives a
    // transparent texture of that size.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

    // Replaces the pixels (same rule on their size as Create).
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

private:
    Texture() = default;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t id_ = 0;
    std::uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
