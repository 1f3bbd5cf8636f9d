#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

// Small steps the level menus take on named scene objects; a missing object
// is skipped (the lookups that find it log).
namespace loopvard::hud {

inline void SetActive(engine::Transform* object, bool active) {
    if (object != nullptr) {
        object->gameObject()->SetActive(active);
    }
}

inline void SetFirstChildActive(engine::Transform* object, bool active) {
    if (object != nullptr && object->childCount() > 0) {
        object->GetChild(0)->gameObject()->SetActive(active);
    }
}

inline engine::Animator* AnimatorOn(engine::Transform* object) {
    return object != nullptr ? object->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace loopvard::hud
