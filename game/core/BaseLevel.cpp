/*
 * Gives level controllers their shared outcomes: a win, a wrong move and a restart. Wins are
 * reported to levelMap, wrong moves to the current Play, and restarts and hearts go through
 * GameController. The delayed variants give their immediate feedback first and leave the rest to a
 * routine.
 */
#include "game/core/BaseLevel.h"
#include "game/core/Play.h"

#include "engine/core/Log.h"
#include "game/core/Events.h"
#include "game/core/GameController.h"

namespace game {

void BaseLevel::FinishLevel() {
    onWin.Invoke();
    if (levelMap) levelMap->Finish();
}

void BaseLevel::FinishLevel(float timeDelay) {
    StartRoutine(DelayedFinish(timeDelay));
}

eng::Routine BaseLevel::DelayedFinish(float timeDelay) {
    // Raised before the wait because GameController::Retry refuses to restart a map that is
    // pending and not finished; a restart asked for meanwhile cannot discard the win.
    if (levelMap) levelMap->winPending = true;
    onWin.Invoke();
    co_await eng::Wait(timeDelay);
    if (levelMap) levelMap->Finish();
}

void BaseLevel::PlayFalseClip() {
    Announce(ClipWanted{falseClip.shared(), 1});
}

void BaseLevel::PlayTrueClip() {
    Announce(ClipWanted{trueClip.shared(), 1});
}

void BaseLevel::ShowFalse() {
    Play::Current().AnswerWrongMove();
    if (falseObject) falseObject->SetActive(true);
    PlayFalseClip();
}

void BaseLevel::ShowFalseAndReplay(float timeDelay) {
    onLose.Invoke();
    Play::Current().AnswerWrongMove();
    if (falseObject) falseObject->SetActive(true);
    PlayFalseClip();
    StartRoutine(DelayedReplay(timeDelay));
}

// Unlike ShowFalseAndReplay, this neither activates falseObject nor plays falseClip.
void BaseLevel::ShowFalseIQ(bool isRetry, float timeDelay) {
    onLose.Invoke();
    Play::Current().AnswerWrongMove();
    GameController* flow = GameController::Instance.Get();
    if (!flow || flow->currentHeart <= 0) return;  // the continue offer is open already
    flow->DecreaseHeart();                         // at 0 the continue offer opens
    // With 2 hearts a wrong move leaves 1 and may restart; with 1 it leaves 0, and no restart is
    // scheduled under the open offer.
    if (flow->currentHeart == 0) return;
    if (isRetry) StartRoutine(DelayedReplay(timeDelay));
}

eng::Routine BaseLevel::DelayedReplay(float timeDelay) {
    co_await eng::Wait(timeDelay);
    // A win reported meanwhile stands: restarting now would throw away its coins.
    if (levelMap && levelMap->isFinished) {
        eng::Log("REPLAY SKIPPED: the level was decided before the replay came due");
        co_return;
    }
    ReplayLevel();
}

void BaseLevel::ReplayLevel() {
    if (GameController* flow = GameController::Instance.Get()) flow->Retry();
}

// FinishLevel has two overloads, so each registration must name the signature it means.
void BaseLevel::Bind(eng::ClassBuilder<BaseLevel>& b) {
    b.Field("levelMap", &BaseLevel::levelMap)
        .Field("falseObject", &BaseLevel::falseObject)
        .Field("falseClip", &BaseLevel::falseClip)
        .Field("trueClip", &BaseLevel::trueClip)
        .Field("onWin", &BaseLevel::onWin)
        .Field("onLose", &BaseLevel::onLose)
        .Field("hintObj", &BaseLevel::hintObj)
        .Method("FinishLevel", eng::Overload<void()>(&BaseLevel::FinishLevel))
        .Method("FinishLevel", eng::Overload<void(float)>(&BaseLevel::FinishLevel))
        .Method("ShowFalse", &BaseLevel::ShowFalse)
        .Method("ShowFalseAndReplay", &BaseLevel::ShowFalseAndReplay)
        .Method("ReplayLevel", &BaseLevel::ReplayLevel);
}

}  // namespace game
