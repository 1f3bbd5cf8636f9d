/*
 * Rasterises glyphs with FreeType into a CPU copy of an atlas and decodes the UTF-8 text they are
 * looked up from. GetGlyph answers from its cache or renders the glyph, finds room through Place
 * and writes its coverage into pixels_. The texture sees those pixels only after FlushAtlas, so
 * that must run before drawing with new glyphs. The FreeType face holds one current size, so each
 * size-dependent query sets it first.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;
const char* const kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first, because closing the library also destroys the faces it owns. The null
    // checks matter when the Font constructor throws: face_ is already built then, and its
    // destructor releases whatever was opened.
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

Font::Font(const std::string& path) : face_(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face_->library) != 0) {
        throw std::runtime_error("FreeType could not start");
    }
    if (FT_New_Face(face_->library, path.c_str(), 0, &face_->face) != 0) {
        throw std::runtime_error("cannot read font " + path);
    }
    ResetAtlas();
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> regular;
    static std::shared_ptr<Font> heavy;
    std::shared_ptr<Font>& slot = bold ? heavy : regular;
    // If loading throws, the slot stays empty and the next call tries again.
    if (!slot) {
        slot = std::make_shared<Font>(bold ? kBoldPath : kRegularPath);
    }
    return slot;
}

void Font::ResetAtlas() {
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // Every texel is white with zero alpha, so blending between neighbouring texels changes only
    // the alpha, not the colour.
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    }
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    dirty_ = true;
    // Only the first call creates the texture, already filled with these pixels. Later resets
    // leave dirty_ set, so the cleared atlas is uploaded by the next FlushAtlas.
    if (!atlas_) {
        atlas_ = Texture::Create(kAtlasSize, kAtlasSize, pixels_);
        dirty_ = false;
    }
}

void Font::FlushAtlas() {
    if (dirty_) {
        atlas_->SetPixels(kAtlasSize, kAtlasSize, pixels_);
        dirty_ = false;
    }
}

void Font::SetPixelSize(int pixelSize) {
    if (pixelSize != currentSize_) {
        FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
        currentSize_ = pixelSize;
    }
}

FontMetrics Font::Metrics(int pixelSize) {
    SetPixelSize(std::max(1, pixelSize));
    const FT_Size_Metrics& m = face_->face->size->metrics;
    // FreeType gives these in 1/64 pixel, so 640 means 10 pixels.
    return FontMetrics{static_cast<float>(m.ascender) / 64.0f,
                       static_cast<float>(m.descender) / 64.0f,
                       static_cast<float>(m.height) / 64.0f};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(face_->face)) {
        return 0.0f;
    }
    SetPixelSize(std::max(1, pixelSize));
    FT_Vector k{};
    FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left),
                   FT_Get_Char_Index(face_->face, right), FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph, and returns false when no
// room is left below. On an empty atlas a 10x12 glyph lands at (1, 1) and an 8x14 one at (12, 1).
// The next shelf then starts at 14 + 1 = 15, so its glyphs have y = 16. The one-pixel gap keeps
// neighbours from bleeding into each other.
bool Font::Place(int width, int height, int& x, int& y) {
    if (shelfX_ + width + kPadding > kAtlasSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kAtlasSize || width + kPadding > kAtlasSize) {
        return false;
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// The returned reference lasts only until an atlas reset clears the map, which a later call for a
// new glyph can cause.
const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    SetPixelSize(pixelSize);
    Glyph glyph;
    // A glyph that fails to load is cached with zero metrics, so it is not tried again until a
    // reset.
    if (FT_Load_Char(face_->face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.bearingX = static_cast<float>(slot->bitmap_left);
        glyph.bearingY = static_cast<float>(slot->bitmap_top);
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        int x = 0;
        int y = 0;
        if (glyph.width > 0 && glyph.height > 0 && !Place(glyph.width, glyph.height, x, y)) {
            // Full: start over; the texts laid out on the old atlas lay out again.
            ResetAtlas();
            SetPixelSize(pixelSize);
            FT_Load_Char(face_->face, codepoint, FT_LOAD_RENDER);
            Place(glyph.width, glyph.height, x, y);
        }
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                // Bitmap rows lie `pitch` bytes apart, which can differ from the width.
                const std::uint8_t coverage =
                    face_->face->glyph->bitmap.buffer[row * face_->face->glyph->bitmap.pitch + col];
                // Four bytes per texel, alpha last: the texel at (1, 1) has its alpha at (1024 +
                // 1) * 4 + 3 = 4103.
                pixels_[(static_cast<std::size_t>(y + row) * kAtlasSize + (x + col)) * 4 + 3] =
                    coverage;
            }
        }
        const float s = static_cast<float>(kAtlasSize);
        glyph.u0 = static_cast<float>(x) / s;
        glyph.v0 = static_cast<float>(y) / s;
        glyph.u1 = static_cast<float>(x + glyph.width) / s;
        glyph.v1 = static_cast<float>(y + glyph.height) / s;
        // Blank glyphs such as a space change no pixels and need no upload.
        dirty_ = dirty_ || glyph.width > 0;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (n & 0xC0) == 0x80;
            // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
            // U+00E9.
            cp = (cp << 6) | (n & 0x3F);
        }
        // Skips just the lead byte, so a valid character after a broken sequence is kept. A text
        // ending in E2 82 yields two replacement characters.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
