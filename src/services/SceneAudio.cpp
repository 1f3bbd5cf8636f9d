/*
 * Builds the game's mixer and clips and the "Audio" object tree that a scene plays them through.
 * CreateSceneAudio first gets the mixer, from LoadGameAudio when there is an audio system, then
 * makes one child with an audio source per row of kGameSounds and stores it in the matching
 * `AudioManager` field. Clips are shared by the whole process, while a mixer belongs to one audio
 * system.
 */
#include "services/SceneAudio.h"

#include <array>
#include <mutex>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AudioManager.h"
#include "services/GameSounds.h"

namespace loopvard {

namespace {

using SourceField = engine::Handle<engine::AudioSource> AudioManager::*;

// The manager's source fields in the order of kGameSounds.
constexpr std::array<SourceField, kGameSounds.size()> kSourceFields = {
    &AudioManager::seaSideBackgroundMusic,
    &AudioManager::menuBackgroundMusic,
    &AudioManager::piratesBackgroundMusic,
    &AudioManager::bonusBackgroundMusic,
    &AudioManager::levelCompleteMusic,
    &AudioManager::levelFailMusic,
    &AudioManager::piratesPuzzleCompleteMusic,
    &AudioManager::coasterClick,
    &AudioManager::removeSound,
    &AudioManager::poppingUp,
    &AudioManager::coasterNotMove,
    &AudioManager::coasterChainLift,
    &AudioManager::coasterPassBy01,
    &AudioManager::coasterPassBy02,
    &AudioManager::coasterPassBy03,
    &AudioManager::cameraSwipe,
    &AudioManager::rotatingGears,
    &AudioManager::buttonClick,
    &AudioManager::starUnlocked,
    &AudioManager::coinsEarned,
    &AudioManager::worldUnlocked,
    &AudioManager::cannonFire,
    &AudioManager::crash01,
    &AudioManager::crash02,
};

// Clips never change, so every engine of the run shares one set; each is
// synthesised when first heard.
engine::AudioClipPtr SharedClip(std::size_t index) {
    static std::mutex mutex;
    static std::array<engine::AudioClipPtr, kGameSounds.size()> clips;
    // Held over both the check and the store, so two threads cannot each make a clip for the same
    // index. The returned pointer is copied before the lock is released.
    std::lock_guard lock(mutex);
    if (!clips[index]) {
        clips[index] = MakeGameSoundLate(kGameSounds[index].sound);
    }
    return clips[index];
}

engine::AudioMixerPtr MakeGameMixer() {
    auto mixer = std::make_shared<engine::AudioMixer>(GAME_MIXER_NAME);
    for (const SoundGroupInfo& info : kSoundGroups) {
        const std::string param(info.exposedParam);
        // The parameter must be tied to its group before SetFloat can set it by name.
        mixer->ExposeVolume(param, mixer->CreateGroup(std::string(info.name)));
        mixer->SetFloat(param, info.startDecibels);
    }
    return mixer;
}

}  // namespace

engine::AudioMixerPtr LoadGameAudio(engine::AudioSystem& audio) {
    // A mixer found here means an earlier scene has already loaded everything, so clips are not
    // added twice and volumes keep their current values.
    if (engine::AudioMixerPtr mixer = audio.FindMixer(GAME_MIXER_NAME)) {
        return mixer;
    }
    for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
        audio.AddClip(SharedClip(i));
    }
    engine::AudioMixerPtr mixer = MakeGameMixer();
    // Added last, since its presence is what marks the clips as loaded.
    audio.AddMixer(mixer);
    return mixer;
}

engine::GameObject* CreateSceneAudio() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    engine::AudioMixerPtr mixer;
    if (audio != nullptr) {
        mixer = LoadGameAudio(*audio);
    } else {
        engine::Log::Warning("No audio system: the scene's sounds stay silent");
        // The loop below asks the mixer for a group for every source, so one is needed even
        // without an audio system.
        mixer = MakeGameMixer();
    }

    engine::GameObject* root = engine::GameObject::Create("Audio");
    auto* manager = root->AddComponent<AudioManager>();
    manager->audioMixer = mixer;
    for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
        const GameSoundInfo& info = kGameSounds[i];
        engine::GameObject* child =
            engine::GameObject::Create(std::string(info.name), root->transform());
        auto* source = child->AddComponent<engine::AudioSource>();
        // Without an audio system the source gets no clip, but it is still created and stored, so
        // the manager's fields are filled either way.
        if (audio != nullptr) {
            source->SetClip(audio->FindClip(std::string(info.name)));
        }
        source->SetLoop(info.loop);
        // The group is found by the name MakeGameMixer gave it, taken from the same table row.
        source->SetOutputAudioMixerGroup(
            mixer->FindGroup(std::string(SoundGroupInfoOf(info.group).name)));
        // Writes the field that the member pointer selects: i = 11 is the coasterChainLift row and
        // sets manager->coasterChainLift.
        manager->*kSourceFields[i] = source;
    }
    return root;
}

}  // namespace loopvard
