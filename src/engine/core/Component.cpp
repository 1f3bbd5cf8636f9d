/*
 * Passes a component's calls on to its GameObject and to the current engine's world, routine
 * scheduler and invokes. The component hands itself over as owner when it starts a routine or
 * timed call, which lets StopAllRoutines and CancelInvoke find its work again.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Invokes.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the refresh, so the world sees the new value.
    enabled_ = enabled;
    Engine::Current().world().RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + name() + "' is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Current().routines().Stop(id);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // A rate of 0 goes with a single call; InvokeRepeating refuses such a rate, so the two cannot
    // be confused.
    Engine::Current().invokes().Add(*this, name, delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    if (rate <= 0.00001f) {
        Log::Error("InvokeRepeating '" + name + "': the repeat rate must be above 0.00001 s");
        return;
    }
    Engine::Current().invokes().Add(*this, name, delay, rate, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
    Engine::Current().invokes().Cancel(*this, name);
}

void Component::CancelInvoke() {
    Engine::Current().invokes().CancelAll(*this);
}

bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().invokes().IsInvoking(*this, name);
}

}  // namespace engine
