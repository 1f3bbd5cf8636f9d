/*
 * Moves the voices on by frame time, but only between Open and Close.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include "engine/audio/AudioVoices.h"

namespace engine {

void NullAudioBackend::Update(float deltaTime) {
    if (voices_ != nullptr) {
        voices_->Advance(deltaTime);
    }
}

}  // namespace engine
