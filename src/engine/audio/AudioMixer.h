#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One group of a mixer: a volume in decibels applied to everything routed
// into it and, through its parent, up to the master group.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const AudioMixerGroup* parent() const { return parent_.get(); }

    float volumeDecibels() const { return volume_.load(std::memory_order_relaxed); }
    void setVolumeDecibels(float decibels) { volume_.store(decibels, std::memory_order_relaxed); }

    // Linear gain of this group times that of every group above it. Safe to
    // call from the mixing thread.
    float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<const AudioMixerGroup> parent_;
    std::atomic<float> volume_{0.0f};
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// A mixer: a tree of groups under "Master", and named parameters exposed to
// code, each one the volume of one group in decibels.
class AudioMixer {
public:
    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }
    const AudioMixerGroupPtr& master() const { return groups_.front(); }

    // A new group under `parent` (the master group when none is given).
    // Group names are unique within a mixer.
    AudioMixerGroupPtr CreateGroup(const std::string& name,
                                   const AudioMixerGroupPtr& parent = nullptr);
    AudioMixerGroupPtr FindGroup(const std::string& name) const;
    const std::vector<AudioMixerGroupPtr>& groups() const { return groups_; }

    // Exposes the volume of `group` as `parameter`.
    void ExposeVolume(const std::string& parameter, const AudioMixerGroupPtr& group);

    // Both answer false for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

private:
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, AudioMixerGroupPtr, std::less<>> exposed_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
