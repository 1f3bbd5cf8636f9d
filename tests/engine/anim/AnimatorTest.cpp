/*
 * Runs a small state machine through the animator system and checks which state it reaches, what
 * its clips write and when their events fire. The fixture builds a star with a glow child, an
 * event log and an animator, then hands the animator its controller. Tests set parameters, step
 * time in 0.1 s frames and read the results from the transform, the canvas group and the log.
 * Parameter changes take effect on transitions when a frame runs, so each check follows a call to
 * Frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

using Mode = AnimatorCondition::Mode;
using Type = AnimatorControllerParameter::Type;

// Notes each event's message with the number of the frame in which it arrived. The fixture raises
// that number before it runs a frame, so the first frame is 1.
class EventLog : public Component, public AnimationEventReceiver {
public:
    std::vector<std::pair<std::string, int>> calls;  // message, frame
    void OnAnimationEvent(const ClipEvent& e) override {
        calls.emplace_back(e.stringParameter, frame);
    }
    int frame = 0;
};

// A star: idle, then "Enter" (1 s, grows from 0 to 1, event "StarEarned" at 0.5 s).
AnimatorControllerPtr StarController() {
    auto enter = std::make_shared<AnimationClip>();
    enter->name = "Enter";
    enter->length = 1.0f;
    // An empty path targets the animator's own object, while "Glow" below names its child. Scale
    // keys use the first three numbers, alpha keys just the first.
    enter->tracks.push_back(AnimationTrack{
        "", AnimatedProperty::LocalScale, {{0.0f, {0, 0, 1, 0}}, {1.0f, {1, 1, 1, 0}}}});
    enter->tracks.push_back(AnimationTrack{
        "Glow", AnimatedProperty::Alpha, {{0.0f, {0, 0, 0, 0}}, {0.5f, {1, 0, 0, 0}}}});
    enter->events.push_back(ClipEvent{0.5f, "AnimEvent", "StarEarned"});
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1.0f;
    idle->loop = true;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"StarEnter", Type::Trigger}, {"Shine", Type::Bool}, {"State", Type::Int}};
    c->states = {{"Idle", idle}, {"Enter", enter}, {"Shining", idle}, {"Two", idle}};
    // After the conditions come the exit-time flag, the exit time as a fraction of the clip, and
    // the blend duration. Enter thus returns to Idle after one full play without a condition, and
    // Idle blends into Shining over 0.25 s. The empty source name lets Two be entered from a state
    // that has no transition of its own to it.
    c->transitions = {
        {"Idle", "Enter", {{Mode::If, "StarEnter"}}},
        {"Enter", "Idle", {}, true, 1.0f},
        {"", "Two", {{Mode::Equals, "State", 2}}},
        {"Idle", "Shining", {{Mode::If, "Shine"}}, false, 1.0f, 0.25f},
        {"Shining", "Idle", {{Mode::IfNot, "Shine"}}},
    };
    return c;
}

class Animators : public testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<AnimatorSystem>());
        star = GameObject::Create("Star");
        glow = GameObject::Create("Glow", star->transform())->AddComponent<CanvasGroup>();
        log = star->AddComponent<EventLog>();
        // The controller comes after the component, as scene code sets it up.
        animator = star->AddComponent<Animator>();
        animator->runtimeAnimatorController = StarController();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++log->frame;
            engine.RunFrame(0.1f);
        }
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    Engine engine;
    GameObject* star = nullptr;
    CanvasGroup* glow = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animators, TriggerPlaysClipAndEventFiresAtItsTime) {
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("StarEnter");
    Frames(1);  // transition, then 0.1 s into Enter
    EXPECT_EQ(State(), "Enter");
    EXPECT_FALSE(animator->GetBool("StarEnter"));  // consumed
    EXPECT_NEAR(star->transform()->localScale().x, 0.1f, 1e-4f);
    // Frames 4 to 6 bring the clip to 0.4 s, just short of the event.
    Frames(3);
    EXPECT_TRUE(log->calls.empty());
    Frames(1);  // reaches 0.5 s
    ASSERT_EQ(log->calls.size(), 1u);
    EXPECT_EQ(log->calls[0].first, "StarEarned");
    EXPECT_EQ(log->calls[0].second, 7);  // 0.1 s into Enter at frame 3
    EXPECT_NEAR(glow->alpha, 1.0f, 1e-4f);
    // Six more frames reach 1.1 s of Enter, past its 1 s length, and must not fire the event
    // again.
    Frames(6);  // plays out and returns to Idle by exit time
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(log->calls.size(), 1u);
}

TEST_F(Animators, ResetTriggerCancelsIt) {
    animator->SetTrigger("StarEnter");
    // No frame runs between setting and resetting, so the trigger is gone before a transition can
    // consume it.
    animator->ResetTrigger("StarEnter");
    Frames(3);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Animators, BoolAndIntParametersDriveTransitions) {
    animator->SetBool("Shine", true);
    Frames(1);
    EXPECT_EQ(State(), "Shining");
    EXPECT_TRUE(animator->IsInTransition());
    // With the first frame this makes 0.4 s, more than the 0.25 s blend.
    Frames(3);
    EXPECT_FALSE(animator->IsInTransition());
    animator->SetBool("Shine", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    animator->SetInteger("State", 2);
    Frames(1);
    EXPECT_EQ(State(), "Two");
    EXPECT_EQ(animator->GetInteger("State"), 2);
}

TEST_F(Animators, PlayAtNormalizedTimeAndRestartOnEnable) {
    // Half of the 1 s clip is 0.5 s, so one 0.1 s frame ends at 0.6 s and a scale of 0.6.
    animator->Play("Enter", -1, 0.5f);
    Frames(1);  // the event at 0.5 s fires when the state starts there
    EXPECT_EQ(log->calls.size(), 1u);
    EXPECT_NEAR(star->transform()->localScale().x, 0.6f, 1e-4f);
    // The value 3 matches no transition; it is there to show that reactivating the object resets
    // parameters as well as the state.
    animator->SetInteger("State", 3);
    star->SetActive(false);
    Frames(1);
    star->SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

TEST_F(Animators, DisabledAnimatorHoldsStill) {
    animator->SetTrigger("StarEnter");
    animator->SetEnabled(false);
    Frames(5);
    EXPECT_TRUE(log->calls.empty());
    // Had Enter started, the scale would have been written as a value below 1.
    EXPECT_EQ(star->transform()->localScale().x, 1.0f);
}

TEST_F(Animators, LoopingClipFiresEachCycle) {
    auto loop = std::make_shared<AnimationClip>();
    loop->length = 0.3f;
    loop->loop = true;
    loop->events.push_back(ClipEvent{0.0f, "AnimEvent", "Tick"});
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Loop", loop}};
    // Set on the old controller so that the check after the swap can show the value is dropped.
    animator->SetInteger("State", 2);
    animator->runtimeAnimatorController = c;  // a swap starts the new machine over
    EXPECT_EQ(animator->GetInteger("State"), 0);
    Frames(10);  // 1.0 s: cycles start at 0, 0.3, 0.6, 0.9
    EXPECT_EQ(State(), "Loop");
    EXPECT_EQ(log->calls.size(), 4u);
}

}  // namespace
}  // namespace engine
