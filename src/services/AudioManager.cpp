/*
 * Plays the game's music and sound effects and sets their loudness by fading volume parameters on
 * a shared mixer. Starting a source and making it heard are separate steps: music and the chain
 * lift depend on a fade as well as on Play. Three music parameters are balanced against one
 * another, one each for the usual background, the jingles and the LooseCoaster background. The
 * background level worked out when music is turned on is stored, and the return after a jingle
 * reuses it.
 */
#include "services/AudioManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "level/GameManager.h"
#include "ride/VehicleMovement.h"
#include "services/FadeMixerGroup.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

constexpr float SILENCE = 0.0f;  // written as 0.0001 (-80 dB) by the fade
constexpr float FULL = 1.0f;

bool MusicDisabled() {
    // With no GameValues instance, music counts as enabled; the sound check below works the same
    // way.
    return GameValues::instance && GameValues::instance->musicDisabled;
}
bool SoundDisabled() {
    return GameValues::instance && GameValues::instance->soundDisabled;
}

}  // namespace

void AudioManager::Start() {
    sceneName = engine::Engine::Current().scenes().GetActiveScene().name();
    if (sceneName == "MainMenu") {
        if (!VolatileGameValues::firstload) {
            Play(menuBackgroundMusic);
        }
    } else if (sceneName == "SeasidePark" || sceneName == "PiratesBay") {
        // The chain lift source is started here, and after that just its volume is faded up and
        // down. TurnOnChainLift does not call Play.
        Play(coasterChainLift);
    }
}

void AudioManager::Update() {
    // The timer may run far below zero, which is harmless because PlayCrash just tests whether it
    // is above zero.
    crashCooldownTimer -= engine::Time::deltaTime();
}

void AudioManager::Fade(const char* exposedParam, float duration, float targetVolume) {
    // Without a mixer, volume changes are silently dropped.
    if (!audioMixer) {
        return;
    }
    StartRoutine(FadeMixerGroup::StartFade(audioMixer, exposedParam, duration, targetVolume));
}

void AudioManager::Play(const engine::Handle<engine::AudioSource>& source) {
    // An unset source is skipped, so a scene may leave out sounds it does not use.
    if (source) {
        source->Play();
    }
}

GameManager* AudioManager::GetGameManager() const {
    // Stays null when the scene has no "RuntimeScripts" root, so callers must check the result.
    GameManager* found = nullptr;
    const auto roots = engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects();
    for (engine::GameObject* root : roots) {
        if (root->name() == "RuntimeScripts") {
            found = root->GetComponentInChildren<GameManager>();
        }
    }
    return found;
}

void AudioManager::TurnOnMusic(float duration) {
    const GameManager* gameManager = GetGameManager();
    const std::string gameType = gameManager ? gameManager->GetCurrentGameType() : std::string();
    // These are decibels divided by 20, turned into linear volume: -0.625 is -12.5 dB, about 0.24,
    // and -0.775 is -15.5 dB, about 0.17. Without a game manager the type is empty and the quieter
    // level applies.
    backgroundMusicLevel =
        gameType == "LooseCoaster" ? std::pow(10.0f, -0.625f) : std::pow(10.0f, -0.775f);
    if (gameType == "LooseCoaster") {
        Fade("Music3Volume", duration, backgroundMusicLevel);
        Fade("MusicVolume", duration, SILENCE);
        Fade("Music2Volume", duration, SILENCE);
    } else {
        Fade("MusicVolume", duration, backgroundMusicLevel);
        Fade("Music2Volume", duration, SILENCE);
        Fade("Music3Volume", duration, SILENCE);
    }
}

void AudioManager::TurnOffMusic() {
    Fade("MusicVolume", 0.01f, SILENCE);
    Fade("Music2Volume", 0.01f, SILENCE);
    Fade("Music3Volume", 0.01f, SILENCE);
}

void AudioManager::PlayLevelCompleteMusic(const std::string& levelType) {
    // Both backgrounds fade out even when music is disabled; just the jingle depends on the
    // setting.
    Fade("MusicVolume", 0.5f, SILENCE);
    Fade("Music3Volume", 0.5f, SILENCE);
    if (sceneName == "SeasidePark") {
        if (!MusicDisabled()) {
            Fade("Music2Volume", 0.01f, JINGLE_LEVEL);
            Play(levelCompleteMusic);
            // The background returns by itself after three seconds here. The PiratesBay branch
            // schedules no return, so there it stays silent until another call raises it.
            StartRoutine(BringBackBackground(3.0f, levelType));
        }
    } else if (sceneName == "PiratesBay") {
        if (!MusicDisabled()) {
            Fade("Music2Volume", 0.5f, JINGLE_LEVEL);
            // A jingle that is still playing carries on and is not restarted from the beginning.
            if (piratesPuzzleCompleteMusic && !piratesPuzzleCompleteMusic->isPlaying()) {
                piratesPuzzleCompleteMusic->Play();
            }
        }
    }
}

// The game type is taken by value because the routine outlives the call that starts it; a
// reference could dangle after the first NextFrame.
engine::Routine AudioManager::BringBackBackground(float duration, std::string gameType) {
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // Uses the level stored by TurnOnMusic, so that has to have run first for the background to
    // return at its proper loudness.
    Fade(gameType == "LooseCoaster" ? "Music3Volume" : "MusicVolume", 1.0f, backgroundMusicLevel);
}

void AudioManager::PlayLevelFailMusic() {
    Fade("MusicVolume", 0.5f, SILENCE);
    Fade("Music3Volume", 0.5f, SILENCE);
    TurnOffChainLift(1.5f);
    if (!MusicDisabled()) {
        Fade("Music2Volume", 0.01f, JINGLE_LEVEL);
        Play(levelFailMusic);
    }
}

void AudioManager::TurnOffSFX() {
    Fade("SfxVolume", 0.01f, SILENCE);
    Fade("ChainLiftVolume", 0.01f, SILENCE);
    Fade("CoasterScreamsVolume", 0.01f, SILENCE);
}

void AudioManager::TurnOnSFX(float duration) {
    // ChainLiftVolume is left down, although TurnOffSFX silences it. It rises again through
    // TurnOnChainLift, which TurnOnChainLoop calls when a vehicle turns the chain on.
    Fade("SfxVolume", duration, FULL);
    Fade("CoasterScreamsVolume", duration, FULL);
}

void AudioManager::TurnOnChainLoop(bool enable, VehicleMovement* vehicleMovement) {
    if (enable) {
        // The latest vehicle owns the sound, and is recorded even while sound is disabled. If A
        // turns the chain on, then B does, A turning it off changes nothing, and B turning it off
        // fades it out. The pointer is compared and never dereferenced here.
        lastVehicleMovementToTurnOnChain = vehicleMovement;
        if (!SoundDisabled()) {
            TurnOnChainLift(1.5f);
        }
    } else if (vehicleMovement != nullptr && vehicleMovement == lastVehicleMovementToTurnOnChain) {
        TurnOffChainLift(1.5f);
    }
}

void AudioManager::TurnOnChainLift(float duration) {
    Fade("ChainLiftVolume", duration, CHAIN_LIFT_LEVEL);
}

void AudioManager::TurnOffChainLift(float fadeDuration) {
    Fade("ChainLiftVolume", fadeDuration, SILENCE);
}

void AudioManager::FadeOutCoasterScreams() {
    Fade("CoasterScreamsVolume", 1.0f, SILENCE);
}

void AudioManager::PlayCoasterClick() {
    Play(coasterClick);
}
void AudioManager::PlayCoasterNotMove() {
    Play(coasterNotMove);
}
void AudioManager::PlayRemoveSound() {
    Play(removeSound);
}
void AudioManager::PlayPoppingUpSounds() {
    Play(poppingUp);
}
void AudioManager::PlayCameraSwipe() {
    Play(cameraSwipe);
}

void AudioManager::PlayRotatingGears(bool play) {
    if (!rotatingGears) {
        return;
    }
    if (play) {
        rotatingGears->Play();
    } else {
        rotatingGears->Stop();
    }
}

void AudioManager::PlayButtonClick() {
    Play(buttonClick);
}

void AudioManager::PlayCoasterPass() {
    if (coasterPassCounter == 0) {
        Play(coasterPassBy01);
    } else if (coasterPassCounter == 1) {
        Play(coasterPassBy02);
    } else if (coasterPassCounter == 2) {
        Play(coasterPassBy03);
    }
    // Successive passes play 01, 02, 03 and then 01 again, as the counter wraps from 2 back to 0.
    coasterPassCounter++;
    if (coasterPassCounter > 2) {
        coasterPassCounter = 0;
    }
}

void AudioManager::PlayStarRing() {
    Play(starUnlocked);
}
void AudioManager::PlayCoinsEarned() {
    Play(coinsEarned);
}
void AudioManager::PlayWorldUnlocked() {
    Play(worldUnlocked);
}
void AudioManager::PlayCannonFire() {
    Play(cannonFire);
}

void AudioManager::PlayCrash() {
    // A crash during the cooldown is dropped without restarting the timer, so a pile-up cannot
    // keep the sound blocked.
    if (crashCooldownTimer > 0.0f) {
        return;
    }
    crashCooldownTimer = CRASH_COOLDOWN;
    Play(playCrash01 ? crash01 : crash02);
    // Flips just for crashes that get past the cooldown, so the two sounds strictly take turns.
    playCrash01 = !playCrash01;
}

}  // namespace loopvard
