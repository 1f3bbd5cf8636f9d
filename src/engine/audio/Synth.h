#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice laid into a clip: an oscillator (or filtered noise) under an
// attack / release envelope with an optional exponential decay. Times in
// seconds, frequencies in hertz.
struct Tone {
    float start = 0.0f;
    float duration = 0.1f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // glide target; 0 keeps `frequency`
    Waveform wave = Waveform::Sine;
    float amplitude = 0.5f;
    float attack = 0.005f;
    float release = 0.02f;
    float decay = 0.0f;    // per second; 0 holds the level
    float lowPass = 0.0f;  // noise only: one-pole cut-off in hertz, 0 for none
};

// Frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteFrequency(int midiNote);

// Builds a clip by summing tones. A looping clip wraps whatever runs past
// its end back to its start, so the loop has no seam.
class ClipBuilder {
public:
    static constexpr int kDefaultFrequency = 22050;

    ClipBuilder(float length, bool loop, int frequency = kDefaultFrequency,
                std::uint32_t noiseSeed = 1);

    // How many samples a clip of `length` seconds holds.
    static int SampleCount(float length, int frequency);

    void Add(const Tone& tone);
    int frequency() const { return frequency_; }

    // Scales the sum so its loudest sample is `peak`, then makes the clip.
    AudioClipPtr Build(const std::string& name, float peak = 0.9f) const;

private:
    float NextNoise();

    int frequency_;
    bool loop_;
    std::uint32_t noiseState_;
    std::vector<float> samples_;
};

}  // namespace engine
