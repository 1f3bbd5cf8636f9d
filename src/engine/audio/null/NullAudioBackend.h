#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Headless audio: no sound, but every voice runs for its clip's length in
// frame time, so a source is playing exactly as long as it would be heard.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void Open(AudioVoices& voices) override { voices_ = &voices; }
    void Close() override { voices_ = nullptr; }
    void Update(float deltaTime) override;

private:
    AudioVoices* voices_ = nullptr;
};

}  // namespace engine
