/*
 * Checks how a text component breaks, aligns, truncates and styles its text, how it reports its
 * preferred size to a layout group, and how it copes with a font atlas that fills up. The tests
 * set fields on the component and call Layout again, which must reflect the new values without a
 * frame being run. Glyph rectangles are in the label's own space, with the origin at its centre
 * and y pointing up.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class TextLabel : public testing::Test {
protected:
    Text* Label(const std::string& s, Vector2 size) {
        Canvas* canvas = test::MakeCanvas();
        auto* rt = test::MakeRect("Label", canvas->transform(), {0, 0}, size);
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 30;
        return t;
    }

    Engine engine;
};

TEST_F(TextLabel, WrapsAtSpacesAndBreaksLines) {
    Text* t = Label("Use bottom right buttons to place track.\nClick here", {300, 400});
    const auto& lines = t->Layout().lines;
    // The sentence must wrap into two lines or more, and the explicit break adds the last one.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), U"Click here");
    std::u32string joined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NE(lines[i].front(), U' ');
        EXPECT_NE(lines[i].back(), U' ');
        // Puts back the space dropped at each wrap, except after the sentence's last line. With
        // three lines, i = 0 adds a space and i = 1 does not.
        joined += lines[i] + (i + 2 < lines.size() ? U" " : U"");
    }
    EXPECT_EQ(joined, U"Use bottom right buttons to place track.");
    for (const LaidGlyph& g : t->Layout().glyphs) {
        // The label is 300 wide about its centre, so the ink must lie within 150 either way, with
        // half a pixel of slack.
        EXPECT_GE(g.rect.xMin(), -150.5f);
        EXPECT_LE(g.rect.xMax(), 150.5f);
    }
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    // Without wrapping, just the explicit break is left.
    EXPECT_EQ(t->Layout().lines.size(), 2u);
    EXPECT_GT(t->preferredWidth(), 300.0f);
}

TEST_F(TextLabel, LongWordBreaksBetweenLetters) {
    // There is no space to wrap at, so more than one line means the word itself was split.
    Text* t = Label("Supercalifragilistic", {80, 400});
    EXPECT_GT(t->Layout().lines.size(), 1u);
}

TEST_F(TextLabel, AlignmentPlacesLinesInTheRect) {
    struct Case {
        TextAnchor anchor;
        float expectX;  // 0 left, 0.5 centre, 1 right: where the ink sits in the 400 px width
        float expectY;  // 0 top, 1 bottom
    };
    Text* t = Label("HINT", {400, 200});
    for (const Case c :
         {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
          Case{TextAnchor::LowerRight, 1, 1}}) {
        t->alignment = c.anchor;
        const auto& glyphs = t->Layout().glyphs;
        ASSERT_EQ(glyphs.size(), 4u);
        const float left = glyphs.front().rect.xMin();
        const float right = glyphs.back().rect.xMax();
        const float free = 400 - (right - left);
        // The share of the free width that lies left of the ink. Ink 100 wide starting at -50
        // leaves 300 free with 150 on the left, which gives 0.5.
        EXPECT_NEAR((left + 200) / free, c.expectX, 0.05f);
        const float top = glyphs.front().rect.yMax();
        EXPECT_LE(top, 100.5f);
        // The rectangle runs from -100 to 100, so the ink must be within 40 of the top or bottom
        // edge. The middle case gets just the upper bound above.
        if (c.expectY == 0) {
            EXPECT_GT(top, 60.0f);
        } else if (c.expectY == 1) {
            EXPECT_LT(glyphs.front().rect.yMin(), -60.0f);
        }
    }
}

TEST_F(TextLabel, TruncatesLinesBelowTheRect) {
    Text* t = Label("one\ntwo\nthree\nfour", {300, 80});
    // At size 30 two lines fit into a height of 80 and a third does not, so it is dropped whole.
    EXPECT_EQ(t->Layout().lines.size(), 2u);
    t->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(t->Layout().lines.size(), 4u);
    EXPECT_GT(t->preferredHeight(), 4 * 30.0f);
}

TEST_F(TextLabel, RichTextColoursAndSizesGlyphs) {
    Text* t = Label("a<color=#FF0000><size=60>B", {800, 200});
    const auto& glyphs = t->Layout().glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FALSE(glyphs[0].tagged);
    EXPECT_TRUE(glyphs[1].tagged);
    EXPECT_EQ(glyphs[1].color, Color::red());
    // The tag doubles the size from 30 to 60; the factor of 1.5 leaves room for the two letters
    // having different shapes.
    EXPECT_GT(glyphs[1].rect.height, glyphs[0].rect.height * 1.5f);
    t->supportRichText = false;
    EXPECT_EQ(t->Layout().lines.front(), U"a<color=#FF0000><size=60>B");
}

TEST_F(TextLabel, FitsALayoutRow) {
    Canvas* canvas = test::MakeCanvas();
    auto* row = test::MakeRect("Row", canvas->transform(), {0, 0}, {600, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    // Spare width in the 600 wide row must stay unused, or the label would be stretched beyond its
    // preferred width.
    group->childForceExpandWidth = false;
    auto* label = test::MakeRect("Title", row, {0, 0}, {10, 100});
    Text* t = label->gameObject()->AddComponent<Text>();
    t->text = "SEASIDE PARK";
    t->fontSize = 40;
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(label->rect().width, t->preferredWidth(), 1e-3f);
    // The label began 10 wide, and this also rules out a match between two widths near zero.
    EXPECT_GT(label->rect().width, 200.0f);
}

TEST_F(TextLabel, FullAtlasStartsOverWithoutStrandingGlyphs) {
    // A font of its own, so the shared one keeps its atlas.
    const std::string letters = "ABCDEFGHIJ";
    Text* t = Label(letters, {6000, 700});
    t->font = std::make_shared<Font>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    // The generation counts how often the atlas started over, so the check at the end compares
    // against this value.
    const std::uint64_t start = t->font->generation();
    // Ever new sizes fill the 1024-pixel atlas several times over, so it
    // starts over while some of these labels are being laid out.
    for (int size = 150; size <= 250; size += 5) {
        t->fontSize = size;
        const auto& glyphs = t->Layout().glyphs;
        ASSERT_EQ(glyphs.size(), letters.size());
        // Each letter shown points where the current atlas holds it.
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            // If the layout kept coordinates from before a restart, they would differ from where
            // the font holds the letter now.
            const Glyph& held = t->font->GetGlyph(static_cast<char32_t>(letters[i]), size);
            EXPECT_EQ(glyphs[i].u0, held.u0) << letters[i] << " at " << size;
            EXPECT_EQ(glyphs[i].v0, held.v0) << letters[i] << " at " << size;
        }
    }
    // Proves that the atlas did start over at least twice, without which the loop would have
    // tested nothing special.
    EXPECT_GE(t->font->generation(), start + 2);
}

}  // namespace
}  // namespace engine
