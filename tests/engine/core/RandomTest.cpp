/*
 * Checks the limits of both Range overloads and the repeatability of seeded draws. A source with a
 * fixed output replaces the engine's own, so the lowest and highest raw values can be forced
 * through the range arithmetic.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Returns the values it was given, in turn.
class FixedSource : public RandomSource {
public:
    explicit FixedSource(std::uint32_t v) : value(v) {}
    // The same value comes back on each call until the test changes the field.
    std::uint32_t NextUInt() override { return value; }
    void Seed(std::uint32_t) override {}
    std::uint32_t value;
};

TEST(Random, RangeEndsAreExactlyAsPromised) {
    Engine engine;
    auto source = std::make_unique<FixedSource>(0);
    // Taken before the move. The engine then owns the source, so this pointer is good while the
    // engine lives.
    FixedSource* fixed = source.get();
    engine.SetRandomSource(std::move(source));

    EXPECT_EQ(Random::Range(3, 7), 3);
    EXPECT_FLOAT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    fixed->value = 0xFFFFFFFFu;
    EXPECT_EQ(Random::Range(3, 7), 6);           // never 7
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);  // the upper end itself
    EXPECT_EQ(Random::Range(-5, -4), -5);
    // This span does not fit in an int, so the width has to be worked out without signed overflow.
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max() - 1);
    // Empty or reversed integer ranges give the lower argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, SeededSequencesRepeatAndCoverTheRange) {
    Engine a(EngineOptions{.seed = 42});
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        first.push_back(Random::Range(0, 4));
        seen.insert(first.back());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Reseeding must restart the very sequence that the engine option began.
    Random::InitState(42);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Random::Range(0, 4), first[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace engine
