#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

class Invokes;
class RoutineScheduler;
class SceneManager;
class StateDump;
class Templates;
class World;

struct EngineOptions {
    // No seed: one from the system's entropy.
    // (Members carry initialisers so `EngineOptions{.seed = 1}` compiles warning-free.)
    std::optional<std::uint32_t> seed = std::nullopt;
    // Empty: Files::DefaultPersistentDataPath() / the folder beside it.
    std::string persistentDataPath = {};
    std::string dataPath = {};
};

// The frame driver and owner of one object world. Creating an Engine makes it
// the current one (the statics Time::, Random::, Screen::, Input:: ... read
// it); destroying it restores the previous. Tests create their own.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::logic_error when no engine exists.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame of `deltaSeconds` real time (see the order in Engine.cpp):
    //  1. pending scene loads, Start of new components
    //  2. fixed steps: FixedUpdate, systems' FixedStep, routines awaiting a fixed step
    //  3. input sampled; Start of components created since
    //  4. Update
    //  5. routines (next frame, frames, seconds, until)
    //  6. timed calls (Invoke, InvokeRepeating); systems' FrameUpdate
    //  7. LateUpdate
    //  8. render
    //  9. routines awaiting the end of the frame
    // 10. objects destroyed this frame are removed
    void RunFrame(float deltaSeconds);

    Clock& clock() { return clock_; }
    ScreenState& screen() { return screen_; }
    SceneManager& scenes() { return *scenes_; }
    Templates& templates() { return *templates_; }
    World& world() { return *world_; }
    RoutineScheduler& routines() { return *routines_; }
    Invokes& invokes() { return *invokes_; }
    StateDump& stateDump() { return *stateDump_; }

    RandomSource& random() { return *random_; }
    void SetRandomSource(std::unique_ptr<RandomSource> source);
    // The seed the engine was made with; none when it drew one from entropy.
    std::optional<std::uint32_t> seed() const { return seed_; }

    const std::string& persistentDataPath() const { return persistentDataPath_; }
    void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    const std::string& dataPath() const { return dataPath_; }
    void SetDataPath(std::string path) { dataPath_ = std::move(path); }

    // Systems are owned by the engine and outlive every object.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* found = dynamic_cast<T*>(s.get())) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Forwarded by the platform layer to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

private:
    void AdvanceClock(float deltaSeconds);
    void RunFixedSteps();

    Engine* previous_ = nullptr;
    Clock clock_;
    ScreenState screen_;
    std::unique_ptr<RandomSource> random_;
    std::optional<std::uint32_t> seed_;
    std::string persistentDataPath_;
    std::string dataPath_;
    bool quitRequested_ = false;
    // Systems first: they are destroyed after the world below.
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<StateDump> stateDump_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Invokes> invokes_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine
