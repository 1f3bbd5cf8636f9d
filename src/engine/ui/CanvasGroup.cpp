/*
 * Walks from an object up to its root and combines the enabled canvas groups on the way into one
 * alpha and two flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

GroupState GroupStateOf(const Transform* transform) {
    GroupState state;
    for (const Transform* t = transform; t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested only after the inner loop, so that all enabled groups on this object count,
        // whichever of them ignores its parents.
        if (stop) {
            break;
        }
    }
    return state;
}

}  // namespace engine
