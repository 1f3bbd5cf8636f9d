#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)) {
    if (frequency_ <= 0) {
        throw std::invalid_argument("AudioClip " + name_ + ": frequency must be positive");
    }
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(data_.size()) / frequency_);
}

}  // namespace engine
