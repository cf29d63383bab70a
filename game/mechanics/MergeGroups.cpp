/*
 * Joins pieces into groups by nesting their transforms. A pick is redirected to the outermost
 * piece of the group and marks it with `move`; once nothing is carried, trigger contacts look up
 * the tops of both groups and put one under the other. The joined top glides to its new parent's
 * origin, and the end of that glide starts the win check. That check counts the direct children of
 * the DragLv25 object, which falls as groups become nested.
 */
#include "game/mechanics/MergeGroups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/SelfDrag.h"
#include "game/mechanics/TapToMove.h"

namespace game {

namespace {
DragObjLv25* PieceOf(eng::Transform* t) {
    return t ? t->gameObject()->GetComponent<DragObjLv25>() : nullptr;
}
bool Carrying() {
    TapToMoveLv25* c = TapToMoveLv25::Instance.Get();
    return c && c->isDragging;
}
}  // namespace

void DragObjLv25::Awake() {
    startLayer = SortingOrder(gameObject());
}

void DragObjLv25::OnTriggerStay2D(eng::Collider2D* other) {
    if (isDeactive || Carrying() || !other->gameObject()->CompareTag("Block")) return;
    DragObjLv25* edgeOwner = PieceOf(other->transform()->parent());
    if (!edgeOwner || edgeOwner == this || edgeOwner->id != id) return;
    // Groups join by their tops: a piece that merged earlier brings its whole group along.
    DragObjLv25* mine = PieceOf(TapToMoveLv25::Gett(transform()));
    DragObjLv25* theirs = PieceOf(TapToMoveLv25::Gett(edgeOwner->transform()));
    // `move` outlasts the drop until ResetDrag clears it, which settles who takes whom. If group A
    // is dropped on B, B's callback stops here because A is marked, while A's callback goes on and
    // B glides into A, unless `isReversMove` turns it round.
    if (!mine || !theirs || mine == theirs || theirs->move) return;
    eng::Log("Merge: " + gameObject()->name() + " " + edgeOwner->gameObject()->name());
    // With the edge inactive, this contact cannot start another merge.
    other->gameObject()->SetActive(false);
    DragObjLv25* stays = isReversMove ? theirs : mine;
    DragObjLv25* joins = stays == mine ? theirs : mine;
    joins->isDeactive = true;
    joins->OnSet();
    joins->MoveParen(stays->transform(), joins->speed);
}

void DragObjLv25::OnSet() {
    if (isSetLayer != -1) SetSortingOrder(gameObject(), isSetLayer);
}

void DragObjLv25::MoveParen(eng::Transform* t, float time) {
    // A joined piece rides on its group: the group's top body carries it.
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody2D>()) body->SetBodyType(eng::RigidbodyType2D::Kinematic);
    transform()->SetParent(t);
    // The sound comes 0.1 s before the glide ends: a 0.5 s glide plays it at 0.4 s, and the
    // default 0.05 s glide uses no delay.
    Invoke(
        "CombineSfx",
        [] {
            if (DragLv25* d = DragLv25::Instance.Get()) d->Sfx();
        },
        time > 0.1f ? time - 0.1f : 0);
    StartRoutine(Glide(time));
}

// Moves in a straight line by scaling the starting offset with the share of time left: from x 3,
// with 0.2 s of 0.5 s left, x is 1.2. A time of 0 skips the loop, so nothing is divided by zero.
eng::Routine DragObjLv25::Glide(float time) {
    eng::Vec3 start = transform()->localPosition();
    for (float left = time; left > 0; left -= eng::Time::deltaTime()) {
        float f = left / time;
        transform()->SetLocalPosition({start.x * f, start.y * f, 0});
        co_await eng::NextFrame();
    }
    // The loop ends without drawing the final point, so the exact origin is set here before the
    // win check.
    transform()->SetLocalPosition({0, 0, 0});
    if (DragLv25* d = DragLv25::Instance.Get()) d->CheckWin();
}

void DragObjLv25::Dragging() {
    SetSortingOrder(gameObject(), startLayer + 1);
}

void DragObjLv25::EndDrag() {
    SetSortingOrder(gameObject(), startLayer);
}

void DragObjLv25::Bind(eng::ClassBuilder<DragObjLv25>& b) {
    b.Field("id", &DragObjLv25::id)
        .Field("isSetLayer", &DragObjLv25::isSetLayer)
        .Field("speed", &DragObjLv25::speed, eng::Range(0, 60))
        .Field("isReversMove", &DragObjLv25::isReversMove);
}

void DragLv25::CheckWin() {
    int left = transform()->childCount();
    eng::Log("Check: " + std::to_string(left));
    if (left <= 1) OnFinish();
}

void DragLv25::Sfx() {
    PlaySfx(SFX::trueAnswer, 1);
}

void DragLv25::MoveToLv25() {
    if (m) BringIn(m->transform());
}

void DragLv25::Bind(eng::ClassBuilder<DragLv25>& b) {
    b.Base<ChildDragController>()
        .Field("isTurnOff", &DragLv25::isTurnOff)
        .Method("SetDrag", &DragLv25::SetDrag)
        .Method("ResetDrag", &DragLv25::ResetDrag)
        .Method("CheckWin", &DragLv25::CheckWin)
        .Method("MoveToLv25", &DragLv25::MoveToLv25)
        .Method("Sfx", &DragLv25::Sfx);
}

// Climbs to the root instead of stopping at the first piece: for C inside B inside A it returns A.
// The result is null when neither `t` nor a parent is a piece.
eng::Transform* TapToMoveLv25::Gett(eng::Transform* t) {
    eng::Transform* top = PieceOf(t) ? t : nullptr;
    for (eng::Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        if (PieceOf(p)) top = p;
    return top;
}

// Clears direct children only, which is where unmerged tops sit; the merge test reads `move` on
// tops alone.
void TapToMoveLv25::ResetDrag() {
    if (DragLv25* d = DragLv25::Instance.Get())
        for (int i = 0; i < d->transform()->childCount(); ++i)
            if (DragObjLv25* piece = PieceOf(d->transform()->GetChild(i))) piece->move = false;
}

bool TapToMoveLv25::Pick(eng::GameObject* hit) {
    if (hit->GetComponent<HideObject>()) {
        OnFinish();
        return false;
    }
    // Old marks go first, so the group picked now is the one left marked.
    ResetDrag();
    eng::Transform* top = Gett(hit->transform());
    if (!top) return false;  // not a piece
    PieceOf(top)->move = true;
    // Replaces the hit object, so the carry moves the whole group.
    trans = top;
    startDragAction.Invoke();
    return true;
}

}  // namespace game
