#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The root "LoadingScreenCanvas" of every scene: the scene loader with its
// canvas, alpha group and animator (triggers "Start" and "End"), and below it
// the loading screen, its full-screen picture and the progress bar's fill.
// `mixer` is the scene's mixer, whose "MusicVolume" a scene change fades.
engine::GameObject* BuildLoadingScreenCanvas(engine::AudioMixerPtr mixer);

}  // namespace loopvard::scenes
