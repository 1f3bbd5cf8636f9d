/*
 * Forwards each query to the input state of whichever engine is current. The state is looked up
 * again on every call, so no pointer outlives an engine or a replaced system. Each query handles a
 * missing state itself.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const InputState* State() {
    Engine* engine = Engine::CurrentOrNull();
    InputSystem* system = engine != nullptr ? engine->GetSystem<InputSystem>() : nullptr;
    return system != nullptr ? &system->state() : nullptr;
}
}  // namespace

int Input::touchCount() {
    const InputState* s = State();
    return s != nullptr ? s->touchCount() : 0;
}

// Throws std::out_of_range with or without a state, so callers see one kind of failure; a loop
// bounded by touchCount() never gets here when there is none.
Touch Input::GetTouch(int index) {
    const InputState* s = State();
    if (s == nullptr) {
        throw std::out_of_range("no touch " + std::to_string(index));
    }
    return s->GetTouch(index);
}

// Returns a copy, which stays unchanged when the next frame alters the state.
std::vector<Touch> Input::touches() {
    const InputState* s = State();
    return s != nullptr ? s->touches() : std::vector<Touch>{};
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s != nullptr && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s != nullptr && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s != nullptr && s->GetMouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    const InputState* s = State();
    return s != nullptr ? s->mousePosition() : Vector3::zero();
}

}  // namespace engine
