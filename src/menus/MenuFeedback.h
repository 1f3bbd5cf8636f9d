#pragma once

#include "engine/core/Object.h"

namespace loopvard {

class AudioManager;
class VibrationManager;

// The click sound and the medium haptic every menu button gives.
void PressFeedback(const engine::Handle<AudioManager>& audio,
                   const engine::Handle<VibrationManager>& vibration);

}  // namespace loopvard
