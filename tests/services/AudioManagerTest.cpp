/*
 * Checks the sound service through what can be observed from outside: mixer volumes in decibels
 * and whether sources are playing. Each test opens a small scene made in code, calls the service
 * and runs frames, because volumes fade over time. Silence is -80 dB, and a silenced source may
 * well keep playing, so the two are checked separately. Waits are a little longer than the fades
 * they cover.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "level/GameManager.h"
#include "ride/VehicleMovement.h"
#include "services/AudioManager.h"
#include "services/SceneAudio.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene with the sound service and, when `levelType` is given, a level
// session of that type (held still: only its level type is read).
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() { engine::AddAudioSystem(engine_, false); }
    // The flag is a global that one test clears; it is put back so that the order of the tests
    // does not matter.
    ~AudioManagerTest() override { VolatileGameValues::firstload = true; }

    // A null level type makes a scene without a session, while an empty string makes a session
    // whose type is empty. Opening a scene replaces the previous one, so a reference returned by
    // an earlier call must not be used afterwards.
    AudioManager& Open(const std::string& scene, const char* levelType = nullptr,
                       bool musicDisabled = false, bool soundDisabled = false) {
        engine_.scenes().RegisterScene(scene, [=] {
            // Created before the audio objects so that the music and sound switches already hold
            // their values when the service starts.
            auto* values = engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
            values->musicDisabled = musicDisabled;
            values->soundDisabled = soundDisabled;
            CreateSceneAudio();
            if (levelType != nullptr) {
                auto* session =
                    engine::GameObject::Create("RuntimeScripts")->AddComponent<GameManager>();
                session->SetEnabled(false);
                session->gameLevelData.levelType = levelType;
            }
        });
        engine_.scenes().LoadScene(scene);
        Frames(1);
        manager_ = engine::GameObject::Find("Audio")->GetComponent<AudioManager>();
        return *manager_;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.RunFrame(kFrame);
        }
    }
    // Rounds to the nearest whole frame: 0.15 s is 9 frames and 1.6 s is 96.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float Decibels(const char* parameter) const {
        // Starts far outside the range of real levels, so a parameter that could not be read does
        // not pass for a correct volume.
        float value = 1000.0f;
        EXPECT_TRUE(manager_->audioMixer->GetFloat(parameter, value)) << parameter;
        return value;
    }

    engine::Engine engine_;
    AudioManager* manager_ = nullptr;
};

TEST_F(AudioManagerTest, MusicLevelFollowsTheGameType) {
    // Expected levels in dB once the fade is over, one column for each music parameter.
    struct Row {
        const char* scene;
        const char* levelType;  // null: no level session
        float music;
        float music2;
        float music3;
    };
    const Row rows[] = {
        {"SeasidePark", "LooseCoaster", -80.0f, -80.0f, -12.5f},
        {"SeasidePark", "", -15.5f, -80.0f, -80.0f},
        {"PiratesBay", "CrashCourse", -15.5f, -80.0f, -80.0f},
        {"MainMenu", nullptr, -15.5f, -80.0f, -80.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.scene) + " " + (row.levelType ? row.levelType : "none"));
        AudioManager& audio = Open(row.scene, row.levelType);
        // Everything starts at full volume, so the test sees the unwanted tracks being pulled down
        // and not merely left silent.
        audio.audioMixer->SetFloat("MusicVolume", 0.0f);
        audio.audioMixer->SetFloat("Music2Volume", 0.0f);
        audio.audioMixer->SetFloat("Music3Volume", 0.0f);
        audio.TurnOnMusic(0.5f);
        // The fade takes 0.5 s; the extra 0.1 s gives it six frames to settle.
        Seconds(0.6f);
        EXPECT_NEAR(Decibels("MusicVolume"), row.music, 1e-3f);
        EXPECT_NEAR(Decibels("Music2Volume"), row.music2, 1e-3f);
        EXPECT_NEAR(Decibels("Music3Volume"), row.music3, 1e-3f);
    }
}

TEST_F(AudioManagerTest, SwitchesSilenceTheirVolumesWithoutStoppingSounds) {
    AudioManager& audio = Open("SeasidePark", "");
    // Started by hand so that there is a sound which the switches could wrongly stop.
    audio.seaSideBackgroundMusic->Play();
    audio.TurnOffMusic();
    audio.TurnOffSFX();
    Frames(2);
    for (const char* parameter : {"MusicVolume", "Music2Volume", "Music3Volume", "SfxVolume",
                                  "ChainLiftVolume", "CoasterScreamsVolume"}) {
        EXPECT_NEAR(Decibels(parameter), -80.0f, 1e-3f) << parameter;
    }
    EXPECT_TRUE(audio.seaSideBackgroundMusic->isPlaying());
    EXPECT_TRUE(audio.coasterChainLift->isPlaying());  // the world's chain-lift loop

    audio.TurnOnSFX(0.1f);
    Seconds(0.2f);
    EXPECT_NEAR(Decibels("SfxVolume"), 0.0f, 1e-3f);
    EXPECT_NEAR(Decibels("CoasterScreamsVolume"), 0.0f, 1e-3f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -80.0f, 1e-3f);  // not raised by the switch
}

TEST_F(AudioManagerTest, LevelCompleteInSeasideBringsTheMusicBack) {
    AudioManager& audio = Open("SeasidePark", "");
    audio.TurnOnMusic(0.01f);
    Frames(2);
    audio.PlayLevelCompleteMusic("");
    EXPECT_TRUE(audio.levelCompleteMusic->isPlaying());
    Seconds(0.6f);
    EXPECT_NEAR(Decibels("Music2Volume"), -10.0f, 1e-3f);
    EXPECT_NEAR(Decibels("MusicVolume"), -80.0f, 1e-3f);
    // 3 s after the jingle started (plus up to a frame) the world music returns over 1 s
    Seconds(2.4f);
    // 0.6 s and 2.4 s make 180 frames, exactly 3 s after the jingle began, so the world music must
    // still be down here.
    EXPECT_NEAR(Decibels("MusicVolume"), -80.0f, 1e-3f);
    Frames(2);
    // A ramp even in decibels would gain only about 2 dB of the 64.5 in two frames. Passing -60
    // this early needs a fade that rises steeply at first, as one even in amplitude does: a
    // thirtieth of the way to -15.5 dB is about -45 dB.
    EXPECT_GT(Decibels("MusicVolume"), -60.0f);
    Seconds(1.0f);
    EXPECT_NEAR(Decibels("MusicVolume"), -15.5f, 1e-3f);
}

TEST_F(AudioManagerTest, LevelCompleteWithMusicOffPlaysNothingAndBringsNothingBack) {
    AudioManager& audio = Open("SeasidePark", "", /*musicDisabled=*/true);
    audio.TurnOffMusic();
    Frames(2);
    audio.PlayLevelCompleteMusic("");
    // Five seconds go past the 3 s wait and the 1 s fade with which the music returns when it is
    // switched on.
    Seconds(5.0f);
    EXPECT_FALSE(audio.levelCompleteMusic->isPlaying());
    EXPECT_NEAR(Decibels("MusicVolume"), -80.0f, 1e-3f);
    EXPECT_NEAR(Decibels("Music2Volume"), -80.0f, 1e-3f);
}

TEST_F(AudioManagerTest, PiratesJingleIsNotRestartedAndMusicStaysDown) {
    AudioManager& audio = Open("PiratesBay", "");
    audio.TurnOnMusic(0.01f);
    audio.PlayLevelCompleteMusic("");
    Seconds(1.0f);
    const float into = audio.piratesPuzzleCompleteMusic->time();
    EXPECT_GT(into, 0.9f);
    // A second request while the jingle plays must leave its position alone; no frame runs in
    // between, so the time has to be the same.
    audio.PlayLevelCompleteMusic("");
    EXPECT_NEAR(audio.piratesPuzzleCompleteMusic->time(), into, 1e-4f);
    EXPECT_FALSE(audio.levelCompleteMusic->isPlaying());
    // Five seconds in all since the first request, by which time the seaside world would have its
    // music back; here it stays at -80.
    Seconds(4.0f);
    EXPECT_NEAR(Decibels("MusicVolume"), -80.0f, 1e-3f);
    EXPECT_NEAR(Decibels("Music2Volume"), -10.0f, 1e-3f);
}

TEST_F(AudioManagerTest, LevelFailJingleAndChainLiftOff) {
    AudioManager& audio = Open("SeasidePark", "LooseCoaster");
    // Raised first so that the jingle has a chain lift to silence. The level type is LooseCoaster
    // because its music runs on the third parameter, which must go down as well.
    audio.TurnOnChainLift(0.01f);
    audio.PlayLevelFailMusic();
    EXPECT_TRUE(audio.levelFailMusic->isPlaying());
    Seconds(1.6f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -80.0f, 1e-3f);
    EXPECT_NEAR(Decibels("Music3Volume"), -80.0f, 1e-3f);
    EXPECT_NEAR(Decibels("Music2Volume"), -10.0f, 1e-3f);
}

TEST_F(AudioManagerTest, CrashSoundsAlternateWithACooldown) {
    AudioManager& audio = Open("SeasidePark", "");
    audio.PlayCrash();  // the first crash of a scene is crash02
    EXPECT_TRUE(audio.crash02->isPlaying());
    EXPECT_FALSE(audio.crash01->isPlaying());
    Seconds(0.1f);
    audio.PlayCrash();  // within 0.2 s: no sound
    EXPECT_FALSE(audio.crash01->isPlaying());
    Seconds(0.15f);
    // 15 frames, or 0.25 s, after the first crash but only 0.15 s after the ignored one. Playing
    // now shows that an ignored call neither restarts the cooldown nor uses up the turn of
    // crash01.
    audio.PlayCrash();
    EXPECT_TRUE(audio.crash01->isPlaying());
    // Stopped so that finding it playing below proves a new start and not the tail of the first
    // one.
    audio.crash02->Stop();
    Seconds(0.25f);
    audio.PlayCrash();
    EXPECT_TRUE(audio.crash02->isPlaying());
}

TEST_F(AudioManagerTest, PassBysGoRound) {
    AudioManager& audio = Open("SeasidePark", "");
    // The fourth entry repeats the first to show the wrap-around. Pointers to the handles are
    // kept, and each is followed only after the call that should start it.
    const engine::Handle<engine::AudioSource>* expected[] = {
        &audio.coasterPassBy01, &audio.coasterPassBy02, &audio.coasterPassBy03,
        &audio.coasterPassBy01};
    for (const auto* source : expected) {
        // All three are stopped before each call, so a source left over from the previous round
        // cannot satisfy the check.
        audio.coasterPassBy01->Stop();
        audio.coasterPassBy02->Stop();
        audio.coasterPassBy03->Stop();
        audio.PlayCoasterPass();
        EXPECT_TRUE((*source)->isPlaying());
    }
}

TEST_F(AudioManagerTest, OnlyTheCarThatTurnedTheChainLiftOnTurnsItOff) {
    AudioManager& audio = Open("SeasidePark", "");
    auto* carA = engine::GameObject::Create("CarA")->AddComponent<VehicleMovement>();
    auto* carB = engine::GameObject::Create("CarB")->AddComponent<VehicleMovement>();
    audio.TurnOnChainLoop(true, carA);
    // Waits out the chain lift's fade, which ends at -3 dB and not at 0.
    Seconds(1.6f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -3.0f, 1e-3f);
    // The service remembers which car switched the loop on; a request to stop from another car
    // changes nothing.
    audio.TurnOnChainLoop(false, carB);
    Seconds(1.6f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -3.0f, 1e-3f);
    audio.TurnOnChainLoop(false, carA);
    Seconds(1.6f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -80.0f, 1e-3f);
}

TEST_F(AudioManagerTest, WithSoundOffTheChainLiftStaysSilentButTheCarIsRemembered) {
    AudioManager& audio = Open("SeasidePark", "", false, /*soundDisabled=*/true);
    auto* carA = engine::GameObject::Create("CarA")->AddComponent<VehicleMovement>();
    audio.TurnOnChainLoop(true, carA);
    Seconds(1.6f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -80.0f, 1e-3f);
    // Raises the volume directly, without a car. The silence at the end then tells something: the
    // stop request has to bring it down, which it does only for the remembered car.
    audio.TurnOnChainLift(0.01f);
    Frames(2);
    audio.TurnOnChainLoop(false, carA);  // it is the remembered car
    Seconds(1.6f);
    EXPECT_NEAR(Decibels("ChainLiftVolume"), -80.0f, 1e-3f);
}

TEST_F(AudioManagerTest, MenuMusicStartsExceptOnTheFirstLoad) {
    // Set before opening, because the service decides during the start of the scene whether to
    // play the menu music.
    VolatileGameValues::firstload = true;
    EXPECT_FALSE(Open("MainMenu").menuBackgroundMusic->isPlaying());
    VolatileGameValues::firstload = false;
    AudioManager& again = Open("MainMenu");
    EXPECT_TRUE(again.menuBackgroundMusic->isPlaying());
    // The chain-lift loop belongs to the worlds; the menu does not start it.
    EXPECT_FALSE(again.coasterChainLift->isPlaying());
}

TEST_F(AudioManagerTest, EffectsPlayTheirOwnSources) {
    AudioManager& audio = Open("SeasidePark", "");
    // Pairs a method with the source it should start, both as member pointers, so a new effect
    // without arguments needs just one more row.
    struct Row {
        void (AudioManager::*play)();
        engine::Handle<engine::AudioSource> AudioManager::*source;
    };
    const Row rows[] = {
        {&AudioManager::PlayCoasterClick, &AudioManager::coasterClick},
        {&AudioManager::PlayCoasterNotMove, &AudioManager::coasterNotMove},
        {&AudioManager::PlayRemoveSound, &AudioManager::removeSound},
        {&AudioManager::PlayPoppingUpSounds, &AudioManager::poppingUp},
        {&AudioManager::PlayCameraSwipe, &AudioManager::cameraSwipe},
        {&AudioManager::PlayButtonClick, &AudioManager::buttonClick},
        {&AudioManager::PlayStarRing, &AudioManager::starUnlocked},
        {&AudioManager::PlayCoinsEarned, &AudioManager::coinsEarned},
        {&AudioManager::PlayWorldUnlocked, &AudioManager::worldUnlocked},
        {&AudioManager::PlayCannonFire, &AudioManager::cannonFire},
    };
    for (const Row& row : rows) {
        (audio.*row.play)();
        EXPECT_TRUE((audio.*row.source)->isPlaying()) << (audio.*row.source)->name();
        // Routing is checked too: a source outside the Sfx group would not follow the sound
        // switch.
        EXPECT_EQ((audio.*row.source)->outputAudioMixerGroup()->name(), "Sfx");
    }
    // Kept out of the table because it takes a flag. The gears must still be heard after 2 s, and
    // passing false stops them at once, without a frame in between.
    audio.PlayRotatingGears(true);
    Seconds(2.0f);
    EXPECT_TRUE(audio.rotatingGears->isPlaying());
    audio.PlayRotatingGears(false);
    EXPECT_FALSE(audio.rotatingGears->isPlaying());
}

}  // namespace
}  // namespace loopvard
