/*
 * Checks the built-in sprites by looking at their pixels. One test walks the whole list of names
 * and compares the pictures with one another, and the other samples points of the sliced panel.
 * Both read transparency through a helper that pulls the alpha bytes out of the texture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Alpha(const Sprite& s) {
    std::vector<std::uint8_t> alpha;
    const auto& px = s.texture->pixels();
    // Pixels are four bytes with alpha last, so the walk starts at index 3 and the result has one
    // entry per pixel in the same order.
    for (std::size_t i = 3; i < px.size(); i += 4) {
        alpha.push_back(px[i]);
    }
    return alpha;
}

TEST(SpriteLibrary, EveryNamedSpriteIsDrawnAndDistinct) {
    const std::vector<std::string> names = SpriteLibrary::Names();
    for (const char* needed : {"RoundedPanel", "Circle", "Star", "Lock", "Coin", "ArrowLeft",
                               "ArrowRight", "Hint", "Video", "Ticket"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
    std::set<std::vector<std::uint8_t>> pictures;
    for (const std::string& name : names) {
        const SpritePtr s = SpriteLibrary::Get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        // Equal pointers show that a second request returns the same sprite object.
        EXPECT_EQ(SpriteLibrary::Get(name), s) << name << " is drawn once";
        ASSERT_NE(s->texture, nullptr) << name;
        EXPECT_EQ(s->size(), Vector2(static_cast<float>(s->texture->width()),
                                     static_cast<float>(s->texture->height())))
            << name;
        const auto alpha = Alpha(*s);
        int opaque = 0;
        for (std::uint8_t a : alpha) {
            opaque += a == 255 ? 1 : 0;
        }
        // More than a twentieth of the pixels must be fully opaque, so a 64 x 64 picture needs
        // over 204.
        EXPECT_GT(opaque, static_cast<int>(alpha.size()) / 20) << name << " has a body";
        if (name != "Square") {
            EXPECT_EQ(alpha.front(), 0) << name << " leaves its corner clear";
        }
        // The set compares whole pixel buffers, colour included, and insert reports false when an
        // equal one is already there.
        EXPECT_TRUE(pictures.insert(s->texture->pixels()).second)
            << name << " repeats another sprite";
    }
    EXPECT_EQ(SpriteLibrary::Get("NoSuchSprite"), nullptr);
}

TEST(SpriteLibrary, RoundedPanelSlicesAroundItsRounding) {
    const SpritePtr panel = SpriteLibrary::Get("RoundedPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->hasBorder());
    const int w = panel->texture->width();
    const auto alpha = Alpha(*panel);
    // Rows are stored one after another, so pixel (x, y) is at y * w + x. The samples below use w
    // for the height too, which takes the panel to be square.
    const auto at = [&](int x, int y) { return alpha[static_cast<std::size_t>(y * w + x)]; };
    const int border = static_cast<int>(panel->borderLeft);
    // The rounding stays inside the border, so stretching the middle keeps it.
    EXPECT_EQ(at(0, 0), 0);
    // Column border is the first one past the left slice. It must already be solid on the edge
    // row, or the curve would reach into the part that stretches.
    EXPECT_EQ(at(border, 0), 255);
    EXPECT_EQ(at(0, border), 255);
    EXPECT_EQ(at(w / 2, w / 2), 255);
    EXPECT_EQ(at(w - 1, w - 1), 0);
}

}  // namespace
}  // namespace engine
