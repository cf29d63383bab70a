#pragma once
// Contact slots: TapToMove carries the DragableObject under the pointer. A DragableObjectLv192
// carried into a CheckObjectLv192 (a trigger area that notices colliders tagged `contactTag`)
// is in contact with it; released there it flies onto the slot in `timeToMove`, anywhere else it
// flies home. Landed, the slot judges it by id: a right one plays its slot's onTrue, a wrong one
// its onFalse and is given back (home) 0.4 s later, unless the player has picked it up again.
// The level is won through the slots' action lists.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class CheckObjectLv192;

/// What TapToMove carries: a base whose steps are empty.
class DragableObject : public eng::Component {
    ENG_CLASS(DragableObject)
public:
    int id = 0;
    bool isDeactive = false;    ///< out of play: not picked any more
    bool isSet = false;         ///< in contact with a slot
    bool isAutoMoving = false;  ///< flying on its own (onto a slot, home)

    virtual void Dragging() {}
    virtual void EndDrag() {}
    virtual void ActionOnContact() {}
    static void Bind(eng::ClassBuilder<DragableObject>& b);
};

class DragableObjectLv192 : public DragableObject {
    ENG_CLASS(DragableObjectLv192)
public:
    float timeToMove = 0.4f;
    eng::Vec3 startPoint, to;
    eng::ActionList onTrueAction;
    eng::Ref<CheckObjectLv192> cp;  ///< the slot it is in contact with

    void Awake() override;
    /// Picked: a flight on its way, and a give-back its slot has planned, let go of it.
    void Dragging() override;
    /// Released: onto the slot in contact, else home.
    void EndDrag() override;
    /// Flies to `to` in timeToMove; landed on a slot, the slot judges it.
    void MoveTo();
    /// Right on its slot: out of play, resting at `point`; onTrueAction runs.
    void OnTrueAction(eng::Vec3 point);
    void OnExitPoint() {}
    static void Bind(eng::ClassBuilder<DragableObjectLv192>& b);

private:
    eng::Routine Flight();
    eng::RoutineId flight_ = 0;
};

class CheckObjectLv192 : public eng::Component {
    ENG_CLASS(CheckObjectLv192)
public:
    eng::Ref<DragableObjectLv192> dObj;  ///< the object in contact
    int id = 0;
    std::string contactTag;
    bool isContact = false;
    eng::ActionList onTrue, onFalse;

    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    /// Judges the object landed here: onTrue, or onFalse and a give-back after 0.4 s.
    void Check();
    void DelayRemoveDragObj(float time);
    /// Sends the object home and forgets it.
    void RemoveDragObj();
    /// The player took the object back: the planned give-back is dropped.
    void CancelRemove() { CancelInvoke("RemoveDragObj"); }
    static void Bind(eng::ClassBuilder<CheckObjectLv192>& b);

private:
    DragableObjectLv192* ObjectOf(eng::Collider2D* other) const;
};

class TapToMove : public PickDragOf<DragableObject> {
    ENG_CLASS(TapToMove)
public:
    /// The release steps (bound from templates).
    void ResetState() { Release(); }
    static void Bind(eng::ClassBuilder<TapToMove>& b);

protected:
    WinOrder winOrder() const override { return WinOrder::FinishOnly; }
    bool Refuses(DragableObject* o) const override { return o->isDeactive; }
    void Begin(DragableObject* o) override { o->Dragging(); }
    void End(DragableObject* o) override { o->EndDrag(); }
    bool AddsOffsetY() const override { return true; }
};

}  // namespace game
