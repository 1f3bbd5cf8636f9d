/*
 * Checks color conversion between floats and bytes, and which edges belong to a Rect.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Color, ConvertsToBytesRoundedAndClamped) {
    // 0.5 * 255 is 127.5 and rounds up to 128; 2.0 is clamped to 255.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 2.0f)), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color32(Color(-1.0f, 0.2f, 1.0f)), Color32(0, 51, 255, 255));
    Color back = Color32(10, 20, 30, 40);
    EXPECT_EQ(Color32(back), Color32(10, 20, 30, 40));
}

TEST(Rect, ContainsMinEdgesNotMaxEdges) {
    // Spans x 10 to 110 and y 20 to 70.
    Rect r(10, 20, 100, 50);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({110, 20}));
    EXPECT_FALSE(r.Contains({50, 70}));
    EXPECT_TRUE(r.Overlaps(Rect(100, 60, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));
}

}  // namespace
}  // namespace engine
