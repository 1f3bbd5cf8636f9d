/*
 * Splits marked-up text into styled runs and reads colour values. The parser scans the text once,
 * gathering plain characters in a pending string, with a stack of colours and a stack of sizes
 * whose last entries are the style in force. A tag that changes the style flushes the pending text
 * first, so that text keeps the style it was written under. The first entry of each stack is the
 * base style and is not popped.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // tolower takes an int in the range of unsigned char, so a negative char has to be converted
    // first.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
    {"green", Color::green()}, {"blue", Color::blue()},   {"yellow", Color::yellow()},
    {"grey", Color::gray()},   {"gray", Color::gray()},   {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
};

bool ParseSize(std::string_view value, float current, float& out) {
    bool percent = false;
    if (!value.empty() && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    }
    float number = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "12px" fails, as do an empty value and a negative
    // number. On failure out is left as it was.
    if (ec != std::errc() || end != value.data() + value.size() || number < 0.0f) {
        return false;
    }
    // With a size of 20 in force, 150% gives 30, so nested percentages multiply.
    out = percent ? current * number / 100.0f : number;
    return true;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view value) {
    // The length check stops a lone quote from counting as both the opening and the closing one.
    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        float channels[4] = {1, 1, 1, 1};
        // The length is 6 or 8 here, so i + 1 stays in range; with 6 digits the alpha keeps its 1.
        // The pair "80" gives 8 * 16 + 0 = 128, or about 0.502.
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) {
            return named.color;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) {
            // The depth of the colour stack decides the tagged flag, so text inside a size tag
            // alone stays untagged. Skipping empty text means adjacent tags make no empty runs.
            runs.push_back(TextRun{pending, colors.back(), sizes.back(), colors.size() > 1});
            pending.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                std::optional<Color> color;
                float size = 0.0f;
                // A colour that cannot be read falls through the chain to known = false, which
                // keeps the tag as text.
                if (tag.starts_with("color=") && (color = ParseHtmlColor(tag.substr(6)))) {
                    flush();
                    colors.push_back(*color);
                } else if (tag.starts_with("size=") &&
                           ParseSize(tag.substr(5), sizes.back(), size)) {
                    flush();
                    sizes.push_back(size);
                } else if (tag == "/color") {
                    // The two stacks are independent, so a colour may close while a size opened
                    // after it stays in force.
                    if (colors.size() > 1) {
                        flush();
                        colors.pop_back();
                    }
                } else if (tag == "/size") {
                    if (sizes.size() > 1) {
                        flush();
                        sizes.pop_back();
                    }
                } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only the '<' is taken here and the scan goes on right behind it, so
        // in "<x<b>" the inner <b> is still recognised.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

}  // namespace engine
