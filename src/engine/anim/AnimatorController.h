#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorControllerParameter {
    enum class Type { Float, Int, Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move from one state to another when every condition holds (and, with an
// exit time, once the source state has played that share of its clip). An
// empty `from` is any state. The target's clip fades in over `duration` seconds.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr motion;
    float speed = 1.0f;
};

// A state machine shared by every animator that runs it. The first state is
// the default one.
struct AnimatorController {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorControllerParameter* FindParameter(const std::string& name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
