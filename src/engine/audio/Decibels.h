#pragma once

namespace engine {

// Mixer volumes are kept in decibels; sources and fades think in amplitude.
float LinearToDecibels(float linear);
float DecibelsToLinear(float decibels);

// The quietest level a mixer volume is driven to: -80 dB.
inline constexpr float kSilentDecibels = -80.0f;

}  // namespace engine
