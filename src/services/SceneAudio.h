#pragma once

#include "engine/audio/AudioMixer.h"

namespace engine {
class AudioSystem;
class GameObject;
}  // namespace engine

namespace loopvard {

// The name of the game's one mixer among the audio system's assets.
inline constexpr const char* GAME_MIXER_NAME = "GameMixer";

// The game's mixer and every game sound, made once per audio system (the
// clips once per run) and kept as its assets.
engine::AudioMixerPtr LoadGameAudio(engine::AudioSystem& audio);

// Builds the root "Audio" of the scene being built: the `AudioManager` on it
// and one child per sound, named as the manager's field, with its source.
// Without an audio system the sources have no clips and the mixer is the
// scene's own, so the fades still run.
engine::GameObject* CreateSceneAudio();

}  // namespace loopvard
