/*
 * Moves the game between scenes while a covering screen with a progress bar hides the change.
 * LoadWorld claims the one allowed change, stores the choice in VolatileGameValues and starts
 * LoadAsyncScene, where StepBar paces both the bar and the moment the new scene may activate. A
 * loader in a freshly started scene shows a full bar and, unless firstload is set, uncovers after
 * two frames and checks for messages. Awake must find the bar before Start sizes it. The reload
 * and first-start animations drive the same bar and triggers without loading a scene.
 */
#include "menus/WorldLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/MessageMenuManager.h"
#include "services/FadeMixerGroup.h"
#include "services/FirebaseManager.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

// The full-screen picture is drawn for this width; it covers any aspect.
constexpr float PICTURE_REFERENCE_WIDTH = 1152.0f;
// A held load reports at most this much until it may activate.
constexpr float READY_PROGRESS = 0.9f;
// 747 - 128 = 619 units a second, which takes the bar from start to end width in exactly one
// second; this rate has to change together with BAR_SECONDS.
constexpr float BAR_FILL_PER_SECOND = WorldLoader::endBarWidth - WorldLoader::startBarWidth;
constexpr float RELOAD_WAIT_SECONDS = 0.5f;
constexpr float BAR_SECONDS = 1.0f;
constexpr int UNCOVER_AFTER_FRAMES = 2;

// Passes null through, so Awake can chain four steps down without checking each level.
engine::Transform* ChildZero(engine::Transform* t) {
    return t != nullptr ? t->GetChild(0) : nullptr;
}

// False while there is no Firebase instance, which leaves the first level on its longer load time.
bool RemoteConfigFetched() {
    const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    return firebase != nullptr && firebase->remoteConfigFetched;
}

}  // namespace

void WorldLoader::Awake() {
    engine::Transform* fill = ChildZero(ChildZero(ChildZero(ChildZero(transform()))));
    fillBar = fill != nullptr ? engine::AsRect(fill) : nullptr;
}

void WorldLoader::Start() {
    engine::Transform* screen = transform()->GetChild(0);
    if (screen == nullptr) {
        return;
    }
    screen->gameObject()->SetActive(true);
    if (auto* picture = engine::AsRect(screen->GetChild(0))) {
        const auto* canvas = GetComponent<engine::Canvas>();
        const float k = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
        const float h = picture->rect().height;
        // The larger ratio makes the picture cover both axes, and dividing by k takes out the
        // canvas's own scaling. With a 2304 x 3000 screen, k = 2 and a picture height of 1000, the
        // ratios are 1 and 1.5, so s is 1.5. A zero height drops out instead of being divided by.
        const float s =
            std::max(static_cast<float>(engine::Screen::width()) / PICTURE_REFERENCE_WIDTH / k,
                     h > 0.0f ? static_cast<float>(engine::Screen::height()) / h / k : 0.0f);
        picture->SetLocalScale({s, s, 1.0f});
    }
    SetLoadingBarToPixelValue(endBarWidth);
    // On the first load the screen stays up until another call, such as PlayFirstLoadingScreen,
    // lifts it.
    if (!VolatileGameValues::firstload) {
        StartRoutine(FadeLoadingScreenOut());
    }
}

std::string WorldLoader::SceneNameOfWorld(int worldNumber) {
    switch (worldNumber) {
        case 0:
            return "MainMenu";
        case 1:
            return "SeasidePark";
        case 2:
            return "PiratesBay";
        default:
            return "";
    }
}

void WorldLoader::LoadWorld(int worldNumber, int difficultyLevel, int levelNumber,
                            bool bypassFadeIn) {
    // One press, one change: a second call would start a second held load
    // that overwrites the choice and blocks every later load.
    if (sceneChangeUnderWay_) {
        engine::Log::Info("A scene change is under way; LoadWorld ignored");
        return;
    }
    // Checked before the flag is set, so a number without a scene, such as 3, does not block later
    // loads.
    if (SceneNameOfWorld(worldNumber).empty()) {
        engine::Log::Error("World " + std::to_string(worldNumber) +
                           " has no scene; LoadWorld refused");
        return;
    }
    sceneChangeUnderWay_ = true;
    VolatileGameValues::currentWorldNumber = worldNumber;
    VolatileGameValues::difficultyLevel = difficultyLevel;
    VolatileGameValues::currentLevelNumber = levelNumber;
    const bool firstLevel = worldNumber == 1 && difficultyLevel == 1 && levelNumber == 1;
    const float loadTime = firstLevel ? FIRST_LEVEL_LOAD_SECONDS : LOAD_SECONDS;
    StartRoutine(LoadAsyncScene(worldNumber, bypassFadeIn, loadTime));
    if (audioMixer) {
        StartRoutine(FadeMixerGroup::StartFade(audioMixer, "MusicVolume", 1.0f, 0.0f));
    }
}

// Example with a loadTime of 1: timer 0.5, frame 0.1 and progress 0.45 give p = 0.5; a share of
// 0.6 would run ahead, so it is held at 0.5 and the timer set back to 0.5. Activation therefore
// needs both the full loadTime and a progress of 0.9.
WorldLoader::BarStep WorldLoader::StepBar(float loadTimer, float deltaTime, float loadTime,
                                          float loadProgress) {
    BarStep step;
    const float p = std::clamp(loadProgress / READY_PROGRESS, 0.0f, 1.0f);
    step.loadTimer = loadTimer + deltaTime;
    step.shown = step.loadTimer / loadTime;
    // Never ahead of the load: held at its progress, continuing from there.
    if (step.shown >= p) {
        step.shown = p;
        step.loadTimer = p * loadTime;
    }
    if (step.shown >= 1.0f) {
        step.activate = true;
        step.shown = 1.0f;
    }
    return step;
}

engine::Routine WorldLoader::LoadAsyncScene(int worldNumber, bool bypassFadeIn, float loadTime) {
    if (!bypassFadeIn) {
        SetTriggers("End", "Start");
    }
    SetLoadingBarToPixelValue(startBarWidth);
    const std::string sceneName = SceneNameOfWorld(worldNumber);
    // Gives the cover time to close before loading starts; the wait also runs when the fade-in is
    // bypassed.
    co_await engine::WaitForSeconds{transitionTime};
    auto operation = engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
    if (!operation) {
        // Releases the claim, or LoadWorld would ignore every later request.
        sceneChangeUnderWay_ = false;
        co_return;
    }
    operation->allowSceneActivation = false;
    float loadTimer = 0.0f;
    while (!operation->isDone()) {
        const BarStep step =
            StepBar(loadTimer, engine::Time::deltaTime(), loadTime, operation->progress());
        loadTimer = step.loadTimer;
        if (step.activate) {
            operation->allowSceneActivation = true;
        }
        SetLoadingBarToPixelValue(startBarWidth + step.shown * (endBarWidth - startBarWidth));
        // The timer is kept when the duration shrinks, so the bar jumps ahead: 0.8 s of 2.5 s
        // shows 0.32, and the next frame counts on from 0.8 of 1 s, still capped by the load's
        // progress.
        if (loadTime > LOAD_SECONDS && RemoteConfigFetched()) {
            loadTime = LOAD_SECONDS;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine WorldLoader::PlayLoadingAnimation() {
    SetTriggers("End", "Start");
    SetLoadingBarToPixelValue(startBarWidth);
    co_await engine::WaitForSeconds{RELOAD_WAIT_SECONDS};
    float loadTimer = 0.0f;
    while (loadTimer < BAR_SECONDS) {
        loadTimer += engine::Time::deltaTime();
        SetLoadingBarToPixelValue(startBarWidth + loadTimer * BAR_FILL_PER_SECOND);
        co_await engine::NextFrame{};
    }
    SetTriggers("Start", "End");
    CheckPlayerMessages();
}

// Unlike PlayLoadingAnimation, this neither raises the cover nor checks messages; it relies on the
// screen being up already.
engine::Routine WorldLoader::PlayInitialLoadingScreen() {
    float loadTimer = 0.0f;
    while (loadTimer < BAR_SECONDS) {
        loadTimer += engine::Time::deltaTime();
        SetLoadingBarToPixelValue(startBarWidth + loadTimer * BAR_FILL_PER_SECOND);
        co_await engine::NextFrame{};
    }
    SetTriggers("Start", "End");
}

void WorldLoader::PlayFirstLoadingScreen() {
    StartRoutine(PlayInitialLoadingScreen());
}

engine::Routine WorldLoader::FadeLoadingScreenOut() {
    co_await engine::WaitFrames{UNCOVER_AFTER_FRAMES};
    SetTriggers("Start", "End");
    CheckPlayerMessages();
}

void WorldLoader::FadeOutLoadingScreen() {
    SetTriggers("Start", "End");
}

void WorldLoader::CheckPlayerMessages() {
    const engine::Scene scene = engine::Engine::Current().scenes().GetActiveScene();
    if (scene.name() == "MainMenu") {
        return;
    }
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name() != "Canvas") {
            continue;
        }
        if (auto* box = root->GetComponentInChildren<MessageMenuManager>(true)) {
            box->CheckWorldMessages();
        }
    }
}

void WorldLoader::SetLoadingBarToPixelValue(float pixels) {
    // Without a bar this does nothing. The height is kept, and pixels is not clamped.
    if (fillBar) {
        fillBar->SetSizeDelta({pixels, fillBar->sizeDelta().y});
    }
}

void WorldLoader::SetupStaticLoadingBar() {
    SetLoadingBarToPixelValue(startBarWidth);
}

void WorldLoader::SetLoadingAlphaTo(float value) {
    if (auto* group = GetComponentInChildren<engine::CanvasGroup>(true)) {
        group->alpha = value;
    }
}

// Clears the opposite trigger first, so a request still pending cannot undo the new one.
void WorldLoader::SetTriggers(const char* clear, const char* set) {
    if (transition) {
        transition->ResetTrigger(clear);
        transition->SetTrigger(set);
    }
}

}  // namespace loopvard
