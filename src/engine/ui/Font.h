#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A glyph as rasterised at one pixel size: metrics in pixels (y up from the
// baseline) and its place in the font's atlas.
struct Glyph {
    float advance = 0.0f;
    float bearingX = 0.0f;  // left edge from the pen
    float bearingY = 0.0f;  // top edge above the baseline
    int width = 0;
    int height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Line metrics at one pixel size, in pixels.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;  // negative: below the baseline
    float lineHeight = 0.0f;
};

// A TrueType font read with FreeType. Glyphs are rasterised on first use
// into one atlas texture (white, coverage in alpha). When the atlas is full
// it starts over and its generation changes; texts then lay out again.
class Font {
public:
    // Throws std::runtime_error when the file cannot be read as a font.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans (bold when asked), loaded once.
    static std::shared_ptr<Font> Default(bool bold = false);

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);

    const TexturePtr& atlas() const { return atlas_; }
    std::uint64_t generation() const { return generation_; }
    // Uploads glyphs added since the last call into the atlas texture.
    void FlushAtlas();

private:
    struct Face;
    void SetPixelSize(int pixelSize);
    void ResetAtlas();
    bool Place(int width, int height, int& x, int& y);

    std::unique_ptr<Face> face_;
    int currentSize_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    TexturePtr atlas_;
    std::vector<std::uint8_t> pixels_;
    bool dirty_ = false;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
