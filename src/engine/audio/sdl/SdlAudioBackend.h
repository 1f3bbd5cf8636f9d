#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The sound device through SDL2: the device's thread pulls mixed samples
// from the voices.
class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device (paused until Open); nullptr with
    // `error` set when there is none.
    static std::unique_ptr<SdlAudioBackend> Create(std::string& error);
    ~SdlAudioBackend() override;

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    void Open(AudioVoices& voices) override;
    void Close() override;
    void Update(float) override {}

private:
    SdlAudioBackend() = default;
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    AudioVoices* voices_ = nullptr;  // guarded by the device lock
};

}  // namespace engine
