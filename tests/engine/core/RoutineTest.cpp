/*
 * Checks in which frames routines and timed calls resume, and what stops them. A Waiter starts its
 * routine in Start and notes the frame number at each Mark, so a wait can be read off as a list of
 * frames. Frames count from 1 and last 1/60 s. A routine belongs to the component that started it:
 * destroying or deactivating the owner ends it, and reactivating does not bring it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the frame in which each step of a routine ran.
class Waiter : public Component {
public:
    std::vector<int> frames;
    // Must be set before the first frame, because Start calls it then.
    std::function<Routine(Waiter&)> make;
    RoutineId id;

    // The routine runs to its first wait inside this call, so its first Mark falls in the frame of
    // Start.
    void Start() override { id = StartRoutine(make(*this)); }
    void Mark() { frames.push_back(Time::frameCount()); }
};

Routine Seconds(Waiter& w, float s) {
    w.Mark();
    co_await WaitForSeconds{s};
    w.Mark();
}
Routine Frames(Waiter& w, int n) {
    w.Mark();
    co_await WaitFrames{n};
    w.Mark();
}
Routine NextFrames(Waiter& w) {
    for (int i = 0; i < 3; ++i) {
        w.Mark();
        co_await NextFrame{};
    }
    w.Mark();
}
Routine Inner(Waiter& w) {
    co_await WaitFrames{2};
    w.Mark();
}
Routine Outer(Waiter& w) {
    w.Mark();
    // The outer routine is suspended for as long as the inner one takes. Started in frame 1, Inner
    // ends in frame 3, so both mark frame 3 and the last Mark falls in frame 4.
    co_await Inner(w);
    w.Mark();  // resumes at once when the inner routine finishes
    co_await NextFrame{};
    w.Mark();
}
// Has no end of its own, so it lasts until something stops it.
Routine Forever(Waiter& w) {
    for (;;) {
        w.Mark();
        co_await NextFrame{};
    }
}

Routine StopsAllThenEnds(Waiter& w) {
    co_await NextFrame{};
    // The stop includes the routine making the call, which still carries on to the next line since
    // it is not suspended.
    w.StopAllRoutines();
    w.Mark();
}

struct WaitCase {
    const char* name;
    std::function<Routine(Waiter&)> make;
    std::vector<int> frames;
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrames) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->make = GetParam().make;
    // 90 frames outlast the longest case, which resumes in frame 61.
    for (int i = 0; i < 90; ++i) {
        engine.RunFrame(kFrame);
    }
    EXPECT_EQ(w->frames, GetParam().frames);
}

// The case names become part of the test names, so they are limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, RoutineWaits,
    ::testing::Values(
        // Started in frame 1 at t = 1/60: 0.5 s later is frame 31.
        WaitCase{"half_second", [](Waiter& w) { return Seconds(w, 0.5f); }, {1, 31}},
        WaitCase{
            "zero_seconds_still_waits_a_frame", [](Waiter& w) { return Seconds(w, 0.0f); }, {1, 2}},
        WaitCase{"one_second", [](Waiter& w) { return Seconds(w, 1.0f); }, {1, 61}},
        WaitCase{"three_frames", [](Waiter& w) { return Frames(w, 3); }, {1, 4}},
        WaitCase{"next_frame", [](Waiter& w) { return NextFrames(w); }, {1, 2, 3, 4}},
        WaitCase{"nested", [](Waiter& w) { return Outer(w); }, {1, 3, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, StopWithTheirOwnerAndOnDeactivation) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* wa = a->AddComponent<Waiter>();
    auto* wb = b->AddComponent<Waiter>();
    wa->make = wb->make = [](Waiter& w) { return Forever(w); };
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    Handle<Waiter> ha = wa;
    Destroy(a);
    b->SetActive(false);
    EXPECT_EQ(engine.routines().count(), 1u);  // B's stopped at once, A's lives to frame end
    engine.RunFrame(kFrame);
    EXPECT_FALSE(ha);
    EXPECT_EQ(engine.routines().count(), 0u);
    // B ran in frames 1 and 2 and was stopped before the third.
    EXPECT_EQ(wb->frames, (std::vector<int>{1, 2}));
    // Reactivation does not bring the routine back.
    b->SetActive(true);
    engine.RunFrame(kFrame);
    EXPECT_EQ(wb->frames, (std::vector<int>{1, 2}));
}

TEST(Routines, StopRoutineAndStopAll) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->make = [](Waiter& x) { return Forever(x); };
    engine.RunFrame(kFrame);
    // Started between frames, it still runs to its first wait at once and marks frame 1 a second
    // time.
    RoutineId second = w->StartRoutine(Forever(*w));
    w->StopRoutine(w->id);
    engine.RunFrame(kFrame);
    // The two 1s come from both routines, the 2 from the second alone, as the first was stopped by
    // its id.
    EXPECT_EQ(w->frames, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(engine.routines().IsRunning(second));
    w->StopAllRoutines();
    engine.RunFrame(kFrame);
    EXPECT_EQ(w->frames.size(), 3u);
}

TEST(Routines, StopAllStillStopsAfterARoutineStoppedItselfAndRanOn) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->make = [](Waiter& x) { return StopsAllThenEnds(x); };
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);  // stopped from inside, it still runs to its end
    ASSERT_EQ(w->frames, (std::vector<int>{2}));
    // Marks frame 2 at once, which is the second 2 expected below.
    RoutineId running = w->StartRoutine(Forever(*w));
    ASSERT_TRUE(engine.routines().IsRunning(running));
    // The earlier stop from inside a running routine must leave nothing behind that would keep
    // this one from working.
    w->StopAllRoutines();
    EXPECT_FALSE(engine.routines().IsRunning(running));
    engine.RunFrame(kFrame);
    EXPECT_EQ(w->frames, (std::vector<int>{2, 2}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routines, RefusedOnAnInactiveObject) {
    Engine engine;
    GameObject* o = GameObject::Create("O");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    // Calling Forever only builds the routine. The refusal comes back as an empty id, and the body
    // does not run even to its first Mark.
    EXPECT_FALSE(w->StartRoutine(Forever(*w)));
    EXPECT_TRUE(w->frames.empty());
}

TEST(Routines, WaitUntilChecksEachFrame) {
    Engine engine;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    bool ready = false;
    // The outer lambda is not a coroutine itself; it passes ready on as an argument. Captures live
    // in the lambda object rather than in the coroutine, so a capturing coroutine lambda would
    // depend on that object outliving each wait.
    w->make = [&ready](Waiter& x) -> Routine {
        return [](Waiter& y, bool& flag) -> Routine {
            co_await WaitUntil{[&flag] { return flag; }};
            y.Mark();
        }(x, ready);
    };
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame(kFrame);
    }
    EXPECT_TRUE(w->frames.empty());
    // Set after frame 5, so the check in frame 6 is the one that lets the routine go on.
    ready = true;
    engine.RunFrame(kFrame);
    EXPECT_EQ(w->frames, (std::vector<int>{6}));
}

// Timed calls keyed by name.
class Timed : public Component {
public:
    std::vector<int> frames;
    void Record() { frames.push_back(Time::frameCount()); }
};

TEST(Invokes, OnceRepeatingAndCancelled) {
    Engine engine;
    auto* t = GameObject::Create("T")->AddComponent<Timed>();
    t->Invoke("Once", 0.1f, [t] { t->Record(); });
    t->InvokeRepeating("Tick", 0.5f, 0.5f, [t] { t->Record(); });
    // Would record -1 if the cancellation failed, a value no frame number can take.
    t->Invoke("Cancelled", 0.05f, [t] { t->frames.push_back(-1); });
    t->CancelInvoke("Cancelled");
    EXPECT_TRUE(t->IsInvoking("Tick"));
    // 100 frames end before the next tick, due at frame 120.
    for (int i = 0; i < 100; ++i) {
        engine.RunFrame(kFrame);
    }
    // Added at t = 0: 0.1 s is frame 6, then every 0.5 s: frames 30, 60, 90.
    EXPECT_EQ(t->frames, (std::vector<int>{6, 30, 60, 90}));
    // Without a name it cancels all of the component's timed calls, including the repeating one.
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking("Tick"));
}

}  // namespace
}  // namespace engine
