/*
 * Holds samples given up front or made on demand. Both data() and the Prepare worker go through
 * the same once flag, so the synthesis completes only once and later callers share its result.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      samples_(static_cast<int>(samples.size())),
      data_(std::move(samples)) {
    if (frequency_ <= 0) {
        throw std::invalid_argument("AudioClip " + name_ + ": frequency must be positive");
    }
    // Uses up the flag, so data() does not call synthesise_, which is empty here.
    std::call_once(made_, [] {});
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int frequency, int samples, Synthesis synthesise)
    : name_(std::move(name)),
      frequency_(frequency),
      samples_(samples),
      synthesise_(std::move(synthesise)) {
    if (frequency_ <= 0 || samples_ < 0 || !synthesise_) {
        throw std::invalid_argument("AudioClip " + name_ +
                                    ": frequency, length and synthesis must be given");
    }
}

AudioClip::~AudioClip() {
    // The worker uses this object, and destroying a joinable thread would end the program.
    if (worker_.joinable()) {
        worker_.join();
    }
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples_) / frequency_);
}

const std::vector<float>& AudioClip::data() const {
    std::call_once(made_, [this] {
        data_ = synthesise_();
        // The voices count on the length given up front.
        data_.resize(static_cast<std::size_t>(samples_), 0.0f);
        // Set last, so a thread that sees ready() true also sees the finished samples.
        ready_.store(true, std::memory_order_release);
    });
    return data_;
}

void AudioClip::Prepare() const {
    // The worker stays joinable until the destructor, even when finished, so a second one is not
    // started.
    if (ready() || worker_.joinable()) {
        return;
    }
    worker_ = std::thread([this] { data(); });
}

}  // namespace engine
