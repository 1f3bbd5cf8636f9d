#pragma once

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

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

// The highest screen y any picture or text under `object` reaches, shown or not.
inline float HighestDrawnTop(engine::Transform* object) {
    float top = -std::numeric_limits<float>::infinity();
    for (engine::Graphic* graphic :
         object->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        if (auto* rect = engine::AsRect(graphic->transform())) {
            for (const engine::Vector3& corner : rect->GetWorldCorners()) {
                top = std::max(top, corner.y);
            }
        }
    }
    return top;
}

}  // namespace loopvard::hud
