/*
 * Describes the game's sounds and mixer groups as constant tables and declares the functions that
 * make the clips. A `GameSound` has a row in kGameSounds, and that row's group leads to a row in
 * kSoundGroups, which holds the names the mixer is built from. SceneAudio.cpp walks both tables to
 * make one clip and one audio source per sound and one mixer group per group row. It pairs sounds
 * with `AudioManager` fields by position, so the tables and the field list there must change
 * together.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace loopvard {

// Every sound the game plays is made here, when first needed; there are no
// sound files. One entry per audio source of `AudioManager`, in its field order.
enum class GameSound {
    // Values run from 0 without gaps, so this is 0 and Crash02 is 23, each equal to the index of
    // the sound's row in kGameSounds. Keep it so when adding a sound in the middle.
    SeaSideBackgroundMusic,
    MenuBackgroundMusic,
    PiratesBackgroundMusic,
    // Plays through Music3, apart from the other looping tracks. That group starts at -80 dB, so
    // the track is as good as silent until Music3Volume is raised.
    BonusBackgroundMusic,
    // This and the next two play once and share Music2, so the looping tracks in Music can be
    // faded without touching them.
    LevelCompleteMusic,
    LevelFailMusic,
    PiratesPuzzleCompleteMusic,
    CoasterClick,
    RemoveSound,
    PoppingUp,
    CoasterNotMove,
    // The one sound that is neither music nor in the Sfx group. Its group also starts at -80 dB,
    // so starting the source is not enough to hear it.
    CoasterChainLift,
    CoasterPassBy01,
    CoasterPassBy02,
    CoasterPassBy03,
    CameraSwipe,
    // The one sound of the Sfx group that loops, so once started it goes on until it is stopped.
    RotatingGears,
    ButtonClick,
    StarUnlocked,
    CoinsEarned,
    WorldUnlocked,
    CannonFire,
    Crash01,
    Crash02,
};

// The mixer groups, each with the volume parameter the sound service fades.
enum class SoundGroup { Music, Music2, Music3, Sfx, ChainLift, CoasterScreams };

// The views point at string literals, which last for the whole run. Code that needs a std::string
// makes its own copy.
struct SoundGroupInfo {
    SoundGroup group;
    std::string_view name;
    // The mixer's volume is exposed under this name and then set through it, so each row needs a
    // name of its own.
    std::string_view exposedParam;
    // At 0 the signal passes unchanged, and every -20 divides its amplitude by ten: -10 leaves
    // about 0.32 of it, -15.5 about 0.17 and -80 only 0.0001.
    float startDecibels;  // what the mixer holds before the first fade
};

// Rows stand in the order of SoundGroup. Sources find their mixer group by its name, so no two
// rows may share one.
inline constexpr std::array kSoundGroups = {
    SoundGroupInfo{.group = SoundGroup::Music,
                   .name = "Music",
                   .exposedParam = "MusicVolume",
                   .startDecibels = -15.5f},
    SoundGroupInfo{.group = SoundGroup::Music2,
                   .name = "Music2",
                   .exposedParam = "Music2Volume",
                   .startDecibels = -10.0f},
    SoundGroupInfo{.group = SoundGroup::Music3,
                   .name = "Music3",
                   .exposedParam = "Music3Volume",
                   .startDecibels = -80.0f},
    SoundGroupInfo{.group = SoundGroup::Sfx,
                   .name = "Sfx",
                   .exposedParam = "SfxVolume",
                   .startDecibels = 0.0f},
    SoundGroupInfo{.group = SoundGroup::ChainLift,
                   .name = "ChainLift",
                   .exposedParam = "ChainLiftVolume",
                   .startDecibels = -80.0f},
    SoundGroupInfo{.group = SoundGroup::CoasterScreams,
                   .name = "CoasterScreams",
                   .exposedParam = "CoasterScreamsVolume",
                   .startDecibels = 0.0f},
};
// The length is deduced from the rows, so adding or dropping one stops the build here until the
// number is changed too. Only the count is checked, not the order.
static_assert(kSoundGroups.size() == 6);

struct GameSoundInfo {
    GameSound sound;
    // CreateSceneAudio finds the clip in the audio system by this name and also gives it to the
    // source's game object, so it has to be unique.
    std::string_view name;  // the source's field name, also the clip's name
    // Sounds in one group share one volume parameter and fade together.
    SoundGroup group;
    bool loop;
};

// Row i belongs to kSourceFields[i] in SceneAudio.cpp. With the first two rows swapped the code
// would still compile, but the seaSideBackgroundMusic field would play the menu track.
inline constexpr std::array kGameSounds = {
    GameSoundInfo{.sound = GameSound::SeaSideBackgroundMusic,
                  .name = "seaSideBackgroundMusic",
                  .group = SoundGroup::Music,
                  .loop = true},
    GameSoundInfo{.sound = GameSound::MenuBackgroundMusic,
                  .name = "menuBackgroundMusic",
                  .group = SoundGroup::Music,
                  .loop = true},
    GameSoundInfo{.sound = GameSound::PiratesBackgroundMusic,
                  .name = "piratesBackgroundMusic",
                  .group = SoundGroup::Music,
                  .loop = true},
    GameSoundInfo{.sound = GameSound::BonusBackgroundMusic,
                  .name = "bonusBackgroundMusic",
                  .group = SoundGroup::Music3,
                  .loop = true},
    GameSoundInfo{.sound = GameSound::LevelCompleteMusic,
                  .name = "levelCompleteMusic",
                  .group = SoundGroup::Music2,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::LevelFailMusic,
                  .name = "levelFailMusic",
                  .group = SoundGroup::Music2,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::PiratesPuzzleCompleteMusic,
                  .name = "piratesPuzzleCompleteMusic",
                  .group = SoundGroup::Music2,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CoasterClick,
                  .name = "coasterClick",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::RemoveSound,
                  .name = "removeSound",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::PoppingUp,
                  .name = "poppingUp",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CoasterNotMove,
                  .name = "coasterNotMove",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CoasterChainLift,
                  .name = "coasterChainLift",
                  .group = SoundGroup::ChainLift,
                  .loop = true},
    GameSoundInfo{.sound = GameSound::CoasterPassBy01,
                  .name = "coasterPassBy01",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CoasterPassBy02,
                  .name = "coasterPassBy02",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CoasterPassBy03,
                  .name = "coasterPassBy03",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CameraSwipe,
                  .name = "cameraSwipe",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::RotatingGears,
                  .name = "rotatingGears",
                  .group = SoundGroup::Sfx,
                  .loop = true},
    GameSoundInfo{.sound = GameSound::ButtonClick,
                  .name = "buttonClick",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::StarUnlocked,
                  .name = "starUnlocked",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CoinsEarned,
                  .name = "coinsEarned",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::WorldUnlocked,
                  .name = "worldUnlocked",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{.sound = GameSound::CannonFire,
                  .name = "cannonFire",
                  .group = SoundGroup::Sfx,
                  .loop = false},
    GameSoundInfo{
        .sound = GameSound::Crash01, .name = "crash01", .group = SoundGroup::Sfx, .loop = false},
    GameSoundInfo{
        .sound = GameSound::Crash02, .name = "crash02", .group = SoundGroup::Sfx, .loop = false},
};
// A new sound needs an enum value, a row, an `AudioManager` field and an entry in kSourceFields.
// This assertion notices the row only; a forgotten last entry in kSourceFields would be a null
// member pointer.
static_assert(kGameSounds.size() == 24);

const GameSoundInfo& GameSoundInfoOf(GameSound sound);
// Turns a sound's group into the name its mixer group was created with: CoasterChainLift has
// SoundGroup::ChainLift, which gives "ChainLift".
const SoundGroupInfo& SoundGroupInfoOf(SoundGroup group);

// Synthesises one sound (the same samples on every call).
engine::AudioClipPtr MakeGameSound(GameSound sound);
// The same sound as a clip that synthesises itself when its samples are
// first needed, so that start-up waits for none of them.
engine::AudioClipPtr MakeGameSoundLate(GameSound sound);

}  // namespace loopvard
