#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoices.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

// The engine's audio: the voices, the backend that makes them heard, and the
// run's audio assets (clips and mixers, which outlive scenes as a game's
// assets do). Sources find it through the current engine.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The current engine's audio system; null when it has none.
    static AudioSystem* Current();

    AudioVoices& voices() { return voices_; }
    AudioBackend& backend() { return *backend_; }

    // Assets by name; adding a name again replaces it.
    void AddClip(AudioClipPtr clip);
    AudioClipPtr FindClip(const std::string& name) const;
    void AddMixer(AudioMixerPtr mixer);
    AudioMixerPtr FindMixer(const std::string& name) const;

    // Moves the voices on by the frame's real time.
    void FrameUpdate() override;

private:
    AudioVoices voices_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::map<std::string, AudioMixerPtr, std::less<>> mixers_;
};

// Adds an audio system to `engine`: the sound device when `withDevice` and
// one can be opened, otherwise (headless, or no device) the null backend.
AudioSystem& AddAudioSystem(Engine& engine, bool withDevice);

}  // namespace engine
