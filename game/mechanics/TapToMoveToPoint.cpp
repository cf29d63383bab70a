/*
 * Counts placed items down to the win and keeps the drawing order in step with each item's state.
 * Begin and End wrap the drag, while OnSet settles an item and then reports to the controller
 * through its static Instance, where UpdateState does the counting.
 */
#include "game/mechanics/TapToMoveToPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/Pointer.h"

namespace game {

void TapObject::Awake() {
    startLayer = SortingOrder(gameObject());
}

void TapObject::OnDrag() {
    SetSortingOrder(gameObject(), startLayer + 1);
}

void TapObject::OnEndDrag() {
    SetSortingOrder(gameObject(), startLayer);
}

void TapObject::OnSet() {
    // With a startLayer of 5 an item is drawn at 6 while carried, 5 while loose and 4 once placed.
    SetSortingOrder(gameObject(), startLayer - 1);
    eng::Vec3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, 10});
    // Runs before the count, so the item's own actions precede a possible finish.
    actionOnSet.Invoke();
    if (TapToMoveToPoint* controller = TapToMoveToPoint::Instance.Get()) controller->UpdateState();
}

void TapObject::Bind(eng::ClassBuilder<TapObject>& b) {
    b.Field("id", &TapObject::id).Field("actionOnSet", &TapObject::actionOnSet).Method("OnSet", &TapObject::OnSet);
}

void TapToMoveToPoint::Begin(TapObject* item) {
    item->OnDrag();
    startDragAction.Invoke();
}

void TapToMoveToPoint::End(TapObject* item) {
    item->OnEndDrag();
    endDragAction.Invoke();
}

void TapToMoveToPoint::UpdateState() {
    // From 2, the first call leaves 1 and the second reaches 0 and finishes. Later calls go below
    // zero and call OnFinish again, which has to ignore repeats.
    if (--tapObjectCount <= 0) OnFinish();  // placements past the goal do not win again
}

void TapToMoveToPoint::HideChild() {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void TapToMoveToPoint::Bind(eng::ClassBuilder<TapToMoveToPoint>& b) {
    b.Base<PickDragController>()
        .Field("tapObjectCount", &TapToMoveToPoint::tapObjectCount)
        .Method("UpdateState", &TapToMoveToPoint::UpdateState)
        .Method("HideChild", &TapToMoveToPoint::HideChild);
}

void FinishLineObj::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other->gameObject()->CompareTag("Ball")) return;
    // Invokes the actions directly instead of OnSet, so the item's sorting order and depth stay as
    // they are.
    if (auto* item = other->gameObject()->GetComponent<TapObject>()) item->actionOnSet.Invoke();
}

}  // namespace game
