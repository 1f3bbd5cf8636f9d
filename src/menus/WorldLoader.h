#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace loopvard {

// The scene loader on "LoadingScreenCanvas": every scene change goes through
// LoadWorld, behind the loading screen and its bar; the same screen covers a
// level reload and the first start's bar.
class WorldLoader : public engine::Component {
public:
    static constexpr float transitionTime = 0.75f;
    static constexpr float startBarWidth = 128.0f;
    static constexpr float endBarWidth = 747.0f;
    // The very first level waits for remote configuration, which its layout reads.
    static constexpr float FIRST_LEVEL_LOAD_SECONDS = 2.5f;
    static constexpr float LOAD_SECONDS = 1.0f;

    engine::Handle<engine::Animator> transition;
    engine::AudioMixerPtr audioMixer;
    engine::Handle<engine::RectTransform> fillBar;

    void Awake() override;
    void Start() override;

    void LoadWorld(int worldNumber, int difficultyLevel, int levelNumber, bool bypassFadeIn);
    // True from a LoadWorld until its scene replaces this one.
    bool sceneChangeUnderWay() const { return sceneChangeUnderWay_; }

    // The level reload inside a world scene: covered about 1.5 s, then the
    // world-entry messages. The level session runs it on itself.
    engine::Routine PlayLoadingAnimation();
    // The first start's bar over one second, then the menu uncovers.
    engine::Routine PlayInitialLoadingScreen();
    void PlayFirstLoadingScreen();
    engine::Routine FadeLoadingScreenOut();
    void FadeOutLoadingScreen();
    void CheckPlayerMessages();
    void SetLoadingBarToPixelValue(float pixels);
    void SetupStaticLoadingBar();
    void SetLoadingAlphaTo(float value);

    // The scene of a world number, or "" for a world that has none.
    static std::string SceneNameOfWorld(int worldNumber);
    // The bar's share shown this frame of a held load (see LoadAsyncScene).
    struct BarStep {
        float shown = 0.0f;      // 0..1
        float loadTimer = 0.0f;  // seconds, as carried into the next frame
        bool activate = false;
    };
    static BarStep StepBar(float loadTimer, float deltaTime, float loadTime, float loadProgress);

private:
    engine::Routine LoadAsyncScene(int worldNumber, bool bypassFadeIn, float loadTime);
    void SetTriggers(const char* clear, const char* set);

    bool sceneChangeUnderWay_ = false;
};

}  // namespace loopvard
