#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace loopvard {

class PiratesBayGameManager;

// A cannon with a firing animation. Its animation's end event reports the
// shot; a cannon standing on a scenery item also turns and fires by itself
// while the celebration runs.
class PiratesBayCannon : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr float FIRST_SHOT_MIN_SECONDS = 1.0f;
    static constexpr float FIRST_SHOT_MAX_SECONDS = 5.0f;
    static constexpr float SHOT_MIN_SECONDS = 2.5f;
    static constexpr float SHOT_MAX_SECONDS = 5.0f;

    engine::Handle<PiratesBayGameManager> piratesBayGameManager;

    void Awake() override;
    void OnAnimationEvent(const engine::ClipEvent& event) override;

    void CannonFireAnimationComplete();
    engine::Routine RotateAndFireCannon();
};

}  // namespace loopvard
