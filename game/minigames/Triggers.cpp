#include "game/minigames/Triggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "game/core/BaseLevel.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/Pointer.h"

namespace game {

void TriggerAction::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag("Player")) action.Invoke();
}

void TriggerAction::Bind(eng::ClassBuilder<TriggerAction>& b) { b.Field("action", &TriggerAction::action); }

void TriggerActionAll::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag(s)) action.Invoke();
    if (isSpecial)
        if (auto* d = other->gameObject()->GetComponent<DragableObj>()) d->OnSet();
}

void TriggerActionAll::Bind(eng::ClassBuilder<TriggerActionAll>& b) {
    b.Field("s", &TriggerActionAll::s).Field("action", &TriggerActionAll::action).Field("isSpecial", &TriggerActionAll::isSpecial);
}

void TriggerActionOnce::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isDeactive || !other->gameObject()->CompareTag(s)) return;
    isDeactive = true;  // before the actions, which may move the object out and in again
    action.Invoke();
}

void TriggerActionOnce::Bind(eng::ClassBuilder<TriggerActionOnce>& b) {
    b.Field("s", &TriggerActionOnce::s).Field("action", &TriggerActionOnce::action).Field("isDeactive", &TriggerActionOnce::isDeactive);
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
    constexpr float DEGREES = 57.29577951308232f;
    other->transform()->SetEulerAngles(targetRotate * DEGREES);
    if (eng::Rigidbody2D* body = other->attachedRigidbody()) body->SetFreezeRotation(true);
}

void TriggerRotate::Bind(eng::ClassBuilder<TriggerRotate>& b) {
    b.Field("tag", &TriggerRotate::tag).Field("targetRotate", &TriggerRotate::targetRotate);
}

void StartActionSp::Bind(eng::ClassBuilder<StartActionSp>& b) { b.Field("action", &StartActionSp::action); }

void CounterAction::Increase() {
    ++counter;
    Show();
    if (counter >= numberOfCount) action.Invoke();
}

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

eng::Routine CountingToAction::Run(bool withImage) {
    timer = timeCount;
    if (withImage && countingImg) imageScale_ = countingImg->localScale();
    while (timer > 0) {
        if (withImage && countingImg) {
            float f = timer / timeCount;
            countingImg->SetLocalScale({imageScale_.x * f, imageScale_.y * f, imageScale_.z});
        }
        co_await eng::NextFrame();
        timer -= eng::Time::deltaTime();
    }
    running_ = 0;
    if (withImage) {
        if (countingImg) countingImg->SetLocalScale({0, 0, imageScale_.z});
        FinishCount();
    } else {
        action.Invoke();
    }
}

void CountingToAction::FinishCount() {
    action.Invoke();
    gameObject()->SetActive(false);
}

void CountingToAction::Stop() {
    if (running_) StopRoutine(running_);
    running_ = 0;
}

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

void ActionOnLose::OnMouseDown() {
    // Nothing once the play is decided or while the level takes no input (a panel over it).
    LevelMap* m = SelectedLevelMap();
    if (started_ || !CanTap() || (m && m->isFinished)) return;
    started_ = true;
    for (auto& c : disableCol)
        if (c) c->SetEnabled(false);
    StartRoutine(Countdown());
}

eng::Routine ActionOnLose::Countdown() {
    currentTimeCoundown = totalTimeCountdown;
    PlayClip("appear", 1);
    co_await eng::Wait(0.2f);
    while (currentTimeCoundown > 0) {
        co_await eng::NextFrame();
        currentTimeCoundown -= eng::Time::deltaTime();
    }
    BaseLevel* level = control.Get();
    if (!level) co_return;
    if (level->falseObject) {
        eng::Vec3 p = transform()->position();
        level->falseObject->transform()->SetPosition({p.x, p.y, 0});
    }
    level->ShowFalseAndReplay(2);
}

void ActionOnLose::Bind(eng::ClassBuilder<ActionOnLose>& b) {
    b.Field("control", &ActionOnLose::control)
        .Field("totalTimeCountdown", &ActionOnLose::totalTimeCountdown)
        .Field("disableCol", &ActionOnLose::disableCol);
}

}  // namespace game
