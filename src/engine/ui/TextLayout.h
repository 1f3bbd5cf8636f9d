#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

struct TextSettings {
    Rect rect;  // the text's rectangle, local units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Lines that do not fit the rectangle's height are left out.
    bool truncate = true;
    float lineSpacing = 1.0f;
    // Screen pixels per local unit: glyphs are rasterised at size x scale.
    float renderScale = 1.0f;
};

struct LaidGlyph {
    Rect rect;  // local units
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
    bool tagged = false;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    // Each line's text (without the space or break it ended at).
    std::vector<std::u32string> lines;
    float preferredWidth = 0.0f;   // the widest line, unwrapped
    float preferredHeight = 0.0f;  // every line, wrapped at the rectangle's width
};

// Places the runs' glyphs: word wrap at spaces (a word wider than the
// rectangle breaks between letters), "\n" breaks, lines aligned in the rectangle.
TextLayoutResult LayoutText(Font& font, const std::vector<TextRun>& runs,
                            const TextSettings& settings);

}  // namespace engine
