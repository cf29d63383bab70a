/*
 * Carries the picked piece and decides the level by pairs, by merging or by filled slots. Begin
 * and Release pass the drag on to the piece; a Dragable107 then looks for a touching partner,
 * while a DragableLv216 answers trigger contacts instead. Both leave play through Remove, which
 * keeps listDrags as the tally of remaining pieces that their win tests read. Check stands apart
 * and reads only listChecks. Pieces find the controller through its static Instance.
 */
#include "game/mechanics/TapToMoveAll.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/mechanics/CheckPointInf.h"
#include "game/mechanics/Pointer.h"

namespace game {

// --- DragableInf ---

void DragableInf::Awake() {
    startLayer = SortingOrder(gameObject());
    eng::Vec3 p = transform()->position();
    // toPoint begins at the start too, so MoveToPoint without an earlier SetToPoint flies there.
    startPoint = toPoint = {p.x, p.y};
}

// Taking hold cancels a flight in two parts: stopping the routine keeps OnSet from firing during
// the drag, and killing the tweens ends the motion itself. The order is raised from startLayer,
// not from the current value, so repeated drags do not climb: 3 becomes 4, then 3 again.
void DragableInf::Dragging() {
    onDrag.Invoke();
    isMoving = false;
    if (flight_) StopRoutine(flight_);  // a flight home lets go of it
    flight_ = 0;
    eng::Tweens::Kill(gameObject());
    isDraging = true;
    SetSortingOrder(gameObject(), startLayer + 1);
}

void DragableInf::EndDrag() {
    endDrag.Invoke();
    isDraging = false;
    SetSortingOrder(gameObject(), startLayer);
}

void DragableInf::OnSet() {
    isMoving = false;
    onSet.Invoke();
}

void DragableInf::Fly(eng::Vec2 to, float time) {
    // A new flight replaces the one under way, so OnSet runs only for the last.
    if (flight_) StopRoutine(flight_);
    flight_ = StartRoutine(Flight(to, time));
}

eng::Routine DragableInf::Flight(eng::Vec2 to, float time) {
    isMoving = true;
    eng::Tweens::Move(transform(), {to.x, to.y, transform()->position().z}, time);
    co_await eng::Wait(time);
    // Cleared before OnSet, so a handler that starts another flight does not stop the routine it
    // is running in.
    flight_ = 0;
    OnSet();
}

void DragableInf::Bind(eng::ClassBuilder<DragableInf>& b) {
    b.Field("id", &DragableInf::id)
        .Field("timeMove", &DragableInf::timeMove)
        .Field("onSet", &DragableInf::onSet)
        .Field("onDrag", &DragableInf::onDrag)
        .Field("endDrag", &DragableInf::endDrag)
        .Method("MoveToPoint", &DragableInf::MoveToPoint)
        .Method("MoveToStart", &DragableInf::MoveToStart);
}

// --- Dragable107 ---

void Dragable107::EndDrag() {
    // The base goes first, so the endDrag actions and the order reset come before any pairing.
    DragableInf::EndDrag();
    CheckTouch();
}

void Dragable107::CheckTouch() {
    TapToMoveAll* controller = TapToMoveAll::Instance.Get();
    if (!controller) return;
    auto* own = gameObject()->GetComponent<eng::Collider2D>();
    if (!own) return;
    for (auto& entry : controller->listDrags) {
        // The cast gives null for an empty entry and for pieces of another kind, so the list may
        // be mixed.
        auto* other = dynamic_cast<Dragable107*>(entry.Get());
        if (!other || other == this || other->id != id) continue;
        auto* theirs = other->gameObject()->GetComponent<eng::Collider2D>();
        if (!theirs || !own->IsTouching(theirs)) continue;
        otherD = other;
        ActionOnTrue(timerAction);
        other->otherD = this;
        other->ActionOnTrue(other->timerAction);
        // Tested after both partners are removed: of four pieces the first pair leaves two, the
        // second leaves none and wins.
        if (controller->CheckListDragsEmpty()) controller->OnFinish();
        // Has to leave the loop here, because the removals changed the list it was walking.
        return;
    }
}

void Dragable107::ActionOnTrue(float time) {
    isActive = false;  // out of play from now on; it fades and then leaves
    if (!c.empty()) PlayClip(c, 0.8f);
    action.Invoke();
    // Leaves the tally at once, although the object stays visible for `time` seconds more. Remove
    // also clears the controller's `d`, so the next pick does not send a fading piece home.
    if (TapToMoveAll* controller = TapToMoveAll::Instance.Get()) controller->Remove(this);
    if (eng::Renderer* r = RendererOf(gameObject())) eng::Tweens::Color(r, eng::Color{1, 1, 1, 0}, time);
    Invoke(
        "Leave", [this] { gameObject()->SetActive(false); }, time);
}

void Dragable107::Bind(eng::ClassBuilder<Dragable107>& b) {
    b.Base<DragableInf>()
        .Field("action", &Dragable107::action)
        .Field("c", &Dragable107::c)
        .Field("timerAction", &Dragable107::timerAction);
}

// --- DragableLv216 ---

void DragableLv216::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isMoving || isEaten || !other->gameObject()->CompareTag("Ball")) return;
    auto* them = other->gameObject()->GetComponent<DragableLv216>();
    if (!them || them->isEaten || them == this) return;
    // Both sides hear of the same contact; the one with the lower instance settles it, once.
    if (them->otherD.Get() == this) return;
    otherD = them;
    them->otherD = this;
    // On equal counts the other piece grows and this one is eaten: 3 against 2 makes this one big,
    // 3 against 3 does not.
    DragableLv216* big = them->count < count ? this : them;
    DragableLv216* eaten = big == this ? them : this;
    // Must come before ToBig, whose win test reads the list size. With two pieces left, the
    // removal makes it 1 and the level is won; in the reverse order ToBig would still see 2.
    eaten->BeEaten();
    big->ToBig();
}

void DragableLv216::ToBig() {
    otherD = nullptr;
    // Grows from the scale of the moment: 1 becomes 1.05, and a later meal makes that about 1.10.
    eng::Vec3 s = transform()->localScale() * 1.05f;
    eng::Tweens::Scale(transform(), s, 0.5f);
    action.Invoke();
    TapToMoveAll* controller = TapToMoveAll::Instance.Get();
    if (controller && controller->listDrags.size() <= 1) controller->OnFinish();
}

void DragableLv216::BeEaten() {
    isEaten = true;
    if (TapToMoveAll* controller = TapToMoveAll::Instance.Get()) controller->Remove(this);
    eng::Tweens::Scale(transform(), eng::Vec3{0, 0, 0}, 0.25f);
    // Hidden only after 0.5 s, when the shrink of 0.25 s is over.
    Invoke(
        "Hide", [this] { Hide(); }, 0.5f);
}

void DragableLv216::Bind(eng::ClassBuilder<DragableLv216>& b) {
    b.Base<DragableInf>()
        .Field("action", &DragableLv216::action)
        .Field("count", &DragableLv216::count)
        .Field("timerAction", &DragableLv216::timerAction)
        .Method("Hide", &DragableLv216::Hide);
}

// --- TapToMoveAll ---

bool TapToMoveAll::Refuses(DragableInf* draggable) const {
    if (auto* pair = dynamic_cast<Dragable107*>(draggable)) return !pair->isActive;
    if (auto* eater = dynamic_cast<DragableLv216*>(draggable)) return eater->isEaten;
    return false;
}

void TapToMoveAll::Begin(DragableInf* picked) {
    // Relies on `d` still holding the previous piece at this point; picking the same piece again
    // does not send it home.
    if (is107 && d && d.Get() != picked) d->MoveToStart(d->timeMove);
    picked->Dragging();
}

void TapToMoveAll::Release() {
    endDragAction.Invoke();
    // Tested after the actions have run. EndDrag may itself clear `d`, when the drop makes a pair.
    if (d) d->EndDrag();
}

void TapToMoveAll::Remove(DragableInf* object) {
    // Also sweeps out references that have gone empty, which would otherwise count as pieces in
    // play and hold back the win.
    std::erase_if(listDrags, [object](const eng::Ref<DragableInf>& r) { return r.Get() == object || !r; });
    if (d.Get() == object) d = nullptr;
}

bool TapToMoveAll::CheckListDragsEmpty() const {
    return listDrags.empty();
}

void TapToMoveAll::Check() {
    // The first pass only looks, so no slot is checked until all are filled. It also rules out
    // null slots for the second pass. With no slots at all, OnFinish is called at once.
    for (auto& slot : listChecks)
        if (!slot || !slot->isFilled) return;
    bool allRight = true;
    for (auto& slot : listChecks)
        if (!slot->Check()) allRight = false;  // every slot hears its verdict
    if (allRight) OnFinish();                  // the contract's finish and onWin, once
}

void TapToMoveAll::Bind(eng::ClassBuilder<TapToMoveAll>& b) {
    b.Base<PickDragController>()
        .Field("is107", &TapToMoveAll::is107)
        .Field("listDrags", &TapToMoveAll::listDrags)
        .Field("listChecks", &TapToMoveAll::listChecks)
        .Method("Check", &TapToMoveAll::Check);
}

}  // namespace game
