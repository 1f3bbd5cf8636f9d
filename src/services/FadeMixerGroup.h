#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Routine.h"

namespace loopvard {

// Timed volume changes of a mixer's exposed parameters.
class FadeMixerGroup {
public:
    // Moves `exposedParam` from its current level to `targetVolume` (linear,
    // clamped to 0.0001..1) over `duration` seconds, linearly in amplitude,
    // once per frame; run it on a component of the caller. A later fade of
    // the same parameter does not stop this one. The name is a literal: the
    // routine keeps it, without a copy, while it runs.
    static engine::Routine StartFade(engine::AudioMixerPtr audioMixer, const char* exposedParam,
                                     float duration, float targetVolume);
};

}  // namespace loopvard
