/*
 * Keeps a tree of volume groups under one master group and lets named parameters set their
 * volumes. Groups hold their parents by shared pointer, so the chain that EffectiveGain climbs
 * stays alive.
 */
#include "engine/audio/AudioMixer.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

// Multiplies linear gains from this group up to the root: factors of 0.5 here and 0.5 in the
// parent give 0.25. It is worked out at each call, so a parent's volume change takes effect at the
// next one.
float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->parent()) {
        gain *= DecibelsToLinear(group->volumeDecibels());
    }
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

AudioMixerGroupPtr AudioMixer::CreateGroup(const std::string& name,
                                           const AudioMixerGroupPtr& parent) {
    // Names must be unique because FindGroup returns the first match; "Master" is taken from the
    // start.
    if (FindGroup(name)) {
        throw std::invalid_argument("AudioMixer " + name_ + ": group " + name + " exists");
    }
    auto group = std::make_shared<AudioMixerGroup>(name, parent ? parent : master());
    groups_.push_back(group);
    return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : groups_) {
        if (group->name() == name) {
            return group;
        }
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, const AudioMixerGroupPtr& group) {
    // Exposing a parameter again points it at the new group.
    exposed_[parameter] = group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        return false;
    }
    it->second->setVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        // The caller's decibels value is left untouched for an unknown parameter.
        return false;
    }
    decibels = it->second->volumeDecibels();
    return true;
}

}  // namespace engine
