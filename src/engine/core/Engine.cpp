// The frame order, run by Engine::RunFrame(dt):
//  0. The clock advances: frameCount + 1, deltaTime = min(dt, maximumDeltaTime) x timeScale.
//  1. Scene loads asked for since the last frame are applied (old objects destroyed,
//     the new scene built, Awake/OnEnable); Start of every component not yet started.
//  2. Fixed steps, as many as the accumulated time asks at fixedDeltaTime; each:
//     FixedUpdate of every component, the systems' FixedStep (physics), then the
//     routines waiting for a fixed step.
//  3. Input is sampled (systems' SampleInput); Start of components created since step 1.
//  4. Update of every started, live component.
//  5. Routines waiting for the next frame, N frames, seconds or a condition.
//  6. Timed and repeating calls that are due; then the systems' FrameUpdate.
//  7. LateUpdate.
//  8. Render (systems' Render).
//  9. Routines waiting for the end of the frame.
// 10. Objects and components destroyed this frame are removed (OnDisable, OnDestroy,
//     children with their parent), and delayed destroys that are due.
// Systems hear FrameBegin after step 0 and FrameEnd after step 10.
// Components created during steps 4-10 start in step 1 of the next frame.
#include "engine/core/Engine.h"

#include <random>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invokes.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Engine* current = nullptr;
// Guards against float drift in the fixed-step accumulator.
constexpr double kFixedSlack = 1e-7;
}  // namespace

Engine::Engine(EngineOptions options) : previous_(current), seed_(options.seed) {
    current = this;
    random_ = std::make_unique<SeededRandom>(options.seed ? *options.seed : std::random_device{}());
    persistentDataPath_ = options.persistentDataPath.empty() ? Files::DefaultPersistentDataPath()
                                                             : options.persistentDataPath;
    dataPath_ = options.dataPath.empty() ? Files::DefaultDataPathBeside(persistentDataPath_)
                                         : options.dataPath;
    stateDump_ = std::make_unique<StateDump>();
    templates_ = std::make_unique<Templates>();
    routines_ = std::make_unique<RoutineScheduler>(clock_);
    invokes_ = std::make_unique<Invokes>(clock_);
    world_ = std::make_unique<World>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);

    stateDump_->Add("frameCount", [this] { return JsonValue(clock_.frameCount); });
    stateDump_->Add("activeScene", [this] { return JsonValue(scenes_->GetActiveScene().name()); });
}

Engine::~Engine() {
    Engine* outer = current;
    current = this;
    world_->DestroyAllNow();
    scenes_.reset();
    world_.reset();
    invokes_.reset();
    routines_.reset();
    systems_.clear();
    current = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
    if (current == nullptr) {
        throw std::logic_error("no engine: create an engine::Engine first");
    }
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return current;
}

void Engine::SetRandomSource(std::unique_ptr<RandomSource> source) {
    if (source) {
        random_ = std::move(source);
    }
}

void Engine::AdvanceClock(float deltaSeconds) {
    float real = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
    clock_.unscaledDeltaTime = real;
    clock_.deltaTime = std::min(real, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.unscaledTime += real;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
}

void Engine::RunFixedSteps() {
    clock_.inFixedStep = true;
    try {
        while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + kFixedSlack) {
            clock_.fixedTime += clock_.fixedDeltaTime;
            ++clock_.fixedStepCount;
            world_->RunFixedUpdate();
            for (const auto& system : systems_) {
                system->FixedStep();
            }
            routines_->ResumeFixedStep();
        }
    } catch (...) {
        clock_.inFixedStep = false;
        throw;
    }
    clock_.inFixedStep = false;
}

void Engine::RunFrame(float deltaSeconds) {
    Engine* outer = current;
    current = this;
    AdvanceClock(deltaSeconds);  // 0
    for (const auto& system : systems_) {
        system->FrameBegin();
    }
    scenes_->ApplyPendingLoads();  // 1
    world_->RunStarts();
    RunFixedSteps();                       // 2
    for (const auto& system : systems_) {  // 3
        system->SampleInput();
    }
    world_->RunStarts();
    world_->RunUpdate();       // 4
    routines_->ResumeFrame();  // 5
    invokes_->RunDue();        // 6
    for (const auto& system : systems_) {
        system->FrameUpdate();
    }
    world_->RunLateUpdate();               // 7
    for (const auto& system : systems_) {  // 8
        system->Render();
    }
    routines_->ResumeEndOfFrame();  // 9
    world_->FlushDestroyed();       // 10
    for (const auto& system : systems_) {
        system->FrameEnd();
    }
    current = outer;
}

void Engine::SendApplicationPause(bool paused) {
    world_->ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    world_->ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace engine
