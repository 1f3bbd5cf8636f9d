#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace leveldesign {

// A small seeded generator with its own arithmetic, so that a design replays
// the same on every compiler and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 <= result < n
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[i], items[Below(i + 1)]);
        }
    }

private:
    std::uint64_t state_;
};

inline std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    return Rng(a * 0x100000001B3ULL ^ (b + 0x9E3779B97F4A7C15ULL)).Next();
}

}  // namespace leveldesign
