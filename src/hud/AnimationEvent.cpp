/*
 * Forwards the StarEarned clip event to the CoasterMenuManager that Start finds under Canvas;
 * other messages, and events that come while there is no menu, are dropped.
 */
#include "hud/AnimationEvent.h"

#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"

namespace loopvard {

void AnimationEvent::Start() {
    coasterMenuManager = FindInRoot<CoasterMenuManager>("Canvas");
}

void AnimationEvent::AnimEvent(const std::string& message) {
    if (message == "StarEarned" && coasterMenuManager) {
        coasterMenuManager->StarAnimationComplete();
    }
}

void AnimationEvent::OnAnimationEvent(const engine::ClipEvent& event) {
    if (event.functionName == "AnimEvent") {
        AnimEvent(event.stringParameter);
    }
}

}  // namespace loopvard
