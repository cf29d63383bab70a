#pragma once
// Glue that wires a physical event to an action list: a tagged object entering a trigger area
// or hitting a collider, the first frame of the level, a counter reaching its goal, a countdown
// running out, a press that loses the level after a countdown.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace eng {
class Renderer;
class TextRenderer;
}  // namespace eng

namespace game {

class BaseLevel;

/// Invokes `action` whenever an object tagged "Player" enters.
class TriggerAction : public eng::Component {
    ENG_CLASS(TriggerAction)
public:
    eng::ActionList action;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<TriggerAction>& b);
};

/// Invokes `action` whenever an object tagged `s` enters; with `isSpecial` any entering
/// draggable is also settled.
class TriggerActionAll : public eng::Component {
    ENG_CLASS(TriggerActionAll)
public:
    std::string s;
    eng::ActionList action;
    bool isSpecial = false;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<TriggerActionAll>& b);
};

/// Invokes `action` on the first entry of an object tagged `s`, then never again in this play.
class TriggerActionOnce : public eng::Component {
    ENG_CLASS(TriggerActionOnce)
public:
    std::string s;
    eng::ActionList action;
    bool isDeactive = false;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<TriggerActionOnce>& b);
};

/// Invokes `action` on every solid collision with an object tagged `s`.
class CollisionActionAll : public eng::Component {
    ENG_CLASS(CollisionActionAll)
public:
    std::string s;
    eng::ActionList action;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    static void Bind(eng::ClassBuilder<CollisionActionAll>& b);
};

/// Turns objects tagged `tag` that enter to a fixed rotation (radians) and freezes their turning.
class TriggerRotate : public eng::Component {
    ENG_CLASS(TriggerRotate)
public:
    std::string tag;
    eng::Vec3 targetRotate;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<TriggerRotate>& b);
};

/// Invokes `action` once, on the level's first frame.
class StartActionSp : public eng::Component {
    ENG_CLASS(StartActionSp)
public:
    eng::ActionList action;
    void Start() override { action.Invoke(); }
    static void Bind(eng::ClassBuilder<StartActionSp>& b);
};

/// Counts calls of Increase; from the goal on every call invokes `action`. `tmp` shows n/goal.
class CounterAction : public eng::Component {
    ENG_CLASS(CounterAction)
public:
    int numberOfCount = 1;
    int counter = 0;
    eng::Ref<eng::TextRenderer> tmp;
    eng::ActionList action;
    void Increase();
    /// Sets the count without acting (a level that starts part-way, 3 of 5 found).
    void SetCounter(int value);
    static void Bind(eng::ClassBuilder<CounterAction>& b);

private:
    void Show();
};

/// A countdown of `timeCount` seconds that invokes `action` when it runs out; CountImg also
/// shows the time left on `countingImg` (its scale shrinks with it) and ticks.
class CountingToAction : public eng::Component {
    ENG_CLASS(CountingToAction)
public:
    float timeCount = 5;
    eng::Ref<eng::Transform> countingImg;
    eng::ActionList action, onWin;
    float timer = 0;

    /// Starts the countdown; a second call while one runs does not start another.
    void Count();
    void CountImg();
    void FinishCount();
    /// Finishes the level unless it is decided, then invokes onWin.
    void OnFinish();
    /// Stops a running countdown (a win that makes the wait pointless).
    void Stop();
    static void Bind(eng::ClassBuilder<CountingToAction>& b);

private:
    eng::Routine Run(bool withImage);
    eng::RoutineId running_ = 0;
    eng::Vec3 imageScale_;
};

/// A press on the object (while the level takes input) loses it after a short countdown: the
/// level's mark is shown there and the level is played again 2 s later.
class ActionOnLose : public eng::Component {
    ENG_CLASS(ActionOnLose)
public:
    eng::Ref<BaseLevel> control;
    float totalTimeCountdown = 2;
    float currentTimeCoundown = 0;
    std::vector<eng::Ref<eng::Collider2D>> disableCol;
    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<ActionOnLose>& b);

private:
    eng::Routine Countdown();
    bool started_ = false;
};

}  // namespace game
