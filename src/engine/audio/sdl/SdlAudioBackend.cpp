/*
 * Opens an SDL output device whose thread calls Fill, which mixes the voices straight into the
 * device's buffer. Create leaves the device paused, Open attaches the voices and starts it, and
 * Close pauses and detaches them.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioVoices.h"
#include "engine/audio/sdl/QuietAlsa.h"

namespace engine {

namespace {
constexpr int kChannels = 2;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string& error) {
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made only once SDL_InitSubSystem has succeeded, because the destructor undoes that call,
    // also when opening the device fails below.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = AudioVoices::kOutputFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = backend.get();
    // Without allowed changes SDL converts to what the device takes, so the
    // callback always gets the frequency, format and channels asked for.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (backend->device_ == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Open(AudioVoices& voices) {
    voices.SetPrepareClips(true);
    // The lock keeps Fill from running while the pointer changes.
    SDL_LockAudioDevice(device_);
    voices_ = &voices;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::Close() {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    // Once the lock is released Fill no longer touches the voices, so their owner may destroy
    // them.
    voices_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // 8192 bytes are 2048 floats, or 1024 stereo frames.
    const int samples = bytes / static_cast<int>(sizeof(float));
    if (backend->voices_ == nullptr) {
        std::fill(out, out + samples, 0.0f);
        return;
    }
    backend->voices_->Render(out, samples / kChannels, kChannels);
}

}  // namespace engine
