/*
 * Checks input from a text script up to what game code reads. Each script line starts with the
 * frame it belongs to; the scripted backend parses the lines, the InputSystem plays them as the
 * engine runs, and the results are read through the static Input calls, component callbacks or the
 * engine's quit flag. RunFrame must therefore be called once for every frame the script counts,
 * starting at 1. One test drives InputState directly, and the last one reads Input with no system
 * added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/scripted/ScriptedInputBackend.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Parses the script first, so a malformed line throws here, before any system is built.
std::unique_ptr<InputSystem> Scripted(std::string_view script) {
    return std::make_unique<InputSystem>(
        std::make_unique<ScriptedInputBackend>(ScriptedInputBackend::Parse(script)));
}

TEST(ScriptedInput, TouchPhasesFollowTheScript) {
    Engine engine;
    engine.AddSystem(
        Scripted("# a drag\n"
                 "2 touch down 0 100 200\n"
                 "4 touch move 0 130 190\n"
                 "5 touch up 0 130 190\n"));
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // One row per frame from 1 to 6. The drag moves from (100, 200) to (130, 190), a delta of (30,
    // -10); the release happens at the same point, so its delta is zero again. In rows with a
    // count of 0 the other values are not compared.
    const Expect frames[] = {
        {0, TouchPhase::Began, {}, {}},
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {130, 190}, {30, -10}},
        {1, TouchPhase::Ended, {130, 190}, {0, 0}},
        {0, TouchPhase::Began, {}, {}},
    };
    for (const Expect& e : frames) {
        engine.RunFrame(kFrame);
        // Adds the frame number to a failure message, as the checks below are shared by all rows.
        SCOPED_TRACE(engine.clock().frameCount);
        ASSERT_EQ(Input::touchCount(), e.count);
        if (e.count > 0) {
            Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_EQ(t.phase, e.phase);
            EXPECT_EQ(t.position, e.position);
            EXPECT_EQ(t.deltaPosition, e.delta);
        }
    }
}

TEST(ScriptedInput, ATapInOneFrameStillBeginsFirst) {
    Engine engine;
    engine.AddSystem(
        Scripted("1 touch down 3 10 10\n1 touch up 3 10 10\n"
                 "1 mouse down 0 5 6\n1 mouse up 0 5 6\n"));
    engine.RunFrame(kFrame);
    // GetTouch takes an index into the current touches, not a finger id: finger 3 is found at 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The release written for frame 1 is held back to this frame. Were both applied at once, game
    // code that polls once per frame could miss the press.
    engine.RunFrame(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
    engine.RunFrame(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputState, AFingerDownAgainInTheFrameItEndedWaitsAFrame) {
    InputState state;
    state.BeginFrame(kFrame);
    state.TouchDown(0, {1, 1});
    state.BeginFrame(kFrame);
    // Lift and new press arrive in the same frame. The ended touch keeps the slot, and the press
    // at (5, 5) is kept until the next BeginFrame.
    state.TouchUp(0, {2, 2});
    state.TouchDown(0, {5, 5});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    state.BeginFrame(kFrame);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(5, 5));
    state.Clear();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(ScriptedInput, ObjectPositionsGoThroughTheResolver) {
    Engine engine;
    auto backend = std::make_unique<ScriptedInputBackend>(
        ScriptedInputBackend::Parse("1 touch down 0 @Canvas/Play\n2 touch down 1 @Missing\n"));
    // Has to be set while the test still holds the backend, before it is moved into the
    // InputSystem. Returning nullopt means the path was not found.
    backend->SetPointResolver([](std::string_view path) -> std::optional<Vector2> {
        if (path == "Canvas/Play") {
            return Vector2(540, 300);
        }
        return std::nullopt;
    });
    engine.AddSystem(std::make_unique<InputSystem>(std::move(backend)));
    engine.RunFrame(kFrame);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 300));
    engine.RunFrame(kFrame);
    // Finger 0 is still down from frame 1; the press on the unknown object was dropped without
    // adding a touch.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(ScriptedInput, QuitEndsTheRun) {
    Engine engine;
    engine.AddSystem(Scripted("3 quit\n"));
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    EXPECT_FALSE(engine.quitRequested());
    engine.RunFrame(kFrame);
    EXPECT_TRUE(engine.quitRequested());
}

class FocusRecorder : public Component {
public:
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
    std::vector<bool> seen;
};

TEST(ScriptedInput, FocusLinesReachTheComponentsInTheirFrames) {
    Engine engine;
    engine.AddSystem(Scripted("2 focus-lost\n4 focus-gained\n"));
    auto* recorder = GameObject::Create("Recorder")->AddComponent<FocusRecorder>();
    // What the recorder holds after each of frames 1 to 4. The list grows and is not reset, so a
    // second delivery of the same change would show up as an extra entry.
    const std::vector<std::vector<bool>> after = {{}, {false}, {false}, {false, true}};
    for (const auto& expected : after) {
        engine.RunFrame(kFrame);
        EXPECT_EQ(recorder->seen, expected);
    }
}

// Records the pause states the app is sent.
struct PauseRecorder : Component {
    // Points at the test's own vector and must be set before the first pause state arrives,
    // because the callback writes through it.
    std::vector<bool>* states = nullptr;
    void OnApplicationPause(bool paused) override { states->push_back(paused); }
};

TEST(ScriptedInput, PauseAndResumeLinesSendThePauseStateOnTheirFrame) {
    Engine engine;
    engine.AddSystem(Scripted("2 pause\n4 resume\n"));
    std::vector<bool> states;
    GameObject::Create("Listener")->AddComponent<PauseRecorder>()->states = &states;
    engine.RunFrame(kFrame);
    EXPECT_TRUE(states.empty());
    engine.RunFrame(kFrame);
    EXPECT_EQ(states, std::vector<bool>{true});
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(ScriptedInput, MalformedLinesAreRefusedWithTheirNumber) {
    // Among the refused lines are a frame 0, a missing coordinate, a trailing word, a negative
    // finger, a position that is not a number and frames that run backwards. Repeating a frame
    // number is fine, as the tap test does.
    const char* bad[] = {
        "x touch down 0 1 1",  "0 touch down 0 1 1",  "1 pen down 0 1 1",
        "1 touch hover 0 1 1", "1 touch down 0 1",    "1 touch down 0 1 1 extra",
        "1 mouse cancel 0",    "1 touch down -1 1 1", "1 touch down 0 nan 1",
        "5 quit\n4 quit",      "1 focus-lost now",    "1 focus",
        "1 pause now",
    };
    for (const char* script : bad) {
        EXPECT_THROW(ScriptedInputBackend::Parse(script), std::invalid_argument) << script;
    }
    try {
        ScriptedInputBackend::Parse("# ok\n\n1 touch down 0 1 1\n1 touch sideways 0\n");
        // Reached when Parse accepts the script; FAIL ends the test there.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
}

TEST(Input, ReadsNeutralWithoutAnInputSystem) {
    Engine engine;
    engine.RunFrame(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The count and the buttons have a neutral answer, but there is no touch to return, so asking
    // for one throws.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

}  // namespace
}  // namespace engine
