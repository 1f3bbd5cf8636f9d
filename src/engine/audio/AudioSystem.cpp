/*
 * Ties the voices to a backend and keeps clips and mixers by name. AddAudioSystem picks the
 * backend, the constructor opens it on the voices, and FrameUpdate then passes it the frame time.
 * Other code reaches all this through Current, which answers null without an engine.
 */
#include "engine/audio/AudioSystem.h"

#include <utility>

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // voices_ is declared before backend_, so it exists by now and is destroyed after the backend.
    backend_->Open(voices_);
}

AudioSystem::~AudioSystem() {
    backend_->Close();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::AddClip(AudioClipPtr clip) {
    const std::string name = clip->name();
    // Replacing a clip drops only the map's reference; a voice playing the old one holds its own.
    clips_[name] = std::move(clip);
}

AudioClipPtr AudioSystem::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioSystem::AddMixer(AudioMixerPtr mixer) {
    const std::string name = mixer->name();
    mixers_[name] = std::move(mixer);
}

AudioMixerPtr AudioSystem::FindMixer(const std::string& name) const {
    auto it = mixers_.find(name);
    return it == mixers_.end() ? nullptr : it->second;
}

void AudioSystem::FrameUpdate() {
    backend_->Update(Time::unscaledDeltaTime());
}

AudioSystem& AddAudioSystem(Engine& engine, bool withDevice) {
    std::unique_ptr<AudioBackend> backend;
    bool deviceMissing = false;
    if (withDevice) {
        std::string error;
        backend = SdlAudioBackend::Create(error);
        // Tells a device that failed to open from one never asked for: both get the null backend,
        // but only the first warns.
        deviceMissing = backend == nullptr;
    }
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    if (deviceMissing) {
        // SDL's reason names only the last driver it tried; one line says it all.
        Log::Warning("no sound device; running without sound");
    } else {
        Log::Info(std::string("Audio backend: ") + backend->name());
    }
    return engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

}  // namespace engine
