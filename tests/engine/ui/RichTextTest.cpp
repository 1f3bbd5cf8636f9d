/*
 * Checks how marked-up text is split into runs that carry their own colour and size. Each case
 * gives an input and the runs expected from it, parsed with white and size 40 as the base style,
 * so text outside a tag must come back with those two values. Malformed and unknown tags are
 * covered as well as good ones.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

const Color kOrange{0xF4 / 255.0f, 0x7E / 255.0f, 0x1B / 255.0f, 1.0f};

struct RunSpec {
    std::string text;
    Color color;
    float size;
};

struct RichCase {
    const char* name;
    std::string input;
    std::vector<RunSpec> expected;
};

// Names the case in test listings.
void PrintTo(const RichCase& c, std::ostream* os) {
    *os << c.name;
}

// A percent size applies to the size in force, not to the base: 40% of 40 is 16, and 80% inside
// that is 12.8. A tag that cannot be read stays in the text, while a stray closing tag vanishes
// and leaves its neighbours joined in one run.
const RichCase kCases[] = {
    {"plain", "MOVES: 3", {{"MOVES: 3", Color::white(), 40}}},
    {"colour",
     "Choose an entrance. <color=#F47E1B>Tap a marker.</color>",
     {{"Choose an entrance. ", Color::white(), 40}, {"Tap a marker.", kOrange, 40}}},
    {"unclosed colour runs to the end",
     "You have <color=#F47E1B>3 tickets",
     {{"You have ", Color::white(), 40}, {"3 tickets", kOrange, 40}}},
    {"percent sizes nest",
     "Crossing<size=40%>\n\n<size=80%><color=#F47E1B>Tracks</color>",
     {{"Crossing", Color::white(), 40}, {"\n\n", Color::white(), 16}, {"Tracks", kOrange, 12.8f}}},
    {"absolute size and close",
     "<size=20>a</size>b",
     {{"a", Color::white(), 20}, {"b", Color::white(), 40}}},
    {"stray closing tag dropped", "a</color>b", {{"ab", Color::white(), 40}}},
    {"unknown tag kept as text", "x <sprite=1> y", {{"x <sprite=1> y", Color::white(), 40}}},
    {"bad colour kept as text", "<color=#12>z", {{"<color=#12>z", Color::white(), 40}}},
    {"unterminated bracket", "a < b", {{"a < b", Color::white(), 40}}},
    {"alpha and names",
     "<color=#FF000080>r</color><color=yellow>y",
     {{"r", Color(1, 0, 0, 128 / 255.0f), 40}, {"y", Color::yellow(), 40}}},
    {"bold accepted", "<b>Next</b>", {{"Next", Color::white(), 40}}},
};

class RichTextParse : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, Runs) {
    const auto runs = ParseRichText(GetParam().input, Color::white(), 40);
    const auto& expected = GetParam().expected;
    // Stops here on a count mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_NEAR(runs[i].color.r, expected[i].color.r, 1e-4f) << i;
        EXPECT_NEAR(runs[i].color.g, expected[i].color.g, 1e-4f) << i;
        EXPECT_NEAR(runs[i].color.b, expected[i].color.b, 1e-4f) << i;
        EXPECT_NEAR(runs[i].color.a, expected[i].color.a, 1e-4f) << i;
        EXPECT_NEAR(runs[i].size, expected[i].size, 1e-4f) << i;
    }
}

// Test names may hold only letters, digits and underscores, so "percent sizes nest" becomes
// percent_sizes_nest. Two case names must not become equal after this replacement.
INSTANTIATE_TEST_SUITE_P(RichText, RichTextParse, testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return n;
});

}  // namespace
}  // namespace engine
