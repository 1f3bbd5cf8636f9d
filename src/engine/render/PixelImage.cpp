/*
 * Checks that an image's size and byte count agree before handing it to stb_image_write.
 */
#include "engine/render/PixelImage.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::string& error) {
    // Widened before multiplying so the product is not computed in int; a 2 x 3 image needs 24
    // bytes.
    const auto expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        error = "no image to write";
        return false;
    }
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine
