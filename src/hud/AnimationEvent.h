#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace loopvard {

class CoasterMenuManager;

// Relays the stage-clear animations' events to the level menus.
class AnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Handle<CoasterMenuManager> coasterMenuManager;

    void Start() override;
    void AnimEvent(const std::string& message);
    void OnAnimationEvent(const engine::ClipEvent& event) override;
};

}  // namespace loopvard
