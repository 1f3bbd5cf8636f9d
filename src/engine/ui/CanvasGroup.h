#pragma once

#include "engine/core/Component.h"

namespace engine {

class Transform;

// Fades and locks a UI subtree: its alpha multiplies the colour alpha of
// everything below, and a group that is not interactable or does not block
// raycasts makes every button below inert or every graphic below untouchable.
// Groups nest (values combine) unless ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the enabled groups over an object (itself included) add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Transform* transform);

}  // namespace engine
