#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoices.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip into a mixer group. Without an audio system in the engine it
// stays silent and never reports playing.
class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Linear, 0..1; a change reaches the sound already playing.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return group_; }
    // Takes effect from the next Play.
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group) { group_ = std::move(group); }

    // Starts the clip from its beginning (again, if it is playing).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip started by Play is sounding (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float time() const;
    // Plays `clip` once over whatever is playing, at volume x `volumeScale`.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // A source stops when its object is deactivated or destroyed.
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    AudioMixerGroupPtr group_;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
