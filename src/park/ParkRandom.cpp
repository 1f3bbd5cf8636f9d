/*
 * Serves the park's draws from one ParkRandom held as a system of the current engine, created by
 * the first draw that finds none.
 */
#include "park/ParkRandom.h"

#include <random>

#include "engine/core/Engine.h"

namespace loopvard {

namespace {
// Keeps the park's stream apart from the engine's under the same seed.
constexpr std::uint32_t PARK_STREAM = 0x9E3779B9u;
}  // namespace

ParkRandom::ParkRandom(std::unique_ptr<engine::RandomSource> source) : source_(std::move(source)) {}

ParkRandom& ParkRandom::Current() {
    engine::Engine& e = engine::Engine::Current();
    if (ParkRandom* park = e.GetSystem<ParkRandom>()) {
        return *park;
    }
    // A seeded engine gives the same park sequence on each run; without a seed random_device picks
    // one, so runs differ.
    const std::uint32_t seed = e.seed() ? *e.seed() ^ PARK_STREAM : std::random_device{}();
    return e.AddSystem(std::make_unique<ParkRandom>(std::make_unique<engine::SeededRandom>(seed)));
}

int ParkRandom::Range(int a, int b) {
    return engine::Random::Range(*Current().source_, a, b);
}

float ParkRandom::Range(float a, float b) {
    return engine::Random::Range(*Current().source_, a, b);
}

}  // namespace loopvard
