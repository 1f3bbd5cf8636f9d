/*
 * Looks states and parameters up by exact name, in list order. The returned pointers lead into the
 * controller's own vectors, so a caller must keep the controller alive while using them.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& s : states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(
    const std::string& name) const {
    for (const AnimatorControllerParameter& p : parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace engine
