/*
 * Sends items to a target and back and fires animator triggers along the way. Starting a trip
 * stops the item's running routines, so a new trip replaces the old one, and Deliver hands over to
 * Return. `isDeactive` marks a delivered item, which Lv11Controller then refuses and OnEndDrag
 * leaves alone. GroundObj and OverlapSun start deliveries through Action.
 */
#include "game/minigames/ItemAction.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace game {

void ItemActionObj::Start() {
    // Home is wherever the item stands at Start; only x and y are kept, and Return uses the
    // current z.
    startPoint = transform()->position().xy();
    if (!anim) anim = gameObject()->GetComponent<eng::Animator>();
}

void ItemActionObj::Action() {
    // Set before the trip, so a player letting go afterwards does not cancel the delivery through
    // OnEndDrag.
    isDeactive = true;
    MoveTo();
}

void ItemActionObj::MoveTo() {
    StopAllRoutines();
    StartRoutine(Deliver());
}

eng::Routine ItemActionObj::Deliver() {
    // A Return stopped halfway never reaches its last line and would leave this flag true.
    isAutoMoving = false;
    if (targetTrans) eng::Tweens::Move(transform(), targetTrans->position(), timeMove);
    co_await eng::Wait(timeMove);
    if (anim) anim->SetTrigger("Action");
    co_await eng::Wait(timeAnim);
    // Started as its own routine and not awaited, so the target reacts as the item sets off for
    // home. With the default times that is 1.4 s after the start, and the item is home at 1.8 s.
    // An `id` of 2 fires "Action2".
    StartRoutine(Return());
    if (targetAnim) targetAnim->SetTrigger("Action" + std::to_string(id));
}

void ItemActionObj::MoveToStart() {
    StopAllRoutines();
    StartRoutine(Return());
}

eng::Routine ItemActionObj::Return() {
    isAutoMoving = true;
    eng::Vec3 p = transform()->position();
    eng::Tweens::Move(transform(), {startPoint.x, startPoint.y, p.z}, timeMove);
    co_await eng::Wait(timeMove);
    isAutoMoving = false;
}

void ItemActionObj::OnEndDrag() {
    if (!isDeactive) MoveToStart();
}

void ItemActionObj::Bind(eng::ClassBuilder<ItemActionObj>& b) {
    b.Field("id", &ItemActionObj::id)
        .Field("targetTrans", &ItemActionObj::targetTrans)
        .Field("timeMove", &ItemActionObj::timeMove, eng::Range(0, 60))
        .Field("anim", &ItemActionObj::anim)
        .Field("targetAnim", &ItemActionObj::targetAnim)
        .Field("timeAnim", &ItemActionObj::timeAnim, eng::Range(0, 60))
        .Method("Action", &ItemActionObj::Action)
        .Method("MoveTo", &ItemActionObj::MoveTo)
        .Method("MoveToStart", &ItemActionObj::MoveToStart);
}

void Lv11Controller::Begin(ItemActionObj* item) {
    item->StopAllRoutines();  // a trip home on its way lets go of it
    // The tween was started apart from the routine, so stopping the routine alone would leave it
    // pulling the item away from the pointer.
    eng::Tweens::Kill(item->gameObject());
    item->OnDrag();
    startDragAction.Invoke();
}

void Lv11Controller::End(ItemActionObj* item) {
    endDragAction.Invoke();
    item->OnEndDrag();
}

void GroundObj::OnTriggerEnter2D(eng::Collider2D* other) {
    auto* item = other->gameObject()->GetComponent<ItemActionObj>();
    // With `counter` at 0 only id 0 is taken, then id 1. An item that came too early is ignored
    // and has to enter again when its turn comes.
    if (!item || item->isDeactive || item->id != counter) return;
    ++counter;
    item->Action();
}

void OverlapSun::Update() {
    if (done_ || !other) return;
    auto* own = gameObject()->GetComponent<eng::Collider2D>();
    if (!own || own->IsTouching(other.Get())) return;
    // Latches the first separation, so touching and parting again does not deliver twice.
    done_ = true;
    if (item) item->Action();
    StartRoutine(Show());
}

eng::Routine OverlapSun::Show() {
    if (anim) anim->SetTrigger("Action");
    co_await eng::Wait(timeAnim);
    if (targetAnim) targetAnim->SetTrigger("Action" + std::to_string(id));
}

void OverlapSun::Bind(eng::ClassBuilder<OverlapSun>& b) {
    b.Field("id", &OverlapSun::id)
        .Field("other", &OverlapSun::other)
        .Field("item", &OverlapSun::item)
        .Field("anim", &OverlapSun::anim)
        .Field("targetAnim", &OverlapSun::targetAnim)
        .Field("timeAnim", &OverlapSun::timeAnim, eng::Range(0, 60));
}

}  // namespace game
