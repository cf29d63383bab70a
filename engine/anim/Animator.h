#pragma once
// Runs an animator controller (AnimatorController.h) on its object: the current state's clip
// poses the object and its named descendants, transitions follow the parameters, and clip events
// call methods. Animators advance in step 6 of the frame, with the tweens.
//
//     { "type": "Animator", "controller": "anim/panel", "updateMode": "UnscaledTime" }
//
//     animator->SetTrigger("Close");       // a panel's close: its clip ends by deactivating it
//     animator->SetBool("ToLeft", true);
//     animator->Play("HideCoolDown");      // straight into a state, from its start
//
// Each activation starts again from the default state with the parameters at their defaults, so a
// panel closed by its animation opens with its opening clip the next time. Unknown parameter and
// state names are logged once and change nothing. "UnscaledTime" (or a controller that says
// "unscaled") keeps the animator going at time scale 0, as panels over a paused game need.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/data/AssetRef.h"

namespace eng {

template <class T>
class ClassBuilder;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// What the animator system advances: animators and skeletons.
class AnimatedComponent : public Component {
public:
    /// Advances by dt seconds of the component's own time (scaled or real, as it says).
    virtual void Advance(double dt) = 0;
    virtual bool unscaled() const = 0;
};

class Animator : public AnimatedComponent {
    ENG_CLASS(Animator)

public:
    AssetRef<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Goes to the state at once, at a normalised time of its clip (0: its start).
    void Play(std::string_view state, float normalizedTime = 0);
    /// The current state's name ("" without a controller) and whether it is that one.
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const;
    /// Seconds in the current state divided by its clip's length (past 1 once a clip that does
    /// not loop has ended; 1 for a clip of no length).
    float normalizedTime() const;
    /// Whether the animator runs on real time.
    bool unscaled() const override;

    /// Called with each clip event that has a name, after its call.
    void AddEventListener(std::function<void(const std::string& name)> listener) {
        listeners_.push_back(std::move(listener));
    }

    /// Advances by dt seconds of its own time (the animator system calls this; tests may too).
    void Advance(double dt) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(ClassBuilder<Animator>& b);

private:
    void Restart();
    void Enter(int state, double time);
    bool TryTransitions();
    bool Holds(const AnimatorTransition& t) const;
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    const AnimatorController* ctrl() const { return controller.get(); }

    std::vector<float> values_;  // per parameter; triggers and bools as 0 or 1
    int state_ = -1;
    double time_ = 0;                                  // seconds in the state (its speed applied)
    bool entered_ = false;                             // the state's start has been applied and its events at 0 fired
    std::shared_ptr<const AnimatorController> bound_;  // the controller the state and values are for
    std::shared_ptr<ClipPlayer> player_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

/// Advances the world's enabled animators and skeletons in step 6, each on its own time, in the
/// order they were enabled.
class AnimatorSystem : public System {
public:
    static AnimatorSystem* Of(World* world);
    void Add(AnimatedComponent* animated);
    void Remove(AnimatedComponent* animated);
    size_t count() const;
    void OnAnimate(World&) override;

private:
    std::vector<Ref<AnimatedComponent>> animators_;
    bool advancing_ = false;
};

}  // namespace eng
