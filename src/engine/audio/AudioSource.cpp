/*
 * Drives voices in the current audio system for a component: one main voice held by id, plus a
 * list of one-shot ids that Stop ends along with it. The system is looked up on every call that
 * needs a voice, and without one nothing is started or stopped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = AudioSystem::Current(); audio != nullptr && voice_ != 0) {
        audio->voices().SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr) {
        return;
    }
    audio->voices().Stop(voice_);
    // The voice keeps its own copy of these settings, so a later SetClip or SetLoop waits for the
    // next Play.
    voice_ = audio->voices().Start({clip_, group_, volume_, loop_});
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr) {
        return;
    }
    audio->voices().Stop(voice_);
    voice_ = 0;
    for (VoiceId id : oneShots_) {
        audio->voices().Stop(id);
    }
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr && voice_ != 0 && audio->voices().IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr ? audio->voices().Time(voice_) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr) {
        return;
    }
    // Forgets one-shots that have ended, so the list does not grow with every shot.
    std::erase_if(oneShots_, [audio](VoiceId id) { return !audio->voices().IsPlaying(id); });
    const VoiceId id = audio->voices().Start(
        {std::move(clip), group_, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false});
    if (id != 0) {
        oneShots_.push_back(id);
    }
}

}  // namespace engine
