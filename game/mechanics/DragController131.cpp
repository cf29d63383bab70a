/*
 * Carries balls into slots and judges the row they fill. The controller passes press and release
 * to the ball (Dragging, EndDrag); the release picks a goal and Flight takes the ball there.
 * Landing in a slot calls Check, which waits for a full row, lets Verify judge it and finishes the
 * level if every slot is right. TapToMoveLv31 adds CheckMatch, which judges just the filled slots,
 * and tells each ball its verdict.
 */
#include "game/mechanics/DragController131.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameController.h"
#include "game/mechanics/CheckPoint131.h"
#include "game/mechanics/Pointer.h"

namespace game {

void DragObj131::Awake() {
    startLayer = SortingOrder(gameObject());
    eng::Vec3 p = transform()->position();
    startPoint = {p.x, p.y};
}

// Picking the ball up stops both the routine and the tween of its flight. A stopped Flight never
// reaches its own resets, so flight_ and isAutoMove are cleared here.
void DragObj131::Dragging() {
    onDrag.Invoke();
    isMoving = true;
    isDelayRemove = false;  // a give-back on its way lets go of it
    StopAllRoutines();
    flight_ = 0;
    isAutoMove = false;  // the flight it was on has stopped where it is
    eng::Tweens::Kill(gameObject());
    SetSortingOrder(gameObject(), startLayer + 1);
}

// With isNotMoveStart a ball that no slot holds stays where it was dropped, though `to` already
// points home.
void DragObj131::EndDrag() {
    endDrag.Invoke();
    isMoving = false;
    SetSortingOrder(gameObject(), startLayer);
    if (isSet && cp) {
        eng::Vec3 p = cp->transform()->position();
        to = {p.x, p.y};
        MoveTo();
    } else {
        to = startPoint;
        if (!isNotMoveStart) MoveTo();
    }
}

void DragObj131::MoveTo() {
    if (flight_) StopRoutine(flight_);
    eng::Tweens::Kill(gameObject());
    flight_ = StartRoutine(Flight());
}

eng::Routine DragObj131::Flight() {
    isAutoMove = true;
    eng::Vec3 p = transform()->position();
    // Time grows with distance: from (0, 0) to (3, 4) is 5 units, so 5 × TimeMovePerUnit().
    float duration = (eng::Vec2{p.x, p.y} - to).Length() * TimeMovePerUnit();
    eng::Tweens::Move(transform(), {to.x, to.y, p.z}, duration);
    co_await eng::Wait(duration);
    // Cleared before the callbacks below, so that a MoveTo they cause does not stop this routine
    // while it still runs.
    flight_ = 0;
    isMoving = false;
    if (isSet) {
        OnSetNew();
        PlayClip("appear", 1);
        if (DragController131* c = DragController131::Instance.Get()) c->Check();
    } else {
        onMoveStart.Invoke();
    }
    eng::Log("FinishMove" + gameObject()->name());
    isAutoMove = false;
}

// Runs on landing, before the row is judged, so onSet fires for a wrong ball too.
void DragObj131::OnSetNew() {
    onSet.Invoke();
    if (isDelayActionOnSet)
        Invoke(
            "DelaySet", [this] { onDelaySet.Invoke(); }, timeDelayActionOnSet);
}

void DragObj131::Bind(eng::ClassBuilder<DragObj131>& b) {
    b.Field("id", &DragObj131::id)
        .Field("isDelayActionOnSet", &DragObj131::isDelayActionOnSet)
        .Field("timeDelayActionOnSet", &DragObj131::timeDelayActionOnSet)
        .Field("onSet", &DragObj131::onSet)
        .Field("onDelaySet", &DragObj131::onDelaySet)
        .Field("onDrag", &DragObj131::onDrag)
        .Field("endDrag", &DragObj131::endDrag)
        .Field("onMoveStart", &DragObj131::onMoveStart)
        .Field("isNotMoveStart", &DragObj131::isNotMoveStart);
}

void DragController131::End(DragObj131* ball) {
    endDragAction.Invoke();
    ball->EndDrag();
}

void DragController131::Release() {
    PickDragOf::Release();
    if (isHotFix) CheckHotFix();
}

// A missing slot counts as unfilled and holds the check back. An empty list passes both tests (0 <
// 0 is false) and finishes.
void DragController131::Check() {
    if (finishing()) return;
    for (auto& slot : listChecks)
        if (!slot || !slot->isFilled) return;
    if (Verify(false) < static_cast<int>(listChecks.size())) {
        eng::Log("Fasllerlfqewelwqewq");
        return;
    }
    OnFinish();  // the contract's finish, then onWin: once
}

int DragController131::Verify(bool filledOnly) {
    int right = 0;
    for (auto& slot : listChecks) {
        if (!slot || (filledOnly && !slot->isFilled)) continue;
        // Read before the slot is judged, so the verdict goes to the ball that was in it, whatever
        // the slot does next.
        DragObj131* ball = slot->dObj.Get();
        bool ok = slot->Check();
        if (ok)
            ++right;
        else
            slot->DelayRemoveDragObj(0.4f);
        if (ball) Verdict(ball, ok);
    }
    return right;
}

void DragController131::CheckHotFix() {
    // Nudging z makes the physics report again the contacts of balls that did not move.
    for (size_t i = 0; i < listChecks.size() && i < listDrags.size(); ++i)
        if (DragObj131* d = listDrags[i].Get()) {
            eng::Vec3 p = d->transform()->position();
            d->transform()->SetPosition({p.x, p.y, p.z + 0.00001f});
        }
}

void DragController131::Bind(eng::ClassBuilder<DragController131>& b) {
    b.Base<PickDragController>()
        .Field("isHotFix", &DragController131::isHotFix)
        .Field("listChecks", &DragController131::listChecks)
        .Field("listDrags", &DragController131::listDrags)
        .Method("Check", &DragController131::Check);
}

// --- TapToMoveLv31 ---

void DragableObjLv31::OnTrue() {
    isTrue = true;
    onTrueAction.Invoke();
}

void DragableObjLv31::Bind(eng::ClassBuilder<DragableObjLv31>& b) {
    b.Base<DragObj131>()
        .Field("onTrueAction", &DragableObjLv31::onTrueAction)
        .Field("onFalseAction", &DragableObjLv31::onFalseAction);
}

void TapToMoveLv31::Awake() {
    // Sets DragController131::Instance, through which Flight finds the controller; the Instance
    // set below is a separate one.
    DragController131::Awake();
    Instance = this;
}

void TapToMoveLv31::Verdict(DragObj131* ball, bool right) {
    if (right)
        ball->OnTrue();
    else
        ball->OnFalse();
}

void TapToMoveLv31::CheckMatch() {
    if (finishing()) return;
    bool any = false;
    for (auto& slot : listChecks)
        if (slot && slot->isFilled) any = true;
    if (!any) return;
    // With 4 slots, numberCheckDrag 0 needs 4 right and 2 needs 2. Each call judges every filled
    // slot afresh, so a right ball still in place hears its verdict again.
    int goal = numberCheckDrag > 0 ? numberCheckDrag : static_cast<int>(listChecks.size());
    if (Verify(true) >= goal) OnFinish();
}

void TapToMoveLv31::Bind(eng::ClassBuilder<TapToMoveLv31>& b) {
    b.Base<DragController131>()
        .Field("numberCheckDrag", &TapToMoveLv31::numberCheckDrag)
        .Method("CheckMatch", &TapToMoveLv31::CheckMatch);
}

}  // namespace game
