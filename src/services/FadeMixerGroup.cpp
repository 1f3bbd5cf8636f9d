/*
 * Moves an exposed mixer parameter, held in decibels, by converting it to linear amplitude,
 * interpolating there and writing decibels back each frame.
 */
#include "services/FadeMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace loopvard {

engine::Routine FadeMixerGroup::StartFade(engine::AudioMixerPtr audioMixer,
                                          const char* exposedParam, float duration,
                                          float targetVolume) {
    float currentTime = 0.0f;
    float currentVol = 0.0f;  // an unknown parameter reads as full volume
    audioMixer->GetFloat(exposedParam, currentVol);
    currentVol = std::pow(10.0f, currentVol / 20.0f);
    // Keeps log10 finite: a target of 0 ends at 0.0001, which is -80 dB.
    const float targetValue = std::clamp(targetVolume, 0.0001f, 1.0f);

    while (currentTime < duration) {
        currentTime += engine::Time::deltaTime();
        const float newVol =
            currentVol + (targetValue - currentVol) * std::min(1.0f, currentTime / duration);
        audioMixer->SetFloat(exposedParam, std::log10(newVol) * 20.0f);
        co_await engine::NextFrame{};
    }
    // The only write when the duration is zero or negative, since the loop is then skipped.
    audioMixer->SetFloat(exposedParam, std::log10(targetValue) * 20.0f);
}

}  // namespace loopvard
