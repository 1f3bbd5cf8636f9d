/*
 * Produces repeatable 32-bit values from a seed and maps them onto int and float ranges. The
 * overloads without a source draw from the current Engine's, so an Engine must be current when
 * they are called.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

SeededRandom::SeededRandom(std::uint32_t seed) {
    Seed(seed);
}

void SeededRandom::Seed(std::uint32_t seed) {
    for (auto& word : s_) {
        // SplitMix advances seed by reference, so each word gets a different value.
        word = SplitMix(seed);
    }
    // An all-zero state would stay zero forever, as shifts, rotations and xors cannot leave it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) {
        s_[0] = 1;
    }
}

std::uint32_t SeededRandom::NextUInt() {
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(RandomSource& source, int a, int b) {
    if (b <= a) {
        return a;
    }
    // Widened first because b - a can overflow int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // The high word of value x span lies in [0, span): never b.
    auto offset = static_cast<std::int64_t>((source.NextUInt() * span) >> 32);
    // For a = 10, b = 16 and a draw of 0x80000000, offset is 3 and the result 13.
    return static_cast<int>(a + offset);
}

float Random::Range(RandomSource& source, float a, float b) {
    // Dividing by the largest value reaches both ends exactly.
    double unit = source.NextUInt() / 4294967295.0;
    double v = static_cast<double>(a) + (static_cast<double>(b) - a) * unit;
    // Keeps rounding from passing an end; min and max allow a > b.
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    return Range(Engine::Current().random(), a, b);
}
float Random::Range(float a, float b) {
    return Range(Engine::Current().random(), a, b);
}
float Random::value() {
    return Range(0.0f, 1.0f);
}
void Random::InitState(std::uint32_t seed) {
    Engine::Current().random().Seed(seed);
}

}  // namespace engine
