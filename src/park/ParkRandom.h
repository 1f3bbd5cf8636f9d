#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"

namespace loopvard {

// The park's own random numbers. Guests, rides and cannons draw from this
// stream, never from the engine's, so a park full of guests leaves the
// level's own draws (the camera's quarter, the scenery's timing) as they were.
// Seeded from the engine's seed when it has one. Joins the current engine on
// first use; tests may hand it their own source.
class ParkRandom : public engine::EngineSystem {
public:
    explicit ParkRandom(std::unique_ptr<engine::RandomSource> source);

    static ParkRandom& Current();
    void SetSource(std::unique_ptr<engine::RandomSource> source) { source_ = std::move(source); }

    // An int in [a, b): never b.
    static int Range(int a, int b);
    // A float in [a, b], both ends possible.
    static float Range(float a, float b);

private:
    std::unique_ptr<engine::RandomSource> source_;
};

}  // namespace loopvard
