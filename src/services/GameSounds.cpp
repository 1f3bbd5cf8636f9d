/*
 * Synthesises the game's sounds from tones. MakeGameSound looks up a sound's name and calls its
 * builder, which opens a ClipBuilder with the length from kLengths, adds tones directly or through
 * Play, Chord and the drum helpers, and returns the built clip. MakeGameSoundLate returns a clip
 * that knows its name and length at once and calls MakeGameSound when its samples are wanted. Both
 * ways read the same length table, so a clip made late has the length of one made directly.
 */
#include "services/GameSounds.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/Synth.h"

namespace loopvard {

using engine::ClipBuilder;
using engine::NoteFrequency;
using engine::Tone;
using engine::Waveform;

namespace {

// Seconds of every sound, in kGameSounds order; a clip made late needs its
// length before its samples.
constexpr std::array<float, kGameSounds.size()> kLengths = {
    32 * 0.5f,              // seaside: 32 beats at 120 a minute
    32 * (60.0f / 90.0f),   // menu: 32 beats at 90
    48 * (60.0f / 180.0f),  // pirates: 48 eighths at 180
    32 * (60.0f / 150.0f),  // bonus: 32 beats at 150
    2.4f,
    2.3f,
    3.0f,  // jingles
    0.09f,
    0.3f,
    0.16f,
    0.36f,
    1.0f,
    1.3f,
    1.6f,
    1.0f,
    0.32f,
    1.0f,
    0.05f,
    0.8f,
    0.4f,
    1.9f,
    0.9f,
    0.75f,
    0.65f,
};

// The enum value is the index, with no range check, so the enumerators must count up from 0 in the
// order of kLengths. A sound inserted in the middle of the enum needs its length inserted at the
// same place, or every later sound gets a neighbour's length.
float LengthOf(GameSound sound) {
    return kLengths[static_cast<std::size_t>(sound)];
}

// A note of a score: when and how long in the score's own units (beats or
// eighths), and its MIDI pitch.
struct Note {
    // Counted from the start of the clip, not of the bar; loops over bars add the bar's own
    // offset.
    float at;
    float length;
    // 60 is middle C, and 12 steps make an octave.
    int pitch;
};

// How an instrument sounds: everything of a tone but its time and pitch.
struct Instrument {
    Waveform wave;
    float amplitude;
    // Attack and release are handed on as they are, while a note's length is scaled by the tempo,
    // so a faster tune shortens its notes but not their edges.
    float attack;
    float release;
    // Zero for the held instruments such as kPad and kAccordion; struck ones such as kMusicBox and
    // kChip have a positive value.
    float decay;
};

constexpr Instrument kLead{Waveform::Triangle, 0.30f, 0.01f, 0.05f, 0.0f};
constexpr Instrument kBass{Waveform::Square, 0.10f, 0.005f, 0.04f, 1.5f};
// Quiet because it is used in stacks: the three notes of a chord add up to at most 0.21, still
// below the 0.30 of kLead.
constexpr Instrument kPad{Waveform::Sine, 0.07f, 0.2f, 0.3f, 0.0f};
constexpr Instrument kMusicBox{Waveform::Sine, 0.28f, 0.003f, 0.1f, 3.0f};
constexpr Instrument kAccordion{Waveform::Saw, 0.14f, 0.02f, 0.05f, 0.0f};
constexpr Instrument kReed{Waveform::Square, 0.08f, 0.02f, 0.05f, 0.0f};
constexpr Instrument kChip{Waveform::Square, 0.14f, 0.002f, 0.02f, 4.0f};
constexpr Instrument kBrass{Waveform::Saw, 0.22f, 0.02f, 0.08f, 0.0f};

// Scales a score into seconds and adds one tone per note. With 0.5 s a beat, the note {14, 2, 77}
// starts at 7 s and lasts 1 s. Notes may overlap, which is how Chord gets its three voices.
void Play(ClipBuilder& clip, float secondsPerUnit, const Instrument& instrument,
          std::initializer_list<Note> notes) {
    for (const Note& note : notes) {
        clip.Add({.start = note.at * secondsPerUnit,
                  .duration = note.length * secondsPerUnit,
                  .frequency = NoteFrequency(note.pitch),
                  .wave = instrument.wave,
                  .amplitude = instrument.amplitude,
                  .attack = instrument.attack,
                  .release = instrument.release,
                  .decay = instrument.decay});
    }
}

// A major or minor triad held for `length` units from `at`.
void Chord(ClipBuilder& clip, float secondsPerUnit, const Instrument& instrument, float at,
           float length, int root, bool minor) {
    // The third lies 3 semitones above the root in minor and 4 in major, the fifth 7 in both. Root
    // 60 gives 60, 64, 67 in major and 60, 63, 67 in minor. Each voice has the instrument's full
    // amplitude.
    Play(clip, secondsPerUnit, instrument,
         {{at, length, root}, {at, length, root + (minor ? 3 : 4)}, {at, length, root + 7}});
}

// A pitch drop from 130 to 45 Hz makes the thump. `at` is in seconds here and in Snare and HiHat,
// unlike the score units of Play and Chord, so callers multiply by their beat first.
void Kick(ClipBuilder& clip, float at, float amplitude = 0.5f) {
    clip.Add({.start = at,
              .duration = 0.18f,
              .frequency = 130.0f,
              .endFrequency = 45.0f,
              .amplitude = amplitude,
              .attack = 0.002f,
              .release = 0.05f,
              .decay = 12.0f});
}

// Two layers: a burst of noise for the rattle and, below, a short 190 Hz tone for the body of the
// drum.
void Snare(ClipBuilder& clip, float at) {
    clip.Add({.start = at,
              .duration = 0.14f,
              .wave = Waveform::Noise,
              .amplitude = 0.25f,
              .attack = 0.001f,
              .release = 0.04f,
              .decay = 18.0f,
              .lowPass = 5000.0f});
    clip.Add(
        {.start = at, .duration = 0.08f, .frequency = 190.0f, .amplitude = 0.12f, .decay = 25.0f});
}

// Noise like the snare's but far shorter and without a low-pass limit, which leaves it thin and
// bright. The amplitude is a parameter so that a tune can play its off-beats softer.
void HiHat(ClipBuilder& clip, float at, float amplitude = 0.06f) {
    clip.Add({.start = at,
              .duration = 0.04f,
              .wave = Waveform::Noise,
              .amplitude = amplitude,
              .attack = 0.0f,
              .release = 0.02f,
              .decay = 60.0f});
}

// Bright seaside tune: C major at 120 beats a minute, eight bars.
engine::AudioClipPtr SeaSideMusic(const std::string& name) {
    constexpr float beat = 0.5f;
    // The flag is true for the four tunes, the chain lift and the gears, and false for sounds that
    // play through once. The last argument is the noise seed, and each clip that passes one has
    // its own. Clips without noise, such as PoppingUp, can leave it out.
    ClipBuilder clip(LengthOf(GameSound::SeaSideBackgroundMusic), true,
                     ClipBuilder::kDefaultFrequency, 11);
    // One chord a bar: C, G, A minor, F, C, G, F, G. The two arrays are read with the same index,
    // so a changed root needs its `minor` entry checked too.
    const int roots[8] = {48, 43, 45, 41, 48, 43, 41, 43};
    const bool minor[8] = {false, false, true, false, false, false, false, false};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = bar * 4.0f;
        const int root = roots[bar];
        // The bass alternates between the root an octave down and the fifth above that: 36 and 43
        // in the first bar, where the root is 48.
        Play(clip, beat, kBass,
             {{at, 1, root - 12},
              {at + 1, 1, root - 5},
              {at + 2, 1, root - 12},
              {at + 3, 1, root - 5}});
        Chord(clip, beat, kPad, at, 4, root + 12, minor[bar]);
        for (int b = 0; b < 4; ++b) {
            Kick(clip, (at + b) * beat, b % 2 == 0 ? 0.5f : 0.0f);
            // The snare takes the second and fourth beats, where the kick has no amplitude.
            if (b % 2 == 1) {
                Snare(clip, (at + b) * beat);
            }
            HiHat(clip, (at + b) * beat);
            // The half-beat between two beats, played softer than the beat itself.
            HiHat(clip, (at + b + 0.5f) * beat, 0.04f);
        }
    }
    // The melody is written in beats over the whole clip. Its last note ends at beat 32, which at
    // 0.5 s a beat is the 16 s of the clip, so a change in the number of bars has to be made here
    // and in kLengths as well.
    Play(clip, beat, kLead,
         {{0, 1, 76},  {1, 1, 79},  {2, 1, 84},  {3, 1, 79},  {4, 1, 74},  {5, 1, 79},
          {6, 1, 83},  {7, 1, 79},  {8, 1, 72},  {9, 1, 76},  {10, 1, 81}, {11, 1, 76},
          {12, 1, 69}, {13, 1, 72}, {14, 2, 77}, {16, 1, 76}, {17, 1, 77}, {18, 1, 79},
          {19, 1, 84}, {20, 1, 83}, {21, 1, 81}, {22, 1, 79}, {23, 1, 74}, {24, 1, 77},
          {25, 1, 76}, {26, 1, 74}, {27, 1, 72}, {28, 2, 74}, {30, 1, 71}, {31, 1, 74}});
    return clip.Build(name);
}

// Calm music box for the menu: F major at 90 beats a minute.
engine::AudioClipPtr MenuMusic(const std::string& name) {
    constexpr float beat = 60.0f / 90.0f;
    ClipBuilder clip(LengthOf(GameSound::MenuBackgroundMusic), true, ClipBuilder::kDefaultFrequency,
                     12);
    // The chords are F, D minor, B flat, C, F, A minor, B flat, C. Eight bars of four beats fill
    // the 32 beats in kLengths.
    const int roots[8] = {65, 62, 70, 72, 65, 69, 70, 72};
    const bool minor[8] = {false, true, false, false, false, true, false, false};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = bar * 4.0f;
        const int root = roots[bar];
        const int third = root + (minor[bar] ? 3 : 4);
        // Eight notes, half a beat apart, climb the chord and come back down: 65, 69, 72, 77, 81,
        // 77, 72, 69 in the first bar. Each lasts 0.9 beats, so it still rings when the next one
        // starts.
        Play(clip, beat, kMusicBox,
             {{at, 0.9f, root},
              {at + 0.5f, 0.9f, third},
              {at + 1, 0.9f, root + 7},
              {at + 1.5f, 0.9f, root + 12},
              {at + 2, 0.9f, third + 12},
              {at + 2.5f, 0.9f, root + 12},
              {at + 3, 0.9f, root + 7},
              {at + 3.5f, 0.9f, third}});
        // The root one and two octaves down, 53 and 41 in the first bar, held under the whole bar.
        Play(clip, beat, kPad, {{at, 4, root - 24}, {at, 4, root - 12}});
    }
    return clip.Build(name);
}

// Shanty for the second world: D minor in six-eight, 180 eighths a minute.
engine::AudioClipPtr PiratesMusic(const std::string& name) {
    constexpr float eighth = 60.0f / 180.0f;
    ClipBuilder clip(LengthOf(GameSound::PiratesBackgroundMusic), true,
                     ClipBuilder::kDefaultFrequency, 13);
    // The chords are D minor twice, C twice, B flat, A, D minor, A. The A chords are major, which
    // fits the 73 (C sharp) that the melody plays over them.
    const int roots[8] = {50, 50, 48, 48, 46, 45, 50, 45};
    const bool minor[8] = {true, true, false, false, false, false, true, false};
    for (int bar = 0; bar < 8; ++bar) {
        // A bar has six eighths, so eight bars make the 48 eighths, or 16 s, set in kLengths.
        const float at = bar * 6.0f;
        const int root = roots[bar];
        Play(clip, eighth, kBass, {{at, 2, root - 12}, {at + 3, 2, root - 5}});
        // The chord fills the eighths that the bass leaves free: bass on 0 and 3, chords on 1, 2,
        // 4 and 5, which gives the sway of six-eight time.
        for (float stab : {1.0f, 2.0f, 4.0f, 5.0f}) {
            Chord(clip, eighth, kReed, at + stab, 0.8f, root + 12, minor[bar]);
        }
        // The first half of the bar gets the stronger kick, the second half a weaker one.
        Kick(clip, at * eighth, 0.35f);
        Kick(clip, (at + 3) * eighth, 0.25f);
    }
    Play(clip, eighth, kAccordion,
         {{0, 2, 69},  {2, 1, 74},  {3, 2, 74},  {5, 1, 76},  {6, 2, 77},  {8, 1, 76},
          {9, 3, 74},  {12, 2, 76}, {14, 1, 72}, {15, 2, 72}, {17, 1, 74}, {18, 2, 76},
          {20, 1, 79}, {21, 3, 76}, {24, 2, 77}, {26, 1, 74}, {27, 2, 74}, {29, 1, 77},
          {30, 2, 76}, {32, 1, 73}, {33, 3, 69}, {36, 2, 74}, {38, 1, 77}, {39, 2, 81},
          {41, 1, 77}, {42, 2, 76}, {44, 1, 73}, {45, 3, 74}});
    return clip.Build(name);
}

// Fast chiptune for the loose-coaster levels: G major at 150 beats a minute.
engine::AudioClipPtr BonusMusic(const std::string& name) {
    constexpr float beat = 60.0f / 150.0f;
    ClipBuilder clip(LengthOf(GameSound::BonusBackgroundMusic), true,
                     ClipBuilder::kDefaultFrequency, 14);
    // Four chords, G, E minor, C and D, played twice: the `% 4` below folds bars 4 to 7 back onto
    // them.
    const int roots[4] = {55, 52, 48, 50};
    const bool minor[4] = {false, true, false, false};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = bar * 4.0f;
        const int root = roots[bar % 4];
        const int third = root + (minor[bar % 4] ? 3 : 4);
        for (int step = 0; step < 8; ++step) {
            const float t = at + step * 0.5f;
            // The bass jumps an octave every half beat, 43 and 55 in the first bar. A note lasts
            // 0.45 of a beat, so a gap of 0.02 s separates it from the next one.
            Play(clip, beat, kBass, {{t, 0.45f, step % 2 == 0 ? root - 12 : root}});
            // A broken chord two octaves up, with 31 being two octaves plus a fifth. The first bar
            // plays 79, 83, 86, 83 and then repeats it, as eight steps run over four entries.
            const int arpeggio[4] = {root + 24, third + 24, root + 31, third + 24};
            Play(clip, beat, kChip, {{t, 0.45f, arpeggio[step % 4]}});
            HiHat(clip, t * beat, 0.05f);
        }
        for (int b = 0; b < 4; ++b) {
            Kick(clip, (at + b) * beat, 0.55f);
        }
        Snare(clip, (at + 1) * beat);
        Snare(clip, (at + 3) * beat);
    }
    return clip.Build(name);
}

engine::AudioClipPtr LevelCompleteJingle(const std::string& name) {
    constexpr float unit = 0.12f;
    ClipBuilder clip(LengthOf(GameSound::LevelCompleteMusic), false, ClipBuilder::kDefaultFrequency,
                     15);
    // Three quick notes, C, E and G, lead up to the high C at unit 3, or 0.36 s, where the chords,
    // the noise and the kick all come in together. The longest layer, the pad, ends at unit 19, or
    // 2.28 s, inside the 2.4 s clip.
    Play(clip, unit, kLead, {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 10, 84}});
    Chord(clip, unit, kBrass, 3, 14, 60, false);
    Chord(clip, unit, kPad, 3, 16, 48, false);
    clip.Add({.start = 3 * unit,
              .duration = 1.5f,
              .wave = Waveform::Noise,
              .amplitude = 0.15f,
              .release = 0.5f,
              .decay = 2.5f,
              .lowPass = 9000.0f});
    Kick(clip, 3 * unit, 0.6f);
    return clip.Build(name);
}

engine::AudioClipPtr LevelFailJingle(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::LevelFailMusic), false, ClipBuilder::kDefaultFrequency,
                     16);
    // Three notes, each a semitone lower than the last and each sagging by 3 percent while it
    // sounds. They start 0.4 s apart and last 0.36 s, so a short gap separates them.
    const int steps[3] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        clip.Add({.start = i * 0.4f,
                  .duration = 0.36f,
                  .frequency = NoteFrequency(steps[i]),
                  .endFrequency = NoteFrequency(steps[i]) * 0.97f,
                  .wave = Waveform::Saw,
                  .amplitude = 0.3f,
                  .attack = 0.03f,
                  .release = 0.1f});
    }
    // Starts at 1.2 s, where a fourth step would fall, and slides down six semitones. It ends at
    // 2.3 s, exactly the clip's length, so making it longer means changing kLengths too.
    clip.Add({.start = 1.2f,
              .duration = 1.1f,
              .frequency = NoteFrequency(64),
              .endFrequency = NoteFrequency(58),
              .wave = Waveform::Saw,
              .amplitude = 0.3f,
              .attack = 0.03f,
              .release = 0.5f});
    return clip.Build(name);
}

engine::AudioClipPtr PiratesCompleteJingle(const std::string& name) {
    constexpr float unit = 0.15f;
    ClipBuilder clip(LengthOf(GameSound::PiratesPuzzleCompleteMusic), false,
                     ClipBuilder::kDefaultFrequency, 17);
    // A dull boom opens the jingle; the 500 Hz low-pass takes the hiss out of the noise.
    clip.Add({.duration = 0.6f,
              .wave = Waveform::Noise,
              .amplitude = 0.4f,
              .attack = 0.002f,
              .decay = 6.0f,
              .lowPass = 500.0f});
    // The first phrase rises through D minor, the key of the pirates tune. The second has 78 in
    // place of 77 and so turns to D major, landing at unit 8, or 1.2 s, together with the major
    // chord and the kick.
    Play(clip, unit, kBrass, {{1, 1, 69}, {2, 1, 74}, {3, 2, 77}});
    Play(clip, unit, kBrass, {{5, 1, 74}, {6, 1, 78}, {7, 1, 81}, {8, 10, 86}});
    Chord(clip, unit, kAccordion, 8, 11, 62, false);
    Kick(clip, 8 * unit, 0.6f);
    return clip.Build(name);
}

engine::AudioClipPtr WorldUnlockedFanfare(const std::string& name) {
    constexpr float unit = 0.13f;
    ClipBuilder clip(LengthOf(GameSound::WorldUnlocked), false, ClipBuilder::kDefaultFrequency, 18);
    // Rises through G major to a note held from 0.39 s to 1.82 s, with a triad on the same root
    // held alongside it. Both stop just before the 1.9 s clip does.
    Play(clip, unit, kBrass, {{0, 1, 67}, {1, 1, 71}, {2, 1, 74}, {3, 11, 79}});
    Chord(clip, unit, kLead, 3, 11, 79, false);
    // Six short high notes over the held chord, running through 96, 100 and 104 twice. The last
    // starts at 1.2 s.
    for (int i = 0; i < 6; ++i) {
        clip.Add({.start = 0.45f + i * 0.15f,
                  .duration = 0.25f,
                  .frequency = NoteFrequency(96 + (i % 3) * 4),
                  .amplitude = 0.08f,
                  .decay = 12.0f});
    }
    return clip.Build(name);
}

// Mechanical tick of a track piece turning.
engine::AudioClipPtr CoasterClick(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::CoasterClick), false, ClipBuilder::kDefaultFrequency, 19);
    // Three layers make one tick: a burst of noise for the contact, a high ring, and a lower
    // square tone that comes 12 ms later and gives the tick its second edge.
    clip.Add({.duration = 0.02f,
              .wave = Waveform::Noise,
              .amplitude = 0.5f,
              .attack = 0.0f,
              .decay = 120.0f});
    clip.Add({.duration = 0.07f,
              .frequency = 2300.0f,
              .amplitude = 0.4f,
              .attack = 0.0f,
              .decay = 70.0f});
    clip.Add({.start = 0.012f,
              .duration = 0.06f,
              .frequency = 900.0f,
              .wave = Waveform::Square,
              .amplitude = 0.15f,
              .decay = 90.0f});
    return clip.Build(name);
}

engine::AudioClipPtr RemoveSound(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::RemoveSound), false, ClipBuilder::kDefaultFrequency, 20);
    // The falling glide says that something goes away; PoppingUp uses a rising one for the
    // opposite.
    clip.Add({.duration = 0.28f,
              .frequency = 800.0f,
              .endFrequency = 180.0f,
              .wave = Waveform::Triangle,
              .amplitude = 0.5f,
              .release = 0.08f});
    clip.Add({.duration = 0.15f,
              .wave = Waveform::Noise,
              .amplitude = 0.15f,
              .decay = 20.0f,
              .lowPass = 3000.0f});
    return clip.Build(name);
}

engine::AudioClipPtr PoppingUp(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::PoppingUp), false);
    // Rises by more than two octaves within 0.14 s, which the ear takes as a pop and not as a
    // note.
    clip.Add({.duration = 0.14f,
              .frequency = 300.0f,
              .endFrequency = 1300.0f,
              .amplitude = 0.5f,
              .attack = 0.002f,
              .release = 0.05f});
    return clip.Build(name);
}

// Two dull buzzes: the piece will not move.
engine::AudioClipPtr CoasterNotMove(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::CoasterNotMove), false);
    // The buzzes last 0.15 s and start 0.19 s apart, so 0.04 s of silence keeps them distinct. The
    // second ends at 0.34 s, inside the 0.36 s clip.
    for (float at : {0.0f, 0.19f}) {
        clip.Add({.start = at,
                  .duration = 0.15f,
                  .frequency = 140.0f,
                  .endFrequency = 120.0f,
                  .wave = Waveform::Square,
                  .amplitude = 0.3f,
                  .attack = 0.005f,
                  .release = 0.03f});
    }
    return clip.Build(name);
}

// Chain lift: a clack ten times a second over the hum of the motor.
engine::AudioClipPtr ChainLift(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::CoasterChainLift), true, ClipBuilder::kDefaultFrequency,
                     21);
    // Ten clacks, 0.1 s apart, fill the one-second clip, so the rhythm runs on evenly when it
    // repeats. The tone alternates between two pitches, and an even count keeps that alternation
    // intact from the last clack to the first.
    for (int i = 0; i < 10; ++i) {
        const float at = i * 0.1f;
        clip.Add({.start = at,
                  .duration = 0.05f,
                  .wave = Waveform::Noise,
                  .amplitude = 0.35f,
                  .attack = 0.0f,
                  .decay = 80.0f,
                  .lowPass = 4000.0f});
        clip.Add({.start = at,
                  .duration = 0.05f,
                  .frequency = i % 2 == 0 ? 950.0f : 870.0f,
                  .wave = Waveform::Square,
                  .amplitude = 0.12f,
                  .attack = 0.0f,
                  .decay = 70.0f});
    }
    // 60 Hz over 1 s is 60 whole cycles, and there is no attack or release, so the end of the hum
    // meets its start without a step or a dip. Another frequency should also fit a whole number of
    // cycles into the clip.
    clip.Add({.duration = 1.0f,
              .frequency = 60.0f,
              .wave = Waveform::Saw,
              .amplitude = 0.08f,
              .attack = 0.0f,
              .release = 0.0f});
    return clip.Build(name);
}

// A train rushing past: a swell of rumble and wind gliding down in pitch.
engine::AudioClipPtr PassBy(const std::string& name, float length, float pitch, float brightness,
                            std::uint32_t seed) {
    // The length comes from the caller because three sounds share this builder.
    ClipBuilder clip(length, false, ClipBuilder::kDefaultFrequency, seed);
    // The envelope scales with the length: 45 percent swelling and 50 percent fading, so a 1 s
    // pass rises for 0.45 s and falls for 0.5 s. `brightness` is the low-pass limit; a higher
    // value lets more hiss through.
    clip.Add({.duration = length,
              .wave = Waveform::Noise,
              .amplitude = 0.5f,
              .attack = length * 0.45f,
              .release = length * 0.5f,
              .lowPass = brightness});
    // Same envelope as the noise, so both layers swell as one. The pitch falls to 70 percent, for
    // example from 180 to 126 Hz, like a train going by.
    clip.Add({.duration = length,
              .frequency = pitch,
              .endFrequency = pitch * 0.7f,
              .wave = Waveform::Saw,
              .amplitude = 0.15f,
              .attack = length * 0.45f,
              .release = length * 0.5f});
    return clip.Build(name);
}

engine::AudioClipPtr CameraSwipe(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::CameraSwipe), false, ClipBuilder::kDefaultFrequency, 22);
    // Attack and release take up 0.28 of the 0.3 s, so the noise swells and fades with hardly any
    // level part between.
    clip.Add({.duration = 0.3f,
              .wave = Waveform::Noise,
              .amplitude = 0.5f,
              .attack = 0.12f,
              .release = 0.16f,
              .lowPass = 2500.0f});
    // A faint rising tone with the same envelope gives the swipe a direction.
    clip.Add({.duration = 0.3f,
              .frequency = 400.0f,
              .endFrequency = 700.0f,
              .amplitude = 0.05f,
              .attack = 0.12f,
              .release = 0.16f});
    return clip.Build(name);
}

// Gears turning: metal ticks eight times a second over a grind.
engine::AudioClipPtr RotatingGears(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::RotatingGears), true, ClipBuilder::kDefaultFrequency, 23);
    // Eight ticks, 0.125 s apart, fill exactly one second, and the even count keeps the two
    // pitches alternating when the clip repeats.
    for (int i = 0; i < 8; ++i) {
        clip.Add({.start = i * 0.125f,
                  .duration = 0.08f,
                  .frequency = i % 2 == 0 ? 1500.0f : 1800.0f,
                  .wave = Waveform::Triangle,
                  .amplitude = 0.3f,
                  .attack = 0.002f,
                  .decay = 45.0f});
    }
    // The grind spans the whole clip with no attack or release, so its level does not dip where
    // the clip starts over.
    clip.Add({.duration = 1.0f,
              .wave = Waveform::Noise,
              .amplitude = 0.1f,
              .attack = 0.0f,
              .release = 0.0f,
              .lowPass = 600.0f});
    return clip.Build(name);
}

engine::AudioClipPtr ButtonClick(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::ButtonClick), false);
    // A slight downward glide, over in 0.045 s, just inside the 0.05 s clip.
    clip.Add({.duration = 0.045f,
              .frequency = 1250.0f,
              .endFrequency = 1000.0f,
              .amplitude = 0.5f,
              .attack = 0.001f,
              .release = 0.01f,
              .decay = 40.0f});
    return clip.Build(name);
}

// A bell: a high note with an inharmonic partial, ringing out.
engine::AudioClipPtr StarUnlocked(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::StarUnlocked), false);
    clip.Add({.duration = 0.8f,
              .frequency = NoteFrequency(91),
              .amplitude = 0.4f,
              .attack = 0.002f,
              .release = 0.2f,
              .decay = 5.0f});
    // 2.76 is not a whole multiple of the main note, and that is what makes the mix sound like
    // metal. This partial is weaker and shorter than the main note, as in a struck bell.
    clip.Add({.duration = 0.6f,
              .frequency = NoteFrequency(91) * 2.76f,
              .amplitude = 0.15f,
              .attack = 0.002f,
              .release = 0.2f,
              .decay = 9.0f});
    // A second bell, seven semitones higher, follows 80 ms later and ends at 0.78 s, inside the
    // 0.8 s clip.
    clip.Add({.start = 0.08f,
              .duration = 0.7f,
              .frequency = NoteFrequency(98),
              .amplitude = 0.2f,
              .attack = 0.002f,
              .release = 0.2f,
              .decay = 6.0f});
    return clip.Build(name);
}

// Coins: two quick square notes, the second held.
engine::AudioClipPtr CoinsEarned(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::CoinsEarned), false);
    clip.Add({.duration = 0.07f,
              .frequency = NoteFrequency(83),
              .wave = Waveform::Square,
              .amplitude = 0.3f,
              .attack = 0.001f,
              .release = 0.005f});
    // Starts exactly where the first note ends, five semitones higher, and fades out until 0.39 s
    // of the 0.4 s clip.
    clip.Add({.start = 0.07f,
              .duration = 0.32f,
              .frequency = NoteFrequency(88),
              .wave = Waveform::Square,
              .amplitude = 0.3f,
              .attack = 0.001f,
              .release = 0.1f,
              .decay = 4.0f});
    return clip.Build(name);
}

engine::AudioClipPtr CannonFire(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::CannonFire), false, ClipBuilder::kDefaultFrequency, 24);
    // The blast: noise held below 450 Hz, so that it booms and does not hiss.
    clip.Add({.duration = 0.85f,
              .wave = Waveform::Noise,
              .amplitude = 0.7f,
              .attack = 0.002f,
              .release = 0.2f,
              .decay = 5.0f,
              .lowPass = 450.0f});
    // A low tone sliding from 85 to 38 Hz puts weight under the blast and ends before it.
    clip.Add({.duration = 0.6f,
              .frequency = 85.0f,
              .endFrequency = 38.0f,
              .amplitude = 0.6f,
              .attack = 0.002f,
              .release = 0.2f,
              .decay = 4.0f});
    return clip.Build(name);
}

// Metal crash: a bright burst and a clanging ring.
engine::AudioClipPtr Crash01(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::Crash01), false, ClipBuilder::kDefaultFrequency, 25);
    clip.Add({.duration = 0.7f,
              .wave = Waveform::Noise,
              .amplitude = 0.6f,
              .attack = 0.001f,
              .release = 0.2f,
              .decay = 7.0f,
              .lowPass = 6000.0f});
    // The ring is built from two tones, 310 Hz here and 743 Hz below. Their ratio of about 2.4 is
    // no whole number, so they clang and do not blend into one note.
    clip.Add({.duration = 0.7f,
              .frequency = 310.0f,
              .wave = Waveform::Square,
              .amplitude = 0.2f,
              .attack = 0.001f,
              .release = 0.2f,
              .decay = 6.0f});
    clip.Add({.duration = 0.5f,
              .frequency = 743.0f,
              .wave = Waveform::Triangle,
              .amplitude = 0.2f,
              .attack = 0.001f,
              .release = 0.2f,
              .decay = 8.0f});
    return clip.Build(name);
}

// Heavy crash: a low thud and a tumble of rattles.
engine::AudioClipPtr Crash02(const std::string& name) {
    ClipBuilder clip(LengthOf(GameSound::Crash02), false, ClipBuilder::kDefaultFrequency, 26);
    // The thud carries the impact; the rattles below start together with it and outlast it.
    clip.Add({.duration = 0.35f,
              .frequency = 110.0f,
              .endFrequency = 45.0f,
              .amplitude = 0.7f,
              .attack = 0.001f,
              .release = 0.1f,
              .decay = 8.0f});
    // Five rattles, 0.09 s apart and 0.08 s long, each softer than the one before: 0.45, 0.38,
    // 0.31, 0.24, 0.17. More than six would turn the amplitude negative, since the seventh comes
    // to 0.03 and the eighth to -0.04.
    for (int i = 0; i < 5; ++i) {
        clip.Add({.start = i * 0.09f,
                  .duration = 0.08f,
                  .wave = Waveform::Noise,
                  .amplitude = 0.45f - i * 0.07f,
                  .attack = 0.001f,
                  .decay = 30.0f,
                  .lowPass = 1800.0f});
    }
    return clip.Build(name);
}

}  // namespace

// Searches by the `sound` field, so this lookup does not depend on the order of the table, unlike
// LengthOf. The reference points into the table itself and stays valid.
const GameSoundInfo& GameSoundInfoOf(GameSound sound) {
    for (const GameSoundInfo& info : kGameSounds) {
        if (info.sound == sound) {
            return info;
        }
    }
    throw std::invalid_argument("unknown game sound");
}

// The same search for groups; a group without an entry throws, so callers need no null test.
const SoundGroupInfo& SoundGroupInfoOf(SoundGroup group) {
    for (const SoundGroupInfo& info : kSoundGroups) {
        if (info.group == group) {
            return info;
        }
    }
    throw std::invalid_argument("unknown sound group");
}

engine::AudioClipPtr MakeGameSound(GameSound sound) {
    // Looked up before the switch, so a value that has no entry in kGameSounds throws here and no
    // builder runs.
    const std::string name(GameSoundInfoOf(sound).name);
    switch (sound) {
        case GameSound::SeaSideBackgroundMusic:
            return SeaSideMusic(name);
        case GameSound::MenuBackgroundMusic:
            return MenuMusic(name);
        case GameSound::PiratesBackgroundMusic:
            return PiratesMusic(name);
        case GameSound::BonusBackgroundMusic:
            return BonusMusic(name);
        case GameSound::LevelCompleteMusic:
            return LevelCompleteJingle(name);
        case GameSound::LevelFailMusic:
            return LevelFailJingle(name);
        case GameSound::PiratesPuzzleCompleteMusic:
            return PiratesCompleteJingle(name);
        case GameSound::CoasterClick:
            return CoasterClick(name);
        case GameSound::RemoveSound:
            return RemoveSound(name);
        case GameSound::PoppingUp:
            return PoppingUp(name);
        case GameSound::CoasterNotMove:
            return CoasterNotMove(name);
        case GameSound::CoasterChainLift:
            return ChainLift(name);
        case GameSound::CoasterPassBy01:
            // The three passes share one builder and differ in length, pitch, brightness and seed.
            return PassBy(name, LengthOf(GameSound::CoasterPassBy01), 180.0f, 1800.0f, 31);
        case GameSound::CoasterPassBy02:
            return PassBy(name, LengthOf(GameSound::CoasterPassBy02), 140.0f, 1100.0f, 32);
        case GameSound::CoasterPassBy03:
            return PassBy(name, LengthOf(GameSound::CoasterPassBy03), 230.0f, 3200.0f, 33);
        case GameSound::CameraSwipe:
            return CameraSwipe(name);
        case GameSound::RotatingGears:
            return RotatingGears(name);
        case GameSound::ButtonClick:
            return ButtonClick(name);
        case GameSound::StarUnlocked:
            return StarUnlocked(name);
        case GameSound::CoinsEarned:
            return CoinsEarned(name);
        case GameSound::WorldUnlocked:
            return WorldUnlockedFanfare(name);
        case GameSound::CannonFire:
            return CannonFire(name);
        case GameSound::Crash01:
            return Crash01(name);
        case GameSound::Crash02:
            return Crash02(name);
    }
    // Reached only by a value that matches no case. As the switch has no default label, compilers
    // can warn about an enumerator that was added without a builder.
    throw std::invalid_argument("unknown game sound");
}

// The sample count comes from the same LengthOf value that the builder uses, so the announced size
// matches the samples made later. The callback captures the enum by value and can therefore run
// long after this function has returned. An unknown sound throws here, at the name lookup, and not
// in the callback.
engine::AudioClipPtr MakeGameSoundLate(GameSound sound) {
    return std::make_shared<const engine::AudioClip>(
        std::string(GameSoundInfoOf(sound).name), ClipBuilder::kDefaultFrequency,
        ClipBuilder::SampleCount(LengthOf(sound), ClipBuilder::kDefaultFrequency),
        [sound] { return MakeGameSound(sound)->data(); });
}

}  // namespace loopvard
