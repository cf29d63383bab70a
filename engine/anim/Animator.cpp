/*
 * Runs state machines whose states play clips. AnimatorSystem calls Advance on its registered
 * components once per pass; an Animator then follows transitions that hold, moves its state time
 * on, applies the pose and fires the events passed over. Game code steers it by setting
 * parameters, which transitions test, or by Play. The parameter values, state index and player
 * belong to the controller remembered in bound_, so Restart must rebuild them when another
 * controller is set.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/data/FieldRange.h"

namespace eng {

namespace {
// A transition chain longer than this in one frame is a loop in the controller: stop there.
constexpr int MAX_TRANSITIONS_PER_FRAME = 8;

const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
    }
    return "";
}
}  // namespace

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    // Shared lookup of the setters and getters, giving an index into values_ or -1. A parameter of
    // another type counts as missing, so SetBool on a trigger logs an error and changes nothing.
    const AnimatorController* c = ctrl();
    int i = c ? c->FindParameter(name) : -1;
    if (i < 0 || c->parameters[static_cast<size_t>(i)].type != type) {
        LogErrorOnce(gameObject()->Path() + ": the animator has no " + TypeWord(type) + " parameter \"" +
                     std::string(name) + "\"" + (c ? " in " + c->file : std::string(" (no controller)")));
        return -1;
    }
    // values_ is still laid out for the bound controller, so an index from a newly set one could
    // hit the wrong value. Until Restart, setters do nothing and getters give false or 0, without
    // a log entry.
    if (c != bound_.get() || values_.size() != c->parameters.size()) return -1;  // not enabled with it yet
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
// All parameters share one list of floats; whole numbers are exact up to 16777216 either way.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return ctrl() && ctrl()->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

void Animator::Restart() {
    const AnimatorController* c = ctrl();
    values_.clear();
    state_ = -1;
    // Parameter, Play and Advance compare against this to see whether the values and state still
    // fit the controller.
    bound_ = controller.shared();
    if (!c) return;
    // Added in the controller's order, so a parameter's index is also the index of its value.
    for (const AnimatorParameter& p : c->parameters) values_.push_back(p.defaultValue);
    Enter(c->defaultState, 0);
}

// Only prepares the state: its pose and events come with the next Advance, which sees from
// entered_ that this is the first step.
void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    entered_ = false;
    // A fresh player: events being fired by the old one (whose listener may have called Play)
    // keep theirs until they are done.
    player_ = std::make_shared<ClipPlayer>();
    player_->Bind(ctrl()->states[static_cast<size_t>(state)].clip, gameObject(), ctrl()->file);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorController* c = ctrl();
    int i = c ? c->FindState(state) : -1;
    if (i < 0) {
        LogErrorOnce(gameObject()->Path() + ": the animator has no state \"" + std::string(state) + "\"" +
                     (c ? " in " + c->file : std::string(" (no controller)")));
        return;
    }
    if (c != bound_.get()) return;  // not enabled with it yet
    // Turns a share of the clip into seconds: 0.5 of a 2 second clip enters at 1. Below 0 counts
    // as 0, but values above 1 are kept, so 1.5 starts a loop in its second pass.
    Enter(i, static_cast<double>(std::max(0.0f, normalizedTime)) * c->states[static_cast<size_t>(i)].clip->length);
}

std::string_view Animator::currentState() const {
    return ctrl() && state_ >= 0 ? std::string_view(ctrl()->states[static_cast<size_t>(state_)].name)
                                 : std::string_view();
}

bool Animator::IsInState(std::string_view state) const {
    return state_ >= 0 && currentState() == state;
}

// Not wrapped in a loop: 5 seconds into a 2 second clip gives 2.5. A clip without length counts as
// played through, so an exit time of up to 1 is met at once.
float Animator::normalizedTime() const {
    if (!ctrl() || state_ < 0) return 0;
    float length = ctrl()->states[static_cast<size_t>(state_)].clip->length;
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

bool Animator::unscaled() const {
    return updateMode == AnimatorUpdateMode::UnscaledTime || (ctrl() && ctrl()->unscaled);
}

// Every condition must pass, and so must the exit time if there is one. A transition with neither
// holds at once.
bool Animator::Holds(const AnimatorTransition& t) const {
    using Test = AnimatorCondition::Test;
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.test) {
            case Test::IsSet:
            case Test::IsTrue: ok = v != 0; break;
            case Test::IsFalse: ok = v == 0; break;
            case Test::Greater: ok = v > c.threshold; break;
            case Test::Less: ok = v < c.threshold; break;
            case Test::Equals: ok = v == c.threshold; break;
            case Test::NotEquals: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition, the first that holds, with the any-state list ahead of the state's
// own. Any-state transitions into the current state are passed over, as a condition that stays
// true would otherwise restart it again and again.
bool Animator::TryTransitions() {
    const AnimatorController* c = ctrl();
    // Only a transition that is taken clears its triggers. One held back by another condition
    // leaves them set for a later frame.
    auto take = [&](const AnimatorTransition& t) {
        // The triggers the transition tested are used up.
        for (const AnimatorCondition& cond : t.conditions)
            if (c->parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(cond.parameter)] = 0;
        Enter(t.to, 0);
        return true;
    };
    for (const AnimatorTransition& t : c->anyState)
        if (t.to != state_ && Holds(t)) return take(t);
    for (const AnimatorTransition& t : c->states[static_cast<size_t>(state_)].transitions)
        if (Holds(t)) return take(t);
    return false;
}

void Animator::Advance(double dt) {
    if (!ctrl() || !isActiveAndEnabled()) return;
    if (ctrl() != bound_.get()) Restart();  // the controller was changed while enabled
    if (state_ < 0) return;
    // Applying the pose or running an event may destroy this animator. self is then empty, so it
    // is tested before members are used again.
    Ref<Animator> self(this);
    // Chains are followed before any pose is written: going from A through B to C in one call
    // shows only C and fires none of B's events.
    for (int n = 0; n < MAX_TRANSITIONS_PER_FRAME && TryTransitions(); ++n) {}
    const AnimatorState& state = ctrl()->states[static_cast<size_t>(state_)];
    // A start of -1 makes FireEvents include events at time 0, which a start of 0 would leave out.
    double from = entered_ ? time_ : -1;
    // The speeds multiply: dt 0.1 with speed 2 and a state speed of 0.5 adds 0.1 seconds.
    time_ += dt * speed * state.speed;
    entered_ = true;
    std::shared_ptr<ClipPlayer> player = player_;
    player->Apply(time_);
    if (!self) return;
    // The last function also ends the events when player_ has been replaced, so a state left
    // through Play in a listener fires nothing more.
    player->FireEvents(
        from, time_,
        [&](const ClipEvent& e) {
            if (e.name.empty()) return;
            auto listeners = listeners_;  // a listener may add listeners
            for (auto& l : listeners) {
                l(e.name);
                if (!self) return;
            }
        },
        [&] { return self && self->isActiveAndEnabled() && player_ == player; });
}

void Animator::OnEnable() {
    // Enabling begins again in the default state with default parameter values; nothing is kept
    // from before.
    Restart();
    if (ctrl()) AnimatorSystem::Of(world())->Add(this);
}

void Animator::OnDisable() {
    // Uses GetSystem and not Of, which would create a system just to leave it.
    if (auto* s = world() ? world()->GetSystem<AnimatorSystem>() : nullptr) s->Remove(this);
}

void Animator::Bind(ClassBuilder<Animator>& b) {
    Enums::Register<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                               {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    b.Field("controller", &Animator::controller)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed, Range(0, 1000))
        .Method("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
        .Method("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); })
        .Method("Play", [](Animator& a, std::string state) { a.Play(state); });
}

// ---------------------------------------------------------------- the system

AnimatorSystem* AnimatorSystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<AnimatorSystem>()) return s;
    return world->AddSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(AnimatedComponent* animator) {
    for (auto& a : animators_)
        if (a.Get() == animator) return;
    animators_.emplace_back(animator);
}

// During a pass the entry is only emptied: erasing it would move later ones down under the loop's
// index and one would be skipped. OnAnimate clears the empty ones at its end.
void AnimatorSystem::Remove(AnimatedComponent* animator) {
    for (auto& a : animators_)
        if (a.Get() == animator) a = Ref<AnimatedComponent>();
    if (!advancing_) std::erase_if(animators_, [](const Ref<AnimatedComponent>& a) { return !a; });
}

size_t AnimatorSystem::count() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<AnimatedComponent>& a) { return bool(a); }));
}

void AnimatorSystem::OnAnimate(World&) {
    advancing_ = true;
    // Animators enabled by an event during this pass join at the next frame.
    size_t n = animators_.size();
    // Goes by index because Add may grow the vector during the pass, which would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        AnimatedComponent* a = animators_[i].Get();
        if (!a) continue;
        double dt = a->unscaled() ? Time::unscaledDeltaTime() : Time::deltaTime();
        SafeCall(a, "Advance", [&] { a->Advance(dt); });
    }
    advancing_ = false;
    std::erase_if(animators_, [](const Ref<AnimatedComponent>& a) { return !a; });
}

}  // namespace eng
