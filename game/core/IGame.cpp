/*
 * Carries a controller's win or loss to its map, the win after a delay. FinishOnce passes the
 * BeginFinish gate, runs the controller's own win list and then joins the OnFinish path, whose
 * routine ends in DoFinish.
 */
#include "game/core/IGame.h"

#include "engine/data/FieldRange.h"

namespace game {

void IGame::OnFinish() {
    actionPreFinish.Invoke();
    StartRoutine(DelayedFinish());
}

eng::Routine IGame::DelayedFinish() {
    co_await eng::Wait(timeDelayFinish);
    DoFinish();
}

bool IGame::BeginFinish() {
    if (finishing_) return false;
    finishing_ = true;
    if (map) map->winPending = true;
    return true;
}

void IGame::FinishOnce(const eng::ActionList& onWin) {
    if (!BeginFinish()) return;
    onWin.Invoke();
    // The qualified name bypasses virtual dispatch, so a subclass whose OnFinish override calls
    // FinishOnce does not recurse.
    IGame::OnFinish();
}

void IGame::DoFinish() {
    if (map) map->Finish();
}

void IGame::OnLose() {
    if (map) map->Lose();
}

void IGame::Bind(eng::ClassBuilder<IGame>& b) {
    b.Field("timeDelayFinish", &IGame::timeDelayFinish, eng::Range(0, 3600))
        .Field("map", &IGame::map)
        .Field("actionPreFinish", &IGame::actionPreFinish)
        .Method("OnFinish", &IGame::OnFinish)
        .Method("DoFinish", &IGame::DoFinish)
        .Method("OnLose", &IGame::OnLose);
}

}  // namespace game
