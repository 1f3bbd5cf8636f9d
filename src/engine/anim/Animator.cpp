/*
 * Runs the state machine frame by frame: AnimatorSystem ticks the enabled animators, and one tick
 * rebinds to a changed controller, takes at most one transition, moves the clocks on, fires the
 * clip events just passed and then writes the pose. Parameters live in values_, which Restart
 * fills from the controller's defaults and Holds reads when NextTransition picks a move. state_
 * and previous_ point into the controller held by bound_, so they are valid only while bound_
 * keeps it alive. previous_ is set only while a fade runs.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Type = AnimatorControllerParameter::Type;

// Maps a state's running clock to a time within its clip. With a length of 2, a clock of 5 gives 1
// when looping and 2 when not; a looping clip at exactly 2 is back at 0. The length test keeps
// fmod from a zero divisor.
float ClipTime(const AnimationClip& clip, float time) {
    if (clip.loop && clip.length > 0.0f) {
        return std::fmod(time, clip.length);
    }
    return std::min(time, clip.length);
}

void ApplyValue(GameObject& target, AnimatedProperty property, const std::array<float, 4>& v) {
    Transform* t = target.transform();
    switch (property) {
        case AnimatedProperty::LocalPosition:
            t->SetLocalPosition(Vector3(v[0], v[1], v[2]));
            break;
        case AnimatedProperty::LocalScale:
            t->SetLocalScale(Vector3(v[0], v[1], v[2]));
            break;
        case AnimatedProperty::LocalEulerAngles:
            t->SetLocalEulerAngles(Vector3(v[0], v[1], v[2]));
            break;
        case AnimatedProperty::AnchoredPosition:
            // A target without the component a property needs is left as it is.
            if (auto* rt = AsRect(t)) {
                rt->SetAnchoredPosition(Vector2(v[0], v[1]));
            }
            break;
        case AnimatedProperty::Alpha:
            if (auto* group = target.GetComponent<CanvasGroup>()) {
                group->alpha = v[0];
            }
            break;
        case AnimatedProperty::Color:
            if (auto* graphic = target.GetComponent<Graphic>()) {
                graphic->color = Color(v[0], v[1], v[2], v[3]);
            }
            break;
        case AnimatedProperty::Active:
            // Sampled values are linear, so between 0 at 0 s and 1 at 1 s the object turns on just
            // after 0.5 s.
            target.SetActive(v[0] > 0.5f);
            break;
    }
}

}  // namespace

void Animator::OnEnable() {
    Restart();
}

// Compares controller pointers, so a repeated call with the same one changes nothing. The setters
// call it first because a value set right after a controller swap would otherwise be wiped by the
// restart in the next Tick.
void Animator::Bind() {
    if (runtimeAnimatorController != bound_) {
        Restart();
    }
}

void Animator::Restart() {
    values_.clear();
    // Cleared before bound_ is replaced, since that may free the old controller and its states.
    state_ = nullptr;
    previous_ = nullptr;
    bound_ = runtimeAnimatorController;
    if (bound_ == nullptr) {
        return;
    }
    for (const auto& p : bound_->parameters) {
        values_[p.name] = Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    if (!bound_->states.empty()) {
        Enter(&bound_->states.front(), 0.0f, 0.0f);
    }
}

Animator::Value Animator::ValueOf(const std::string& name) const {
    // A const read cannot rebind, so after a controller swap it answers with the defaults that
    // Restart will load. An unknown name reads as zero and false.
    if (runtimeAnimatorController == bound_) {
        const auto it = values_.find(name);
        return it != values_.end() ? it->second : Value{Type::Bool};
    }
    const AnimatorControllerParameter* p =
        runtimeAnimatorController ? runtimeAnimatorController->FindParameter(name) : nullptr;
    return p != nullptr ? Value{p->type, p->defaultFloat, p->defaultInt, p->defaultBool}
                        : Value{Type::Bool};
}

void Animator::SetBool(const std::string& name, bool value) {
    Bind();
    if (auto it = values_.find(name); it != values_.end() && it->second.type == Type::Bool) {
        it->second.b = value;
    }
}

bool Animator::GetBool(const std::string& name) const {
    return ValueOf(name).b;
}

void Animator::SetInteger(const std::string& name, int value) {
    Bind();
    if (auto it = values_.find(name); it != values_.end() && it->second.type == Type::Int) {
        it->second.i = value;
    }
}

int Animator::GetInteger(const std::string& name) const {
    return ValueOf(name).i;
}

void Animator::SetFloat(const std::string& name, float value) {
    Bind();
    if (auto it = values_.find(name); it != values_.end() && it->second.type == Type::Float) {
        it->second.f = value;
    }
}

float Animator::GetFloat(const std::string& name) const {
    return ValueOf(name).f;
}

void Animator::SetTrigger(const std::string& name) {
    Bind();
    if (auto it = values_.find(name); it != values_.end() && it->second.type == Type::Trigger) {
        // Triggers share the field b with bools, so an If condition tests both; the type tells
        // Tick which ones to clear.
        it->second.b = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    Bind();
    if (auto it = values_.find(name); it != values_.end() && it->second.type == Type::Trigger) {
        it->second.b = false;
    }
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    (void)layer;
    Bind();
    if (bound_ == nullptr) {
        return;
    }
    if (const AnimatorState* s = bound_->FindState(stateName)) {
        // Turns the share into seconds: 0.5 of a 3 second clip starts at 1.5. Playing the current
        // state again restarts it, and an unknown name changes nothing.
        const float length = s->motion ? s->motion->length : 0.0f;
        Enter(s, normalizedTime * length, 0.0f);
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    (void)layer;
    AnimatorStateInfo info;
    if (state_ != nullptr) {
        info.name = state_->name;
        info.length = state_->motion ? state_->motion->length : 0.0f;
        // time_ is not wrapped, so a looping 2 second clip at 5 seconds reports 2.5. A state
        // without a clip length counts as played through, which lets an exit time of 1 pass at
        // once.
        info.normalizedTime = info.length > 0.0f ? time_ / info.length : 1.0f;
    }
    return info;
}

bool Animator::IsInTransition(int layer) const {
    (void)layer;
    return previous_ != nullptr;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const auto it = values_.find(c.parameter);
    // A condition on an unknown parameter fails in every mode, IfNot included.
    if (it == values_.end()) {
        return false;
    }
    const Value& v = it->second;
    const float number = v.type == Type::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            return v.b;
        case AnimatorCondition::Mode::IfNot:
            return !v.b;
        case AnimatorCondition::Mode::Greater:
            return number > c.threshold;
        case AnimatorCondition::Mode::Less:
            return number < c.threshold;
        case AnimatorCondition::Mode::Equals:
            return number == c.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

// The first eligible transition in list order wins: fromAny keeps an earlier any-state match,
// which then beats a later one from the current state.
const AnimatorTransition* Animator::NextTransition() const {
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    const AnimatorTransition* fromAny = nullptr;
    for (const AnimatorTransition& t : bound_->transitions) {
        // An any-state move does not match while its target is the current state; otherwise a bool
        // that stays true would restart that state on every tick.
        const bool matches = t.from.empty() ? t.to != state_->name : t.from == state_->name;
        if (!matches) {
            continue;
        }
        // A move without conditions waits for its exit time even when hasExitTime is false. With
        // exitTime 0.75 and a 2 second clip, that is until time_ reaches 1.5.
        const bool timed = t.hasExitTime || t.conditions.empty();
        if (timed && info.normalizedTime < t.exitTime) {
            continue;
        }
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimatorCondition& c) { return Holds(c); })) {
            continue;
        }
        if (t.from.empty()) {
            fromAny = fromAny != nullptr ? fromAny : &t;
            continue;
        }
        return fromAny != nullptr ? fromAny : &t;
    }
    return fromAny;
}

void Animator::Enter(const AnimatorState* state, float time, float fade) {
    // A fade keeps the outgoing state and its clock so that its clip plays on beneath the new one.
    // Entering during a fade drops the older state, and the blend starts from state_ alone.
    if (fade > 0.0f && state_ != nullptr) {
        previous_ = state_;
        previousTime_ = time_;
        fade_ = fade;
        fadeElapsed_ = 0.0f;
    } else {
        previous_ = nullptr;
    }
    state_ = state;
    time_ = time;
    freshState_ = true;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    // An event fires when its time on the clip's timeline (repeated for a
    // looping clip) lies in (from, to], or [from, to] as a state starts.
    const bool loops = clip.loop && clip.length > 0.0f;
    for (const ClipEvent& e : clip.events) {
        const double length = clip.length;
        // Starts near from instead of at the first repeat. With length 2, an event at 0.5 and a
        // step from 3.9 to 4.6, k = 1 gives 2.5 (already passed), k = 2 gives 4.5 and fires, and k
        // = 3 gives 6.5 and ends the loop.
        double k = loops ? std::max(0.0, std::floor((from - e.time) / length)) : 0.0;
        for (;; k += 1.0) {
            const double t = e.time + k * length;
            if (t > to || (!loops && k > 0.0)) {
                break;
            }
            if (t > from || (inclusive && t >= from)) {
                for (const auto& c : gameObject()->components()) {
                    auto* receiver = ComponentAs<AnimationEventReceiver>(c.get());
                    if (receiver != nullptr && c->isActiveAndEnabled()) {
                        receiver->OnAnimationEvent(e);
                    }
                }
            }
        }
    }
}

void Animator::Tick(float deltaTime) {
    Bind();
    if (state_ == nullptr) {
        return;
    }
    const float step = std::max(0.0f, deltaTime * speed);
    if (const AnimatorTransition* t = NextTransition()) {
        for (const AnimatorCondition& c : t->conditions) {
            if (auto it = values_.find(c.parameter);
                it != values_.end() && it->second.type == Type::Trigger) {
                // Using a transition consumes the triggers it names; left set, they could cause
                // another move in a later tick.
                it->second.b = false;
            }
        }
        if (const AnimatorState* target = bound_->FindState(t->to)) {
            Enter(target, 0.0f, t->duration);
        }
    }
    // Taken after the transition, so a state just entered counts from its own start time and,
    // being fresh, also fires an event at exactly that time.
    const float from = time_;
    const bool inclusive = freshState_;
    // Cleared before the events fire, so a Play called by a handler keeps the flag for the state
    // it enters.
    freshState_ = false;
    time_ += step * state_->speed;
    if (previous_ != nullptr) {
        previousTime_ += step * previous_->speed;
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fade_) {
            previous_ = nullptr;
        }
    }
    if (state_->motion) {
        FireEvents(*state_->motion, from, time_, inclusive);
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (state_ == nullptr || !state_->motion) {
        return;
    }
    const AnimationClip& clip = *state_->motion;
    const float t = ClipTime(clip, time_);
    // The new clip's weight: 0.125 s into a 0.5 s fade gives 0.25, so a value going from 10 to 20
    // stands at 12.5. Tracks blend only when both clips have the same path and property; one found
    // only in the new clip applies in full at once.
    const float w =
        previous_ != nullptr && fade_ > 0.0f ? std::min(1.0f, fadeElapsed_ / fade_) : 1.0f;
    for (const AnimationTrack& track : clip.tracks) {
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (target == nullptr) {
            continue;
        }
        std::array<float, 4> value = track.Sample(t);
        if (w < 1.0f && previous_->motion) {
            for (const AnimationTrack& old : previous_->motion->tracks) {
                if (old.path == track.path && old.property == track.property) {
                    const auto before = old.Sample(ClipTime(*previous_->motion, previousTime_));
                    for (std::size_t k = 0; k < 4; ++k) {
                        value[k] = before[k] + (value[k] - before[k]) * w;
                    }
                    break;
                }
            }
        }
        ApplyValue(*target->gameObject(), track.property, value);
    }
}

void AnimatorSystem::FrameUpdate() {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        return;
    }
    const float dt = Time::deltaTime();
    animators_.clear();
    engine->world().ForEachLiveOfType<Animator>([this](Animator& a) { animators_.push_back(&a); });
    // Ticking waits until the walk over the world is done, because a tick can call handlers and
    // switch objects on or off. The enabled test comes at each animator's turn, so one disabled by
    // an earlier tick is skipped.
    for (Animator* a : animators_) {
        if (a->isActiveAndEnabled()) {
            a->Tick(dt);
        }
    }
}

}  // namespace engine
