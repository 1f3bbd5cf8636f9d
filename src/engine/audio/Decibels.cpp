#include "engine/audio/Decibels.h"

#include <cmath>

namespace engine {

float LinearToDecibels(float linear) {
    // Zero and below have no logarithm; they are as quiet as the mixer goes.
    if (!(linear > 0.0f)) {
        return kSilentDecibels;
    }
    return 20.0f * std::log10(linear);
}

float DecibelsToLinear(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
