/*
 * Places styled runs of text as glyph rectangles inside a box. The runs are flattened into one
 * list of characters with their advances, which is broken into lines twice: unwrapped for the
 * preferred width, then at the box's width for the real lines. Glyphs are measured and fetched at
 * whole pixel sizes and divided by the render scale, so results are in local units with y up.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Points into the caller's runs, so it is valid only during the layout call.
struct Char {
    char32_t code;
    const TextRun* run;
    float advance;  // local units
};

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // exclusive, trailing spaces trimmed
    float width = 0.0f;
    float size = 0.0f;  // the largest size on the line
};

// A size of 14 at scale 1.5 gives 21 pixels. Measuring and placing must both use this, or advances
// and glyphs would disagree.
int PixelSize(float size, float scale) {
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// Fills each line as far as it goes. There is always at least one line, even for empty text, and a
// final line break adds an empty one.
std::vector<Line> BreakLines(const std::vector<Char>& chars, float maxWidth, bool wrap,
                             float emptySize) {
    std::vector<Line> lines;
    Line line;
    line.size = emptySize;
    float pen = 0.0f;
    std::size_t lastSpace = std::string::npos;
    // Closes the line at end and starts the next at next; the two differ when a space or line
    // break between them is dropped.
    auto finish = [&](std::size_t end, std::size_t next) {
        line.end = end;
        while (line.end > line.begin && chars[line.end - 1].code == U' ') {
            --line.end;
        }
        line.width = 0.0f;
        float size = 0.0f;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            line.width += chars[k].advance;
            size = std::max(size, chars[k].run->size);
        }
        // A line without characters keeps the fallback size, so blank lines still have height.
        if (size > 0.0f) {
            line.size = size;
        }
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        line.size = emptySize;
        pen = 0.0f;
        lastSpace = std::string::npos;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.code == U'\n') {
            finish(i, i + 1);
            continue;
        }
        // Spaces may hang past the edge and never cause a break. Requiring a character already on
        // the line means a very narrow box gets one letter per line, not empty lines.
        if (wrap && c.code != U' ' && pen + c.advance > maxWidth && i > line.begin) {
            if (lastSpace != std::string::npos && lastSpace > line.begin) {
                const std::size_t next = lastSpace + 1;
                finish(lastSpace, next);
                // The letters after the space were already passed, so their widths are counted
                // again for the new line. With advances of 10 and a width of 50, "aa bbb" breaks
                // at the third b, and the pen restarts at 20.
                for (std::size_t k = next; k < i; ++k) {
                    pen += chars[k].advance;
                }
            } else {
                finish(i, i);
            }
        }
        if (c.code == U' ') {
            lastSpace = i;
        }
        pen += c.advance;
    }
    finish(chars.size(), chars.size());
    return lines;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, const std::vector<TextRun>& runs,
                            const TextSettings& settings) {
    TextLayoutResult result;
    const float scale = settings.renderScale > 0.0f ? settings.renderScale : 1.0f;
    std::vector<std::u32string> decoded;
    decoded.reserve(runs.size());
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        decoded.push_back(DecodeUtf8(run.text));
        const int px = PixelSize(run.size, scale);
        for (char32_t code : decoded.back()) {
            const float advance = code == U'\n' ? 0.0f : font.GetGlyph(code, px).advance / scale;
            chars.push_back(Char{code, &run, advance});
        }
    }
    const float emptySize = runs.empty() ? 0.0f : runs.back().size;
    const Rect r = settings.rect;
    for (const Line& line : BreakLines(chars, Mathf::Infinity, false, emptySize)) {
        result.preferredWidth = std::max(result.preferredWidth, line.width);
    }
    const std::vector<Line> lines = BreakLines(chars, r.width, settings.wrap, emptySize);
    std::vector<float> heights;
    float total = 0.0f;
    for (const Line& line : lines) {
        const FontMetrics m = font.Metrics(PixelSize(line.size, scale));
        heights.push_back(m.lineHeight / scale * settings.lineSpacing);
        total += heights.back();
    }
    result.preferredHeight = total;
    const float shownHeight = settings.truncate ? std::min(total, r.height) : total;
    // In a box 100 high, 40 units of middle-aligned text start 30 below the top. Without
    // truncation, 140 units start 20 above it and overflow both ways; with it, the shown height is
    // capped at 100 and the text starts at the top.
    float top = r.yMax() - (r.height - shownHeight) * AnchorFraction(settings.alignment, 1);
    float used = 0.0f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // The small tolerance keeps rounding from dropping the last line of a box sized exactly to
        // its text.
        if (settings.truncate && used + heights[li] > r.height + 1e-3f) {
            break;
        }
        used += heights[li];
        std::u32string text;
        const FontMetrics m = font.Metrics(PixelSize(line.size, scale));
        const float baseline = top - m.ascender / scale;
        float pen = r.xMin() + (r.width - line.width) * AnchorFraction(settings.alignment, 0);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            text.push_back(c.code);
            const Glyph& g = font.GetGlyph(c.code, PixelSize(c.run->size, scale));
            // Glyphs without a picture, such as spaces, add no quad, but the pen still moves on.
            if (g.width > 0 && g.height > 0) {
                LaidGlyph laid;
                laid.rect =
                    Rect(pen + g.bearingX / scale, baseline + (g.bearingY - g.height) / scale,
                         g.width / scale, g.height / scale);
                laid.u0 = g.u0;
                laid.v0 = g.v0;
                laid.u1 = g.u1;
                laid.v1 = g.v1;
                laid.color = c.run->color;
                laid.tagged = c.run->tagged;
                result.glyphs.push_back(laid);
            }
            pen += c.advance;
        }
        result.lines.push_back(text);
        top -= heights[li];
    }
    return result;
}

}  // namespace engine
