/*
 * Pins down the order in which one frame calls components, routines, timed calls and engine
 * systems. Recorder and RecordingSystem append a line to a shared log from each callback, and the
 * tests compare that log after each RunFrame. Because the comparison covers the whole list, an
 * extra call fails as surely as a missing or misplaced one. The log is declared before the engine
 * in each test and so outlives the objects that hold a reference to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override {
        Add("Start");
        // Starts a routine and a zero-delay timed call together, so that one log shows where each
        // falls in the frame.
        if (withRoutine) {
            StartRoutine(Steps());
            Invoke("Timed", 0.0f, [this] { Add("Invoke"); });
        }
    }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override {
        Add("Update");
        if (onUpdate) {
            // The callback is moved out and the field cleared before the call, so it runs once and
            // may set a new onUpdate. The explicit nullptr is needed because a moved-from
            // std::function has an unspecified value.
            auto call = std::move(onUpdate);
            onUpdate = nullptr;
            call();
        }
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

    bool withRoutine = false;
    std::function<void()> onUpdate;

private:
    // Each wait resumes at a different point: after the fixed steps, after the next frame's
    // Updates, and after Render.
    Routine Steps() {
        Add("routine begins");
        co_await WaitFixedStep{};
        Add("routine after fixed step");
        co_await NextFrame{};
        Add("routine next frame");
        co_await WaitEndOfFrame{};
        Add("routine end of frame");
    }
    void Add(const std::string& what) { log_.push_back(name() + " " + what); }
    Log& log_;
};

class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(Log& log) : log_(log) {}
    void SampleInput() override { log_.push_back("system SampleInput"); }
    void FixedStep() override { log_.push_back("system FixedStep"); }
    void FrameUpdate() override { log_.push_back("system FrameUpdate"); }
    void Render() override { log_.push_back("system Render"); }
    void OnObjectDestroyed(GameObject& o) override {
        // The name must still be readable here, so the object may not be freed before this call.
        log_.push_back("system destroyed " + o.name());
    }

private:
    Log& log_;
};

// Hands over the events so far and empties the log, so each check sees only what came after the
// last one. A moved-from vector has an unspecified content, hence the clear().
Log Take(Log& log) {
    Log out = std::move(log);
    log.clear();
    return out;
}

TEST(FrameOrder, RunsTheContractInOrder) {
    Log log;
    Engine engine(EngineOptions{.seed = 1});
    engine.AddSystem(std::make_unique<RecordingSystem>(log));

    // Inside Instantiate the callbacks are held back until the builder returns. Elsewhere
    // AddComponent on an active object calls Awake at once, as N shows below.
    GameObject* parent = Instantiate([&] {
        GameObject* p = GameObject::Create("P");
        p->AddComponent<Recorder>(log)->withRoutine = true;
        GameObject* c = GameObject::Create("C", p->transform());
        c->AddComponent<Recorder>(log);
        return p;
    });
    // Creation: Awake and OnEnable at once, after the whole tree was built.
    EXPECT_EQ(Take(log), (Log{"P Awake", "P OnEnable", "C Awake", "C OnEnable"}));

    // 0.02 s is exactly one fixed step.
    engine.RunFrame(0.02f);
    // A routine runs up to its first wait inside StartRoutine, so "routine begins" lands before
    // C's Start. The zero-delay call fires in the same frame, once the Updates are done.
    EXPECT_EQ(Take(log),
              (Log{"P Start", "P routine begins", "C Start", "P FixedUpdate", "C FixedUpdate",
                   "system FixedStep", "P routine after fixed step", "system SampleInput",
                   "P Update", "C Update", "P Invoke", "system FrameUpdate", "P LateUpdate",
                   "C LateUpdate", "system Render"}));

    // Destroying the parent during Update: the frame runs on, the removal comes last,
    // the child goes with it. An object created in Update does not start this frame.
    Log* sink = &log;
    parent->GetComponent<Recorder>()->onUpdate = [parent, sink] {
        Destroy(parent);
        GameObject::Create("N")->AddComponent<Recorder>(*sink);
    };
    engine.RunFrame(0.02f);
    // P still gets LateUpdate and its end-of-frame step although Destroy was called in Update. At
    // removal both objects are disabled before either is destroyed. N wakes inside P's Update but
    // gets no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(Take(log), (Log{"P FixedUpdate",
                              "C FixedUpdate",
                              "system FixedStep",
                              "system SampleInput",
                              "P Update",
                              "N Awake",
                              "N OnEnable",
                              "C Update",
                              "P routine next frame",
                              "system FrameUpdate",
                              "P LateUpdate",
                              "C LateUpdate",
                              "system Render",
                              "P routine end of frame",
                              "P OnDisable",
                              "C OnDisable",
                              "P OnDestroy",
                              "C OnDestroy",
                              "system destroyed P",
                              "system destroyed C"}));

    // No fixed step is due after 0.01 s; the new object starts before its first Update.
    engine.RunFrame(0.01f);
    EXPECT_EQ(Take(log), (Log{"N Start", "system SampleInput", "N Update", "system FrameUpdate",
                              "N LateUpdate", "system Render"}));
}

TEST(FrameOrder, FixedStepsFollowAccumulatedTimeUpToTheFrameCap) {
    Log log;
    Engine engine;
    engine.AddSystem(std::make_unique<RecordingSystem>(log));
    struct Case {
        float dt;
        int steps;
    };
    // At 1/60 s a step falls due in most frames; a 1 s frame counts only 1/3 s.
    const Case cases[] = {{1.0f / 60, 0}, {1.0f / 60, 1}, {1.0f / 60, 1}, {1.0f / 60, 1},
                          {0.05f, 2},     {1.0f, 17},     {0.0f, 0}};
    for (const Case& c : cases) {
        engine.RunFrame(c.dt);
        int steps = static_cast<int>(std::count(log.begin(), log.end(), "system FixedStep"));
        EXPECT_EQ(steps, c.steps) << "frame " << engine.clock().frameCount;
        log.clear();
    }
}

TEST(FrameOrder, DestroyedBeforeItsFirstFrameNeverStarts) {
    Log log;
    Engine engine;
    GameObject* o = GameObject::Create("X");
    o->AddComponent<Recorder>(log);
    Destroy(o);
    engine.RunFrame(0.02f);
    // The frame was long enough for a fixed step, yet neither Start nor any update ran. Awake and
    // OnEnable date from AddComponent, before the Destroy.
    EXPECT_EQ(log, (Log{"X Awake", "X OnEnable", "X OnDisable", "X OnDestroy"}));
}

}  // namespace
}  // namespace engine
