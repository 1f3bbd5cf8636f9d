#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is no voice

struct VoiceSettings {
    AudioClipPtr clip;
    std::shared_ptr<const AudioMixerGroup> group;  // none: straight to the output
    float volume = 1.0f;
    bool loop = false;
};

// Everything that sounds right now. The game loop starts and stops voices;
// a backend moves them on, either by mixing samples for a device (on its
// thread) or by letting time pass without output (headless).
class AudioVoices {
public:
    static constexpr int kOutputFrequency = 44100;

    explicit AudioVoices(int outputFrequency = kOutputFrequency);

    int outputFrequency() const { return outputFrequency_; }
    // A backend that mixes sets this: a clip whose samples are not made yet
    // is then made on a worker when its voice starts (silent until it is).
    void SetPrepareClips(bool prepare) { prepareClips_ = prepare; }

    // A clip without samples makes no voice and answers 0.
    VoiceId Start(const VoiceSettings& settings);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    // Seconds into the clip; 0 for a voice that is not playing.
    float Time(VoiceId id) const;
    int playingCount() const;

    // Moves every voice on by `seconds` without making sound.
    void Advance(float seconds);
    // Mixes `frames` frames of `channels` interleaved samples into `out`
    // (overwriting it) and moves every voice on by as much.
    void Render(float* out, int frames, int channels);

private:
    struct Voice {
        VoiceId id;
        VoiceSettings settings;
        double position;  // in clip samples
    };
    // Moves a voice on; false when a one-shot voice has reached its end.
    static bool Step(Voice& voice, double samples);
    const Voice* Find(VoiceId id) const;

    int outputFrequency_;
    bool prepareClips_ = false;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
