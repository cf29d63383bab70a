/*
 * Carries an object from release to verdict. Letting go starts a Flight to the slot in contact or
 * back to the start point, and landing on a slot calls that slot's Check. A wrong object is sent
 * home by a delayed RemoveDragObj, which Dragging cancels if the player picks the object up first.
 * Contact is stored on both sides, as dObj in the slot and cp with isSet in the object.
 */
#include "game/mechanics/ContactSlots.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/Pointer.h"

namespace game {

void DragableObject::Bind(eng::ClassBuilder<DragableObject>& b) {
    b.Field("id", &DragableObject::id).Field("isDeactive", &DragableObject::isDeactive);
}

// --- DragableObjectLv192 ---

void DragableObjectLv192::Awake() {
    startPoint = to = transform()->position();
}

void DragableObjectLv192::Dragging() {
    // The routine and the tween are ended separately: a routine left running would still have the
    // slot judge an object that is back in the player's hand, and a tween left running would pull
    // against the pointer.
    if (flight_) StopRoutine(flight_);
    flight_ = 0;
    eng::Tweens::Kill(gameObject());
    isAutoMoving = false;
    if (CheckObjectLv192* slot = cp.Get()) slot->CancelRemove();
}

void DragableObjectLv192::EndDrag() {
    // The slot's position is read at release, so a slot that has moved since contact is still hit.
    to = isSet && cp ? cp->transform()->position() : startPoint;
    MoveTo();
}

void DragableObjectLv192::MoveTo() {
    if (flight_) StopRoutine(flight_);
    eng::Tweens::Kill(gameObject());
    flight_ = StartRoutine(Flight());
}

eng::Routine DragableObjectLv192::Flight() {
    isAutoMoving = true;
    eng::Tweens::Move(transform(), to, timeToMove);
    co_await eng::Wait(timeToMove);
    // Cleared before the verdict, because an action run by Check may call MoveTo, which would
    // otherwise stop the very routine it is called from.
    flight_ = 0;
    isAutoMoving = false;
    if (isSet)
        if (CheckObjectLv192* slot = cp.Get()) slot->Check();
}

void DragableObjectLv192::OnTrueAction(eng::Vec3 point) {
    // From here on TapToMove refuses to pick the object and slots ignore its contacts.
    isDeactive = true;
    to = point;
    onTrueAction.Invoke();
}

void DragableObjectLv192::Bind(eng::ClassBuilder<DragableObjectLv192>& b) {
    b.Base<DragableObject>()
        .Field("timeToMove", &DragableObjectLv192::timeToMove, eng::Range(0, 60))
        .Field("onTrueAction", &DragableObjectLv192::onTrueAction)
        .Method("MoveTo", &DragableObjectLv192::MoveTo)
        .Method("OnExitPoint", &DragableObjectLv192::OnExitPoint)
        // From a slot's onTrue: rests at the slot's object.
        .Method("OnTrueAction", [](DragableObjectLv192& self, eng::GameObject* point) {
            // Without a point the object's present position serves as the target.
            self.OnTrueAction(point ? point->transform()->position() : self.transform()->position());
        });
}

// --- CheckObjectLv192 ---

DragableObjectLv192* CheckObjectLv192::ObjectOf(eng::Collider2D* other) const {
    if (!other->gameObject()->CompareTag(contactTag)) return nullptr;
    return other->gameObject()->GetComponent<DragableObjectLv192>();
}

void CheckObjectLv192::OnTriggerEnter2D(eng::Collider2D* other) {
    DragableObjectLv192* o = ObjectOf(other);
    // An object flying on its own (home, onto another slot) passes over slots without contact.
    if (!o || o->isDeactive || o->isAutoMoving) return;
    dObj = o;
    o->isSet = true;
    o->cp = this;
    isContact = true;
    o->ActionOnContact();
}

void CheckObjectLv192::OnTriggerExit2D(eng::Collider2D* other) {
    DragableObjectLv192* o = ObjectOf(other);
    if (!o || dObj.Get() != o) return;
    if (o->cp.Get() == this) {  // not in contact with a slot it reached meanwhile
        o->isSet = false;
        o->cp = nullptr;
    }
    isContact = false;
    dObj = nullptr;
}

void CheckObjectLv192::Check() {
    DragableObjectLv192* o = dObj.Get();
    if (!o) return;
    // An object with id 2 is right only in a slot with id 2; the right one stays linked to the
    // slot.
    if (o->id == id) {
        onTrue.Invoke();
        PlaySfx(SFX::trueAnswer, 0.65f);
        return;
    }
    DelayRemoveDragObj(0.4f);
    onFalse.Invoke();
    AnswerWrongMove(0.65f);
}

void CheckObjectLv192::DelayRemoveDragObj(float time) {
    isContact = false;
    // Leaves at most one give-back pending, timed from the latest call.
    CancelRemove();
    Invoke(
        "RemoveDragObj", [this] { RemoveDragObj(); }, time);
}

void CheckObjectLv192::RemoveDragObj() {
    DragableObjectLv192* o = dObj.Get();
    // Forgotten before the flight home, so the exit contact that follows finds no match and does
    // nothing; the object's own side must therefore be cleared here.
    dObj = nullptr;
    if (!o) return;
    o->to = o->startPoint;
    // Also keeps Flight from asking a slot for a verdict when the object lands at home.
    o->isSet = false;
    if (o->cp.Get() == this) o->cp = nullptr;
    o->MoveTo();
}

void CheckObjectLv192::Bind(eng::ClassBuilder<CheckObjectLv192>& b) {
    b.Field("id", &CheckObjectLv192::id)
        .Field("contactTag", &CheckObjectLv192::contactTag)
        .Field("onTrue", &CheckObjectLv192::onTrue)
        .Field("onFalse", &CheckObjectLv192::onFalse)
        .Method("Check", &CheckObjectLv192::Check)
        .Method("DelayRemoveDragObj", &CheckObjectLv192::DelayRemoveDragObj)
        .Method("RemoveDragObj", &CheckObjectLv192::RemoveDragObj);
}

void TapToMove::Bind(eng::ClassBuilder<TapToMove>& b) {
    b.Base<PickDragController>().Method("ResetState", &TapToMove::ResetState);
}

}  // namespace game
