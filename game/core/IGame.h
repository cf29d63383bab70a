#pragma once
// The base of the toolkit's mechanic controllers (drag, tap, connect, count ...). A controller
// calls OnFinish when its condition is met: the pre-finish actions run at once and the win is
// reported to the map timeDelayFinish seconds later (DoFinish). The wait is a routine of the
// controller, so it is dropped when the level is left or the play's clone goes first.
// OnLose reports a loss.

#include "engine/core/GameObject.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/LevelMap.h"

namespace game {

class IGame : public eng::Component {
    ENG_CLASS(IGame)

public:
    float timeDelayFinish = 0;  ///< seconds between OnFinish and the report
    eng::Ref<LevelMap> map;
    eng::ActionList actionPreFinish;

    /// actionPreFinish, then DoFinish after timeDelayFinish seconds of scaled time.
    virtual void OnFinish();
    /// The win report.
    virtual void DoFinish();
    /// The loss report.
    virtual void OnLose();

    static void Bind(eng::ClassBuilder<IGame>& b);

protected:
    /// Waits timeDelayFinish, then DoFinish; for subclasses that schedule their own finish.
    eng::Routine DelayedFinish();
    /// A controller's own win list and then the contract's finish, once in this play (the
    /// controller lives in one play's clone), however often its rule is met again before the map
    /// decides.
    void FinishOnce(const eng::ActionList& onWin);
    /// Marks this play finished by the controller; false when it was already (the rule met again),
    /// for controllers that finish in an order of their own.
    bool BeginFinish();
    /// The controller has finished this play.
    bool finishing() const { return finishing_; }

private:
    bool finishing_ = false;
};

}  // namespace game
