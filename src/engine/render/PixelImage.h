#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Pixel (x, y) counted from the top-left corner; four bytes.
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

// Writes `image` as a PNG file. Answers false, with the reason in `error`,
// when the image is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::string& error);

}  // namespace engine
