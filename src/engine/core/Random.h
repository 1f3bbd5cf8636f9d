#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A source of uniformly distributed 32-bit values. The engine holds one; tests
// may hand it their own (Engine::SetRandomSource).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t NextUInt() = 0;
    virtual void Seed(std::uint32_t seed) = 0;
};

// The default source: xoshiro128**, the same sequence on every platform.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed);
    std::uint32_t NextUInt() override;
    void Seed(std::uint32_t seed) override;

private:
    std::uint32_t s_[4];
};

// Statics over the current Engine's random source.
struct Random {
    // An int in [a, b): never b; a when b <= a.
    static int Range(int a, int b);
    // A float in [a, b], both ends possible (order of a and b does not matter).
    static float Range(float a, float b);
    // A float in [0, 1].
    static float value();
    static void InitState(std::uint32_t seed);

    // The same mappings over any source.
    static int Range(RandomSource& source, int a, int b);
    static float Range(RandomSource& source, float a, float b);
};

}  // namespace engine
