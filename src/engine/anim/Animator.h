#pragma once

#include <map>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // plays past 1 for looping and finished clips
    float length = 0.0f;
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Runs an animator controller on its object: named parameters drive the
// transitions, the current state's clip moves the properties of the object
// and its descendants, and the clip's events call the object's components.
// Each time it is enabled, and when its controller is set or swapped, it
// starts over in the default state with the parameters at their defaults. Ticked by the
// AnimatorSystem each frame, after the timed calls and before LateUpdate.
class Animator : public Component {
public:
    AnimatorControllerPtr runtimeAnimatorController;
    float speed = 1.0f;

    // Unknown names are ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Jumps to a state at a share of its clip; the layer is accepted for
    // symmetry with callers and must be -1 or 0.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Advances the machine by deltaTime seconds (scaled by speed) and applies the pose.
    void Tick(float deltaTime);

    void OnEnable() override;

private:
    struct Value {
        AnimatorControllerParameter::Type type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // Starts over when the controller changed since the machine last started.
    void Bind();
    void Restart();
    // The parameter's value, or its controller default before the machine started.
    Value ValueOf(const std::string& name) const;
    bool Holds(const AnimatorCondition& condition) const;
    const AnimatorTransition* NextTransition() const;
    void Enter(const AnimatorState* state, float time, float fade);
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusive);
    void ApplyPose();

    // The controller the machine runs (kept alive for its states).
    AnimatorControllerPtr bound_;
    std::map<std::string, Value> values_;
    const AnimatorState* state_ = nullptr;
    float time_ = 0.0f;  // seconds into the state's clip
    bool freshState_ = false;
    const AnimatorState* previous_ = nullptr;
    float previousTime_ = 0.0f;
    float fade_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

// Ticks every live animator once per frame.
class AnimatorSystem : public EngineSystem {
public:
    void FrameUpdate() override;

private:
    // The live animators at the pass start, kept to reuse its room.
    std::vector<Animator*> animators_;
};

}  // namespace engine
