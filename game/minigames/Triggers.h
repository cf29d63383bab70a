#pragma once
// (Old class names, still read: StartActionSp is ActionOnStart.)
// Glue that wires a physical event to an action list: a tagged object entering a trigger area
// or hitting a collider, balls landing in a box, the first frame of the level, a counter reaching
// its goal, a countdown running out, a press that wins or loses the level after a countdown, and
// the win sequences of the cutting levels.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Renderer;
class TextRenderer;
namespace ui {
class Image;
}
}  // namespace eng

namespace game {

class BallPool;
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

/// Counts the balls (objects tagged "Ball") that land in it, each once, raising OnChange for each.
/// When the count reaches `target`, half the pool's targetBallWin (rounded down), the box turns
/// into a wall for later balls (tag "Wall") and `action` runs, once. A target of 0 (a pool of
/// one ball, or none) never fires.
class TriggerFinishBox : public eng::Component {
    ENG_CLASS(TriggerFinishBox)
public:
    eng::Ref<BallPool> ballPool;  ///< unset: the level's pool, if it has one
    int target = 0;
    int current = 0;
    eng::ActionList action;
    std::function<void()> OnChange;  ///< raised on every counted ball (the progress bar)

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<TriggerFinishBox>& b);

private:
    std::set<const eng::GameObject*> counted_;  ///< a ball bouncing out and in again counts once
};

/// Invokes `action` once, on the level's first frame.
class ActionOnStart : public eng::Component {
    ENG_CLASS(ActionOnStart)
public:
    eng::ActionList action;
    void Start() override { action.Invoke(); }
    static void Bind(eng::ClassBuilder<ActionOnStart>& b);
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

/// A press on the object, while the level takes input, starts a countdown shown by
/// `countdownGroup` (brought to the object and grown to full size) and the fill of
/// `countdownImg`; when it runs out the member's outcome follows. The object's `disableCol`
/// colliders go off at the press, so it plays once a level.
class PressCountdown : public eng::Component {
    ENG_CLASS(PressCountdown)
public:
    eng::Ref<BaseLevel> control;
    eng::Ref<eng::ui::Image> countdownImg;
    eng::Ref<eng::Transform> countdownGroup;
    float totalTimeCountdown = 2;
    float currentTimeCoundown = 0;
    std::string timer;  ///< the tick played while it counts, a sound name
    std::vector<eng::Ref<eng::Collider2D>> disableCol;

    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<PressCountdown>& b);

protected:
    /// The member takes this press (its own flags); the shared gates come on top.
    virtual bool Takes() const { return true; }
    /// The outcome once the time is up (the group is shrinking away).
    virtual void TimeUp() = 0;

private:
    eng::Routine Countdown();
    void SetFill(float fill);
    bool started_ = false;
};

/// Loses the level after the countdown: the level's mark shows at the object and the level is
/// played again 2 s later.
class ActionOnLose : public PressCountdown {
    ENG_CLASS(ActionOnLose)
public:
    static void Bind(eng::ClassBuilder<ActionOnLose>& b) { b.Base<PressCountdown>(); }

protected:
    void TimeUp() override;
};

/// The win sequences of a level: with `level15` a press wins after the countdown; with `level10`,
/// `level29` or `level51` (the first set) the sequence runs on a fair share of the cutting level.
/// Missing entries of the lists are skipped.
class ActionOnWin : public PressCountdown {
    ENG_CLASS(ActionOnWin)
public:
    bool level15 = false, level10 = false, level29 = false, level51 = false;
    std::vector<eng::Ref<eng::GameObject>> enableObj, disableObj;
    eng::Ref<eng::ParticleSystem> particleWinGame;
    eng::ActionList onWin, actionlv29;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows and hides the lists' objects and the cut pieces, with the win particles and sound.
    void ActionOnWinLevel10();
    /// As level 10, then actionlv29 and the first two shown objects slide apart (to local x -1
    /// and +1); fewer than two objects to show is a template fault: logged, nothing done.
    void ActionWinLevel29();
    /// The win particles, then the shown objects grow to full size.
    void ActionWinLevel51();
    static void Bind(eng::ClassBuilder<ActionOnWin>& b);

protected:
    bool Takes() const override { return level15; }
    void TimeUp() override;

private:
    void ShowAndHide();
    static void HidePieces();
    void PlayParticles();
    int subscription_ = 0;
};

}  // namespace game
