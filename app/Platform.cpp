/*
 * Installs the engine systems for a run and returns the clock that times its frames. The renderer
 * comes first because the window it returns decides which input backend is built. GameSettings is
 * read during the installation, so the run's settings must be in place before the call. Headless
 * runs get fixed time steps and no video overlay; other runs are paced in real time.
 */
#include "Platform.h"

#include <chrono>
#include <thread>

#include "ScriptedPlay.h"
#include "VideoOverlay.h"
#include "Window.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/scripted/ScriptedInputBackend.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/CanvasOverlay.h"
#include "state/GameSettings.h"

namespace loopvard {

namespace {

// Headless runs replay exactly: every frame is 1/60 s, with no waiting.
class FixedFrameClock : public FrameClock {
public:
    float NextFrame() override { return 1.0f / 60.0f; }
};

// Paces frames in real time to the target frame rate (60 when unset).
class RealtimeFrameClock : public FrameClock {
public:
    // Sleeps until one period after the last frame, then returns the time that really passed. At
    // 60 fps a frame ready after 10 ms waits about 6.7 ms more; one that took 25 ms is not held
    // back and reports 0.025.
    float NextFrame() override {
        using Clock = std::chrono::steady_clock;
        // Read on every call, so a changed target rate applies from the next frame.
        int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto now = Clock::now();
        if (started_ && now < last_ + period) {
            std::this_thread::sleep_until(last_ + period);
            now = Clock::now();
        }
        // The first call has no earlier frame to measure from, so it returns the nominal period
        // without waiting.
        float delta = started_ ? std::chrono::duration<float>(now - last_).count() : 1.0f / fps;
        started_ = true;
        // Stores the actual time rather than the planned one, so a late frame is not made up for
        // by shorter ones.
        last_ = now;
        return delta;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

// An unreadable or malformed script throws here, before the input system is added.
std::unique_ptr<engine::InputBackend> MakeInput(const Options& options, SDL_Window* window) {
    std::unique_ptr<engine::InputBackend> script;
    if (!options.inputFile.empty()) {
        script = ScriptedPlayBackend::FromFile(options.inputFile);
    }
    if (window != nullptr) {
        // The window's own events (close, resize) count even under a script.
        return std::make_unique<engine::SdlInputBackend>(window, std::move(script));
    }
    // Without a window the script is the only source of input.
    if (script != nullptr) {
        return script;
    }
    return std::make_unique<engine::NullInputBackend>();
}

}  // namespace

std::unique_ptr<FrameClock> InstallPlatform(engine::Engine& engine, const Options& options) {
    SDL_Window* window = InstallRenderer(engine, options);
    engine.AddSystem(std::make_unique<engine::InputSystem>(MakeInput(options, window)));
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.AddSystem(std::make_unique<engine::NavMeshSystem>());
    engine::AddUISystems(engine);
    engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
    engine.AddSystem(std::make_unique<engine::ParticleSystemUpdater>());
    engine::AddAudioSystem(engine, !options.headless);
    const GameSettings& settings = GameSettings::Current();
    engine::PhoneServices& services =
        engine::AddDesktopPhoneServices(engine, !settings.rewardedVideoAvailable);
    services.SetInAppReview(
        std::make_unique<engine::DesktopInAppReview>(settings.reviewRequestError));
    // SDL_OpenURL returns 0 on success, which the lambda turns into true.
    if (window != nullptr) {
        // The desktop's own browser; SDL hands the address over without a shell.
        services.SetUrlOpener(std::make_unique<engine::LoggedUrlOpener>(
            [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }));
    }
    engine::AddDesktopRemoteConfig(engine);
    // Returning here keeps the video overlay out of headless runs.
    if (options.headless) {
        return std::make_unique<FixedFrameClock>();
    }
    engine.AddSystem(std::make_unique<VideoOverlay>());
    return std::make_unique<RealtimeFrameClock>();
}

}  // namespace loopvard
