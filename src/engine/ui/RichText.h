#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    float size = 0.0f;
    // The colour came from a tag (it then keeps only the base colour's alpha).
    bool tagged = false;
};

// Splits marked-up text into runs. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, </color>, <size=N> (units), <size=N%> (of the size in force),
// </size>, <b>, </b>, <i>, </i> (accepted, drawn plain). A tag left open runs
// to the end; a closing tag with nothing open is dropped; anything else that
// looks like a tag is kept as text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize);

// "#RRGGBB", "#RRGGBBAA" or a basic colour name; empty when unreadable.
std::optional<Color> ParseHtmlColor(std::string_view value);

}  // namespace engine
