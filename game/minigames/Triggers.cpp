/*
 * Turns contacts, presses, counts and elapsed time into action lists and level outcomes. The
 * tag-based triggers act straight in their callbacks, while the countdowns run as routines that
 * yield every frame and then call an outcome. PressCountdown owns the press, the clock and its
 * display, and hands the end to TimeUp, which ActionOnLose and ActionOnWin define. ActionOnWin has
 * a second way in: between OnEnable and OnDisable it listens to CutToShare::OnWin, with no
 * countdown involved. TriggerFinishBox works out its target in Start, so that has to run before
 * balls land.
 */
#include "game/minigames/Triggers.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/BaseLevel.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/Pointer.h"
#include "game/minigames/BallPool.h"
#include "game/minigames/Cutting.h"

namespace game {

void TriggerAction::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag("Player")) action.Invoke();
}

void TriggerAction::Bind(eng::ClassBuilder<TriggerAction>& b) {
    b.Field("action", &TriggerAction::action);
}

void TriggerActionAll::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag(s)) action.Invoke();
    // Outside the tag test on purpose of the flag: a draggable with another tag is settled too,
    // without running the action.
    if (isSpecial)
        if (auto* d = other->gameObject()->GetComponent<DragableObj>()) d->OnSet();
}

void TriggerActionAll::Bind(eng::ClassBuilder<TriggerActionAll>& b) {
    b.Field("s", &TriggerActionAll::s)
        .Field("action", &TriggerActionAll::action)
        .Field("isSpecial", &TriggerActionAll::isSpecial);
}

void TriggerActionOnce::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isDeactive || !other->gameObject()->CompareTag(s)) return;
    isDeactive = true;  // before the actions, which may move the object out and in again
    action.Invoke();
}

// isDeactive is a bound field, so level data can load the trigger already switched off.
void TriggerActionOnce::Bind(eng::ClassBuilder<TriggerActionOnce>& b) {
    b.Field("s", &TriggerActionOnce::s)
        .Field("action", &TriggerActionOnce::action)
        .Field("isDeactive", &TriggerActionOnce::isDeactive);
}

void CollisionActionAll::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(s)) action.Invoke();
}

void CollisionActionAll::Bind(eng::ClassBuilder<CollisionActionAll>& b) {
    b.Field("s", &CollisionActionAll::s).Field("action", &CollisionActionAll::action);
}

void TriggerRotate::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other->gameObject()->CompareTag(tag)) return;
    eng::Log("rotate " + other->gameObject()->name());
    // Degrees per radian (180/π): a targetRotate z of 1.5708 turns the object to about 90°.
    constexpr float DEGREES = 57.29577951308232f;
    other->transform()->SetEulerAngles(targetRotate * DEGREES);
    // Freezing comes after the turn, so physics holds the new angle; an object without a body is
    // just turned.
    if (eng::Rigidbody2D* body = other->attachedRigidbody()) body->SetFreezeRotation(true);
}

void TriggerRotate::Bind(eng::ClassBuilder<TriggerRotate>& b) {
    b.Field("tag", &TriggerRotate::tag).Field("targetRotate", &TriggerRotate::targetRotate);
}

void ActionOnStart::Bind(eng::ClassBuilder<ActionOnStart>& b) {
    b.Field("action", &ActionOnStart::action);
}

// With a goal of 3 the text runs 1/3, 2/3, 3/3 and the third call acts; a fourth shows 4/3 and
// acts again.
void CounterAction::Increase() {
    ++counter;
    Show();
    if (counter >= numberOfCount) action.Invoke();
}

// Setting the count to the goal does not act either: at 5 of 5 the action waits for the next
// Increase, which makes it 6.
void CounterAction::SetCounter(int value) {
    counter = value;
    Show();
}

void CounterAction::Show() {
    if (tmp) tmp->text = std::to_string(counter) + "/" + std::to_string(numberOfCount);
}

void CounterAction::Bind(eng::ClassBuilder<CounterAction>& b) {
    b.Field("numberOfCount", &CounterAction::numberOfCount)
        .Field("tmp", &CounterAction::tmp)
        .Field("action", &CounterAction::action)
        .Method("Increase", &CounterAction::Increase)
        .Method("SetCounter", &CounterAction::SetCounter);
}

void CountingToAction::Count() {
    if (running_) return;  // one countdown at a time
    running_ = StartRoutine(Run(false));
}

void CountingToAction::CountImg() {
    if (running_) return;
    PlaySfx(SFX::timer, 1);
    running_ = StartRoutine(Run(true));
}

// Shared by Count and CountImg. The image variant ends through FinishCount, which also switches
// the object off; the plain one invokes the action and leaves the object active.
eng::Routine CountingToAction::Run(bool withImage) {
    timer = timeCount;
    if (withImage && countingImg) imageScale_ = countingImg->localScale();
    while (timer > 0) {
        if (withImage && countingImg) {
            // With timeCount 5 and 2 s left, f is 0.4, so x and y are at 40% of the starting scale
            // while z is kept. The loop condition keeps a timeCount of 0 from reaching this
            // division.
            float f = timer / timeCount;
            countingImg->SetLocalScale({imageScale_.x * f, imageScale_.y * f, imageScale_.z});
        }
        co_await eng::NextFrame();
        timer -= eng::Time::deltaTime();
    }
    // Cleared before the outcome, so an action that calls Count is not turned away by the guard
    // there.
    running_ = 0;
    if (withImage) {
        if (countingImg) countingImg->SetLocalScale({0, 0, imageScale_.z});
        FinishCount();
    } else {
        action.Invoke();
    }
}

// The action runs while the object is still active; switching off comes last.
void CountingToAction::FinishCount() {
    action.Invoke();
    gameObject()->SetActive(false);
}

// Ends the wait without invoking the action. Clearing the id lets Count or CountImg start again.
void CountingToAction::Stop() {
    if (running_) StopRoutine(running_);
    running_ = 0;
}

// With no selected map, or one already finished, onWin is skipped as well.
void CountingToAction::OnFinish() {
    LevelMap* m = SelectedLevelMap();
    if (!m || m->isFinished) return;
    m->Finish();
    onWin.Invoke();
}

void CountingToAction::Bind(eng::ClassBuilder<CountingToAction>& b) {
    b.Field("timeCount", &CountingToAction::timeCount)
        .Field("countingImg", &CountingToAction::countingImg)
        .Field("action", &CountingToAction::action)
        .Field("onWin", &CountingToAction::onWin)
        .Method("Count", &CountingToAction::Count)
        .Method("CountImg", &CountingToAction::CountImg)
        .Method("FinishCount", &CountingToAction::FinishCount)
        .Method("OnFinish", &CountingToAction::OnFinish)
        .Method("Stop", &CountingToAction::Stop);
}

// started_ is never cleared here, so a second press does nothing even when disableCol is empty.
// Takes lets a derived class turn the press down before anything changes.
void PressCountdown::OnMouseDown() {
    // Nothing once the play is decided or while the level takes no input (a panel over it).
    if (started_ || !Takes() || !LevelLive(SelectedLevelMap())) return;
    started_ = true;
    for (auto& c : disableCol)
        if (c) c->SetEnabled(false);
    StartRoutine(Countdown());
}

void PressCountdown::SetFill(float fill) {
    if (countdownImg) countdownImg->fillAmount = fill;
}

// The clock starts after the 0.2 s wait, so with the default total of 2 s the outcome comes about
// 2.2 s after the press. The group keeps its own z both when it is moved and when it is scaled, so
// its depth is unchanged.
eng::Routine PressCountdown::Countdown() {
    if (countdownGroup) {
        eng::Vec3 p = transform()->position();
        countdownGroup->SetPosition({p.x, p.y, countdownGroup->position().z});
        eng::Tweens::Scale(countdownGroup.Get(), eng::Vec3{1, 1, countdownGroup->localScale().z}, 0.3f);
    }
    SetFill(1);
    currentTimeCoundown = totalTimeCountdown;
    PlayClip("appear", 1);
    co_await eng::Wait(0.2f);
    if (!timer.empty()) PlayClip(timer, 0.5f);
    while (currentTimeCoundown > 0) {
        co_await eng::NextFrame();
        currentTimeCoundown -= eng::Time::deltaTime();
        // With 2 s in total and 0.5 s left the fill is 0.25. The last frame usually steps below
        // zero, and max keeps the fill from going negative.
        SetFill(totalTimeCountdown > 0 ? std::max(currentTimeCoundown, 0.0f) / totalTimeCountdown : 0);
    }
    SetFill(0);
    if (countdownGroup) eng::Tweens::Scale(countdownGroup.Get(), eng::Vec3{0, 0, countdownGroup->localScale().z}, 0.2f);
    TimeUp();
}

void PressCountdown::Bind(eng::ClassBuilder<PressCountdown>& b) {
    b.Field("control", &PressCountdown::control)
        .Field("countdownImg", &PressCountdown::countdownImg)
        .Field("countdownGroup", &PressCountdown::countdownGroup)
        .Field("totalTimeCountdown", &PressCountdown::totalTimeCountdown)
        .Field("timer", &PressCountdown::timer)
        .Field("disableCol", &PressCountdown::disableCol);
}

// Without a control nothing is shown or replayed. A level without a falseObject still gets the
// ShowFalseAndReplay call.
void ActionOnLose::TimeUp() {
    BaseLevel* level = control.Get();
    if (!level) return;
    if (level->falseObject) {
        eng::Vec3 p = transform()->position();
        level->falseObject->transform()->SetPosition({p.x, p.y, 0});
    }
    level->ShowFalseAndReplay(2);
}

// --- ActionOnWin ---

void ActionOnWin::OnEnable() {
    // Tested in the order 10, 29, 51, so with both level10 and level29 set the level-10 sequence
    // runs. level15 alone gives no handler, as its win comes from the press through Takes and
    // TimeUp.
    void (ActionOnWin::*handler)() = level10   ? &ActionOnWin::ActionOnWinLevel10
                                     : level29 ? &ActionOnWin::ActionWinLevel29
                                     : level51 ? &ActionOnWin::ActionWinLevel51
                                               : nullptr;
    // The callback captures this, so the id is kept for OnDisable to remove it before the
    // component can go away.
    if (handler) subscription_ = CutToShare::OnWin.Add(this, [this, handler] { (this->*handler)(); });
}

void ActionOnWin::OnDisable() {
    if (subscription_) CutToShare::OnWin.Remove(subscription_);
    // Zero stands for no subscription, so another OnDisable does not remove the same id twice.
    subscription_ = 0;
}

// Hiding comes second, so an object in both lists ends up hidden.
void ActionOnWin::ShowAndHide() {
    for (auto& o : enableObj)
        if (o) o->SetActive(true);
    for (auto& o : disableObj)
        if (o) o->SetActive(false);
}

void ActionOnWin::HidePieces() {
    CarvableController* cutter = CarvableController::instance.Get();
    if (!cutter) return;  // not a cutting level
    for (auto& piece : cutter->currentPieceList)
        if (piece) piece->SetActive(false);
}

void ActionOnWin::PlayParticles() {
    if (particleWinGame) particleWinGame->Play();
}

// The level is finished before onWin runs. A missing control is logged, but the particles, the
// object lists and onWin still go ahead.
void ActionOnWin::TimeUp() {
    PlayParticles();
    ShowAndHide();
    if (BaseLevel* level = control.Get())
        level->FinishLevel();
    else
        eng::LogError("ActionOnWin " + gameObject()->Path() + ": no control to finish the level");
    onWin.Invoke();
}

void ActionOnWin::ActionOnWinLevel10() {
    ShowAndHide();
    HidePieces();
    PlayParticles();
    PlayClip("appear", 1);
}

void ActionOnWin::ActionWinLevel29() {
    // Empty entries are dropped first, so a list of empty, A, B slides A and B. The count is
    // checked before anything is shown, so a bad list leaves the scene untouched.
    std::vector<eng::GameObject*> shown;
    for (auto& o : enableObj)
        if (o) shown.push_back(o.Get());
    if (shown.size() < 2) {
        eng::LogError("ActionOnWin " + gameObject()->Path() + ": the level-29 win needs two objects to show, has " +
                      std::to_string(shown.size()));
        return;
    }
    ShowAndHide();
    HidePieces();
    actionlv29.Invoke();
    // -1 and 1 are local positions to reach, not distances to travel, so the end spots do not
    // depend on where the objects start.
    eng::Tweens::LocalMoveX(shown[0]->transform(), -1, 0.1f);
    eng::Tweens::LocalMoveX(shown[1]->transform(), 1, 0.1f);
    PlayParticles();
}

// Unlike the other two sequences it does not activate the objects; they must be active already for
// their growth to be seen.
void ActionOnWin::ActionWinLevel51() {
    PlayParticles();
    for (auto& o : enableObj)
        if (o) eng::Tweens::Scale(o->transform(), eng::Vec3{1, 1, o->transform()->localScale().z}, 0.2f);
}

void ActionOnWin::Bind(eng::ClassBuilder<ActionOnWin>& b) {
    b.Base<PressCountdown>()
        .Field("level15", &ActionOnWin::level15)
        .Field("level10", &ActionOnWin::level10)
        .Field("level29", &ActionOnWin::level29)
        .Field("level51", &ActionOnWin::level51)
        .Field("enableObj", &ActionOnWin::enableObj)
        .Field("disableObj", &ActionOnWin::disableObj)
        .Field("particleWinGame", &ActionOnWin::particleWinGame)
        .Field("onWin", &ActionOnWin::onWin)
        .Field("actionlv29", &ActionOnWin::actionlv29)
        .Method("ActionOnWinLevel10", &ActionOnWin::ActionOnWinLevel10)
        .Method("ActionWinLevel29", &ActionOnWin::ActionWinLevel29)
        .Method("ActionWinLevel51", &ActionOnWin::ActionWinLevel51);
}

// --- TriggerFinishBox ---

void TriggerFinishBox::Start() {
    BallPool* pool = ballPool ? ballPool.Get() : BallPool::Instance.Get();
    if (!pool) eng::Log("TriggerFinishBox " + gameObject()->Path() + ": no ball pool, nothing to count toward");
    // Integer division: a targetBallWin of 21 gives a target of 10. The value is taken once, so a
    // later change to the pool's number is not followed.
    target = pool ? pool->targetBallWin / 2 : 0;
}

void TriggerFinishBox::OnTriggerEnter2D(eng::Collider2D* other) {
    eng::GameObject* ball = other->gameObject();
    // The tag is tested first, so other objects never enter the set; insert reports false for a
    // ball already in it, which drops repeat entries.
    if (!ball->CompareTag("Ball") || !counted_.insert(ball).second) return;
    ++current;
    if (OnChange) OnChange();
    if (current != target) return;  // past the target the box keeps counting, but fires once
    // Retagged before the action, so whatever the action runs already finds the box as a wall.
    gameObject()->SetTag("Wall");
    action.Invoke();
}

void TriggerFinishBox::Bind(eng::ClassBuilder<TriggerFinishBox>& b) {
    b.Field("ballPool", &TriggerFinishBox::ballPool).Field("action", &TriggerFinishBox::action);
}

}  // namespace game
