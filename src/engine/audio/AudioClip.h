#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A mono clip of float samples in -1..1. Clips are shared and never change
// once made, so the mixing thread may read them without a lock.
//
// A clip may also be made late: its length is known at once, its samples are
// made when first asked for, or on a worker thread once Prepare() is called.
// Until then only a device would miss them, and it plays silence.
class AudioClip {
public:
    using Synthesis = std::function<std::vector<float>()>;

    AudioClip(std::string name, int frequency, std::vector<float> samples);
    AudioClip(std::string name, int frequency, int samples, Synthesis synthesise);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int samples() const { return samples_; }
    float length() const;
    // Makes the samples first if they are not made yet (waiting for a worker
    // that is making them).
    const std::vector<float>& data() const;
    // The samples are made; data() will not wait.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Starts making the samples on a worker thread, once; the game loop calls it.
    void Prepare() const;

private:
    std::string name_;
    int frequency_;
    int samples_;
    Synthesis synthesise_;
    mutable std::vector<float> data_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    mutable std::thread worker_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
