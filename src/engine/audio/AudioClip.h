#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono clip of float samples in -1..1. Clips are shared and never change
// once made, so the mixing thread may read them without a lock.
class AudioClip {
public:
    AudioClip(std::string name, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const;
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    int frequency_;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
