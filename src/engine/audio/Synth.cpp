/*
 * Builds clips from code by summing tones into a buffer of samples. The ClipBuilder constructor
 * sizes the buffer, each Add lays one oscillator or noise tone over what is there, shaped by
 * Envelope, and Build scales a copy into a clip. Noise draws on a state shared by all tones of a
 * builder, so the order of Add calls changes the result.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

float Oscillator(Waveform wave, double phase) {
    // phase in cycles, 0..1
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: {
            // a quarter cycle on, so a triangle starts at zero like a sine
            const double q = phase + 0.25 - std::floor(phase + 0.25);
            // Phase 0 gives q = 0.25 and value 0; phase 0.25 gives q = 0.5 and the peak, 1.
            return static_cast<float>(q < 0.5 ? 4.0 * q - 1.0 : 3.0 - 4.0 * q);
        }
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        // Noise has no phase; Add takes it from NextNoise instead.
        case Waveform::Noise:
            break;
    }
    return 0.0f;
}

// Level at `t` seconds into the tone. The factors multiply, so overlapping attack and release both
// apply: amplitude 0.5 halfway through the attack alone gives 0.25.
float Envelope(const Tone& tone, float t) {
    float level = tone.amplitude;
    if (tone.attack > 0.0f && t < tone.attack) {
        level *= t / tone.attack;
    }
    const float untilEnd = tone.duration - t;
    if (tone.release > 0.0f && untilEnd < tone.release) {
        level *= std::max(0.0f, untilEnd / tone.release);
    }
    if (tone.decay > 0.0f) {
        level *= std::exp(-tone.decay * t);
    }
    return level;
}

}  // namespace

float NoteFrequency(int midiNote) {
    // Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// A zero seed becomes 1, because xorshift can never leave a state of zero.
ClipBuilder::ClipBuilder(float length, bool loop, int frequency, std::uint32_t noiseSeed)
    : frequency_(frequency), loop_(loop), noiseState_(noiseSeed == 0 ? 1 : noiseSeed) {
    if (frequency <= 0 || !(length > 0.0f)) {
        throw std::invalid_argument("ClipBuilder: length and frequency must be positive");
    }
    samples_.assign(static_cast<std::size_t>(SampleCount(length, frequency)), 0.0f);
}

int ClipBuilder::SampleCount(float length, int frequency) {
    return static_cast<int>(std::lround(length * frequency));
}

float ClipBuilder::NextNoise() {
    // xorshift32: the same seed gives the same clip on every run
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Maps the 32-bit state onto -1..1: 0x80000000 gives 0.
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void ClipBuilder::Add(const Tone& tone) {
    const auto count = static_cast<long>(samples_.size());
    const long first = std::lround(tone.start * frequency_);
    const long length = std::lround(tone.duration * frequency_);
    const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    // Share of the gap to the new noise value closed per sample: about 0.25 for 1000 Hz at 22050
    // Hz. At 1 the noise passes unfiltered.
    const float smoothing =
        tone.lowPass > 0.0f
            ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.lowPass / frequency_)
            : 1.0f;
    double phase = 0.0;
    float filtered = 0.0f;
    for (long i = 0; i < length; ++i) {
        long index = first + i;
        if (loop_) {
            // % keeps the sign in C++, hence the added count: with 100 samples, 105 lands on 5 and
            // -3 on 97.
            index = ((index % count) + count) % count;
        } else if (index < 0 || index >= count) {
            continue;
        }
        const float t = static_cast<float>(i) / frequency_;
        float value;
        if (tone.wave == Waveform::Noise) {
            filtered += smoothing * (NextNoise() - filtered);
            value = filtered;
        } else {
            value = Oscillator(tone.wave, phase);
            const float progress = static_cast<float>(i) / static_cast<float>(length);
            const float hertz = tone.frequency + (endFrequency - tone.frequency) * progress;
            // Summing phase step by step keeps the wave continuous while the pitch glides;
            // computing it from `t` and the current pitch would not.
            phase += static_cast<double>(hertz) / frequency_;
            phase -= std::floor(phase);
        }
        samples_[static_cast<std::size_t>(index)] += value * Envelope(tone, t);
    }
}

AudioClipPtr ClipBuilder::Build(const std::string& name, float peak) const {
    float loudest = 0.0f;
    for (float sample : samples_) {
        loudest = std::max(loudest, std::abs(sample));
    }
    std::vector<float> scaled = samples_;
    // A silent clip stays as it is, which avoids dividing by zero. Otherwise a loudest sample of
    // 1.8 with peak 0.9 halves everything.
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& sample : scaled) {
            sample *= scale;
        }
    }
    return std::make_shared<const AudioClip>(name, frequency_, std::move(scaled));
}

}  // namespace engine
