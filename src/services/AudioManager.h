#pragma once

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace loopvard {

class GameManager;
class VehicleMovement;

// The sound service of a scene, on the root object "Audio". Volumes change
// only by fades of the mixer's exposed parameters; the settings switches
// move volumes and never start or stop a sound.
class AudioManager : public engine::Component {
public:
    // Linear levels of the mixer volumes.
    static constexpr float JINGLE_LEVEL = 0.31622776f;      // -10 dB
    static constexpr float CHAIN_LIFT_LEVEL = 0.70794576f;  // -3 dB
    static constexpr float CRASH_COOLDOWN = 0.2f;           // seconds between crash sounds

    // Set when the scene is built.
    engine::AudioMixerPtr audioMixer;
    engine::Handle<engine::AudioSource> seaSideBackgroundMusic;
    engine::Handle<engine::AudioSource> menuBackgroundMusic;
    engine::Handle<engine::AudioSource> piratesBackgroundMusic;
    engine::Handle<engine::AudioSource> bonusBackgroundMusic;
    engine::Handle<engine::AudioSource> levelCompleteMusic;
    engine::Handle<engine::AudioSource> levelFailMusic;
    engine::Handle<engine::AudioSource> piratesPuzzleCompleteMusic;
    engine::Handle<engine::AudioSource> coasterClick;
    engine::Handle<engine::AudioSource> removeSound;
    engine::Handle<engine::AudioSource> poppingUp;
    engine::Handle<engine::AudioSource> coasterNotMove;
    engine::Handle<engine::AudioSource> coasterChainLift;
    engine::Handle<engine::AudioSource> coasterPassBy01;
    engine::Handle<engine::AudioSource> coasterPassBy02;
    engine::Handle<engine::AudioSource> coasterPassBy03;
    engine::Handle<engine::AudioSource> cameraSwipe;
    engine::Handle<engine::AudioSource> rotatingGears;
    engine::Handle<engine::AudioSource> buttonClick;
    engine::Handle<engine::AudioSource> starUnlocked;
    engine::Handle<engine::AudioSource> coinsEarned;
    engine::Handle<engine::AudioSource> worldUnlocked;
    engine::Handle<engine::AudioSource> cannonFire;
    engine::Handle<engine::AudioSource> crash01;
    engine::Handle<engine::AudioSource> crash02;

    void Start() override;
    void Update() override;

    void TurnOnMusic(float duration);
    void TurnOffMusic();
    void PlayLevelCompleteMusic(const std::string& levelType);
    void PlayLevelFailMusic();
    void TurnOffSFX();
    void TurnOnSFX(float duration);
    void TurnOnChainLoop(bool enable, VehicleMovement* vehicleMovement);
    void TurnOnChainLift(float duration);
    void TurnOffChainLift(float fadeDuration);
    void FadeOutCoasterScreams();
    void PlayCoasterClick();
    void PlayCoasterNotMove();
    void PlayRemoveSound();
    void PlayPoppingUpSounds();
    void PlayCameraSwipe();
    void PlayRotatingGears(bool play);
    void PlayButtonClick();
    void PlayCoasterPass();
    void PlayStarRing();
    void PlayCoinsEarned();
    void PlayWorldUnlocked();
    void PlayCannonFire();
    void PlayCrash();
    GameManager* GetGameManager() const;

    float BackgroundMusicLevel() const { return backgroundMusicLevel; }

private:
    engine::Routine BringBackBackground(float duration, std::string gameType);
    void Fade(const char* exposedParam, float duration, float targetVolume);
    static void Play(const engine::Handle<engine::AudioSource>& source);

    float backgroundMusicLevel = 0.0f;
    int coasterPassCounter = 0;
    // The car that last asked for the chain lift; null once that car is gone.
    engine::Handle<VehicleMovement> lastVehicleMovementToTurnOnChain;
    std::string sceneName;
    bool playCrash01 = false;
    float crashCooldownTimer = 0.0f;
};

}  // namespace loopvard
