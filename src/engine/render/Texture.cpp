/*
 * Holds pixels and stamps every change with a new revision, while the id from Create stays the
 * same for the texture's life.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/Revision.h"

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->id_ = detail::NextRevision();
    texture->SetPixels(width, height, std::move(rgba));
    return texture;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const auto expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    // A 2 by 2 texture needs 16 bytes; any other count is replaced by 16 zeros. Negative sizes
    // were already clamped to 0.
    if (rgba.size() != expected) {
        rgba.assign(expected, 0);
    }
    rgba_ = std::move(rgba);
    revision_ = detail::NextRevision();
}

}  // namespace engine
