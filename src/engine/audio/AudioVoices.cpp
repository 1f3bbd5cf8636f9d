/*
 * Keeps the list of sounding voices and moves each through its clip, either silently by seconds
 * (Advance) or while mixing (Render). Both go through Step, and a voice leaves the list when Step
 * answers false or Stop is called. One mutex guards the list, since the game loop and a device
 * thread may use it at once.
 */
#include "engine/audio/AudioVoices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioVoices::AudioVoices(int outputFrequency) : outputFrequency_(outputFrequency) {
    if (outputFrequency <= 0) {
        throw std::invalid_argument("AudioVoices: output frequency must be positive");
    }
}

VoiceId AudioVoices::Start(const VoiceSettings& settings) {
    if (!settings.clip || settings.clip->samples() == 0) {
        return 0;
    }
    if (prepareClips_) {
        // Done before taking the lock, so the mixing thread is not kept waiting by it.
        settings.clip->Prepare();
    }
    std::lock_guard lock(mutex_);
    // Ids count up and are not reused, so an old id matches nothing instead of a newer voice.
    const VoiceId id = nextId_++;
    voices_.push_back(Voice{id, settings, 0.0});
    return id;
}

void AudioVoices::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
}

// The caller must hold mutex_ and drop the pointer before releasing it, as adding or erasing
// voices moves them.
const AudioVoices::Voice* AudioVoices::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [id](const Voice& voice) { return voice.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

bool AudioVoices::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

void AudioVoices::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.id == id) {
            voice.settings.volume = volume;
        }
    }
}

float AudioVoices::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    if (voice == nullptr) {
        return 0.0f;
    }
    // Position counts clip samples, so the clip's own rate applies, not the output's: 11025
    // samples at 22050 Hz is 0.5 s.
    return static_cast<float>(voice->position / voice->settings.clip->frequency());
}

int AudioVoices::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

bool AudioVoices::Step(Voice& voice, double samples) {
    const auto length = static_cast<double>(voice.settings.clip->samples());
    voice.position += samples;
    if (voice.position < length) {
        return true;
    }
    if (!voice.settings.loop) {
        return false;
    }
    // A remainder, as one step can span several loops: position 250 in a clip of 100 samples
    // becomes 50.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioVoices::Advance(float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(seconds > 0.0f)) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [seconds](Voice& voice) {
        return !Step(voice, static_cast<double>(seconds) * voice.settings.clip->frequency());
    });
}

void AudioVoices::Render(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& voice) {
        const AudioClip& clip = *voice.settings.clip;
        // Clip samples per output frame: a 22050 Hz clip at 44100 Hz output moves 0.5, so each
        // clip sample spans two frames.
        const double step = static_cast<double>(clip.frequency()) / outputFrequency_;
        if (!clip.ready()) {
            // Still being made: silence, in time with the game.
            return !Step(voice, step * frames);
        }
        const std::vector<float>& data = clip.data();
        // Read once per call, so a group volume change is heard from the next block on.
        const float gain = voice.settings.volume *
                           (voice.settings.group ? voice.settings.group->EffectiveGain() : 1.0f);
        for (int frame = 0; frame < frames; ++frame) {
            // linear interpolation between neighbouring clip samples
            const auto index = static_cast<std::size_t>(voice.position);
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
            std::size_t next = index + 1;
            // Past the last sample a one-shot blends towards silence, a loop towards its first
            // sample.
            float following = 0.0f;
            if (next < data.size()) {
                following = data[next];
            } else if (voice.settings.loop) {
                following = data[0];
            }
            const float sample = data[index] + (following - data[index]) * fraction;
            for (int channel = 0; channel < channels; ++channel) {
                out[frame * channels + channel] += sample * gain;
            }
            // The voice must leave as soon as it ends, or the next frame would read past the
            // clip's data.
            if (!Step(voice, step)) {
                return true;
            }
        }
        return false;
    });
    // Clamped only after all voices are summed: two at 0.8 give 1.6, which becomes 1.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * channels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
