#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a track animates on its target object.
enum class AnimatedProperty {
    LocalPosition,     // x, y, z
    LocalScale,        // x, y, z
    LocalEulerAngles,  // x, y, z
    AnchoredPosition,  // x, y (UI objects)
    Alpha,             // the object's canvas group alpha
    Color,             // r, g, b, a of the object's graphic
    Active,            // shown while above 0.5
};

struct Keyframe {
    float time = 0.0f;
    std::array<float, 4> value{};
};

// Keys of one property of one object: `path` names a descendant of the
// animator's object ("Star/Glow"); empty is the object itself. Values between
// keys are linear; before the first and after the last they hold.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;

    std::array<float, 4> Sample(float time) const;
};

// A call an animation makes at a time of its clip: every live component of
// the animator's object that receives animation events gets it.
struct ClipEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.0f;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<ClipEvent> events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Implemented by components that take animation events.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const ClipEvent& event) = 0;
};

}  // namespace engine
