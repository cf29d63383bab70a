/*
 * Lets the player drag the object nearest to the pointer and ends the play once enough is in
 * place. Update picks, carries and releases; after a release the DragableObj waits briefly for a
 * call to OnSet and otherwise flies back to its start point. OnSet hands the object back through
 * ResetDrag, which takes it off the list of things to pick. Both ways of winning, the countdown in
 * UpdateState and the test in CheckMultiPoints, meet in OnFinish.
 */
#include "game/mechanics/DragController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/render/Renderer.h"
#include "game/mechanics/DropSpots.h"
#include "game/mechanics/Pointer.h"

namespace game {

void DragController::Update() {
    if (!isActive || !LevelLive(map.Get()) || dragObjs.empty()) return;
    if (eng::Input::GetMouseButtonDown()) {
        if (HitUnderPointer(lay) || PointerOverUI()) return;  // settled objects block presses on themselves
        eng::Vec2 pointer = PointerWorldPoint();
        eng::Transform* pick = Nearest(pointer);
        if (!pick) return;
        isDragging = true;
        if (!isLevelLayerMask)
            if (auto* d = pick->gameObject()->GetComponent<DragableObj>()) d->Dragging();
        dragTrans = pick;
        eng::Vec3 p = pick->position();
        // Keeps the grip where the object was touched: an object at (3, 2) pressed at (2.5, 2)
        // gives (0.5, 0), which Carry adds back so that it does not jump to the pointer.
        offSet = eng::Vec2{p.x, p.y} - pointer;
    } else if (eng::Input::GetMouseButtonUp()) {
        eng::Transform* released = isDragging ? dragTrans.Get() : nullptr;
        if (released) Carry(released);  // it lands where the finger was lifted
        isDragging = false;
        dragTrans = nullptr;  // a later ignored press must not settle this object again
        if (released) {
            StartRoutine(NudgeAfterDrop(eng::Ref<eng::Transform>(released)));
            if (auto* d = released->gameObject()->GetComponent<DragableObj>()) d->EndDrag2();
        }
        if (!listCheckCorrectPoints.empty()) CheckMultiPoints();
        return;
    }
    if (isDragging && dragTrans) Carry(dragTrans.Get());
}

void DragController::Carry(eng::Transform* t) const {
    eng::Vec2 pointer = PointerWorldPoint();
    eng::Vec3 now = t->position();
    // dir 1 lets an axis follow the pointer, 0 holds it where it is.
    float x = (pointer.x + offSet.x) * dir.x + (dir.x == 1 ? 0 : now.x);
    // With dir (1, 0), no offset, the pointer at (4, 7) and the object at (1, 2), the result is
    // (4, 2). Each part of dir has to be exactly 0 or 1: any other value would add a share of the
    // pointer to the current position again every frame.
    float y = (pointer.y + offSet.y) * dir.y + (dir.y == 1 ? 0 : now.y);
    t->SetPosition({x, y, 0});
}

eng::Routine DragController::NudgeAfterDrop(eng::Ref<eng::Transform> dropped) {
    co_await eng::EndOfFrame();
    // The object may be gone by the end of the frame, so it is fetched again through the
    // reference.
    if (eng::Transform* t = dropped.Get()) {
        eng::Vec3 p = t->position();
        // Carry has just set z to 0 at the release, so repeated drops do not add up.
        t->SetPosition({p.x, p.y, p.z + 0.001f});
    }
}

eng::Transform* DragController::Nearest(eng::Vec2 point) const {
    std::vector<eng::Transform*> candidates;
    for (const auto& ref : dragObjs) candidates.push_back(ref.Get());
    return NearestActive(candidates, point);
}

void DragController::UpdateState() {
    // Starting from 3, the third call finishes the play; further calls go below zero and are
    // stopped in OnFinish.
    --numberObjDrags;
    if (numberObjDrags <= 0) OnFinish();
}

void DragController::ResetDrag(eng::Transform* t) {
    dragTrans = nullptr;
    isDragging = false;
    // Once off the list the object can no longer be picked, and when the list runs empty Update
    // stops reacting to the pointer.
    std::erase_if(dragObjs, [t](const eng::Ref<eng::Transform>& r) { return r.Get() == t; });
}

void DragController::EndDrag() {
    dragTrans = nullptr;
    isDragging = false;
}

void DragController::CheckMultiPoints() {
    // Tested first so that releases during the finish delay do not move the children a second
    // time.
    if (finishing() || (map && map->isFinished) || !PointCheckCorrect::AllCorrect(listCheckCorrectPoints)) return;
    PointCheckCorrect::MoveChildren(listCheckCorrectPoints);
    OnFinish();
}

void DragController::OnFinish() {
    if (!BeginFinish()) return;  // a second report of the same play (spots settling late) changes nothing
    actionPreFinish.Invoke();
    // Stops dragging during the delay before Finish.
    isActive = false;
    Invoke(
        "Finish", [this] { Finish(); }, timeDelayFinish);
}

void DragController::Finish() {
    // The base version is named explicitly, since a plain call would come back to this class's
    // OnFinish and end at its BeginFinish test.
    IGame::OnFinish();
    onWin.Invoke();
}

void DragController::Bind(eng::ClassBuilder<DragController>& b) {
    b.Base<IGame>()
        .Field("dragObjs", &DragController::dragObjs)
        .Field("numberObjDrags", &DragController::numberObjDrags, eng::Range(0, 10000))
        .Field("isLevelLayerMask", &DragController::isLevelLayerMask)
        .Field("dir", &DragController::dir)
        .Field("onWin", &DragController::onWin)
        .Field("isActive", &DragController::isActive)
        .Field("lay", &DragController::lay)
        .Field("listCheckCorrectPoints", &DragController::listCheckCorrectPoints)
        .Method("UpdateState", &DragController::UpdateState)
        .Method("EndDrag", &DragController::EndDrag)
        .Method("SetActive", &DragController::SetActive)
        .Method("CheckMultiPoints", &DragController::CheckMultiPoints);
}

// --- DragableObj ---

void DragableObj::Awake() {
    startLayer = SortingOrder(gameObject());
    // Taken once at wake-up; this is the home that every wrong drop returns to.
    startPoint = transform()->position();
}

void DragableObj::Dragging() {
    // Picked up: whatever was bringing it home lets go of it.
    if (settle_) StopRoutine(settle_);
    settle_ = 0;
    // Stopping the routine does not stop the tween it started, so the tween is ended through its
    // own id.
    if (homeTween_) eng::Tweens::Kill(homeTween_);
    homeTween_ = 0;
    autoMove = false;
    // Counted from the stored order and not the current one, so repeated pickups do not climb:
    // from 5 it is 6 every time.
    SetSortingOrder(gameObject(), startLayer + 1);
}

void DragableObj::EndDrag2() {
    // Such an object stays where it was dropped.
    if (notAutoMove) return;
    if (settle_) StopRoutine(settle_);
    settle_ = StartRoutine(SettleOrReturn());
}

eng::Routine DragableObj::SettleOrReturn() {
    float window = 0.1f;  // a spot may claim the object meanwhile
    // At 0.03 s a frame the window runs 0.07, 0.04, 0.01, -0.02, so the object waits four frames.
    while (window > 0) {
        co_await eng::NextFrame();
        window -= eng::Time::deltaTime();
    }
    if (isSetted) {
        settle_ = 0;
        co_return;
    }
    autoMove = true;
    // Runs before the flight starts, so the false object appears where the drop was made and not
    // somewhere on the way home.
    if (isFalse) OnFalse();
    homeTween_ = eng::Tweens::Move(transform(), startPoint, 0.4f).id();
    // Has to match the tween's duration: a shorter wait would clear homeTween_ while the object
    // still moves, and Dragging could then no longer end that flight.
    co_await eng::Wait(0.4f);
    homeTween_ = 0;
    autoMove = false;
    settle_ = 0;
}

void DragableObj::OnFalse() {
    if (!falseObject) return;
    // The mark is used up by one answer and has to be set again for the next wrong drop. Without a
    // falseObject the method returns earlier and leaves the mark as it is.
    isFalse = false;
    eng::Vec3 p = transform()->position();
    falseObject->transform()->SetPosition({p.x, p.y, falseObject->transform()->position().z});
    AnswerWrongMove(0.65f);
    falseObject->SetActive(true);
}

void DragableObj::OnSet() {
    // Raised first, because a SettleOrReturn still in its window reads this flag to decide whether
    // to send the object home.
    isSetted = true;
    onSet.Invoke();
    if (isSetLayerMask) gameObject()->SetLayer(13);
    if (DragController* c = DragController::Instance.Get()) c->ResetDrag(transform());
    if (falseObject) PlaySfx(SFX::trueAnswer, 0.65f);
}

void DragableObj::EndDrag() {
    SetSortingOrder(gameObject(), startLayer);
    // With a start order of 5 the object is drawn at 6 while carried, then at 5, or at 4 if
    // isSetLayer is on.
    if (isSetLayer) SetSortingOrder(gameObject(), startLayer - 1);
}

void DragableObj::MoveParen(eng::Transform* t, float speed) {
    if (!t) return;
    transform()->SetParent(t);
    eng::Log("Parent: " + gameObject()->name() + " : " + t->gameObject()->name());
    StartRoutine(GlideToParent(speed));
}

eng::Routine DragableObj::GlideToParent(float speed) {
    for (;;) {
        eng::Vec3 p = transform()->localPosition();
        eng::Vec2 local{p.x, p.y};
        if (local.Length() <= 0.05f) break;
        // speed is the share of the remaining way covered each frame, so the pace follows the
        // frame rate. At 0.5 a distance of 1 shrinks to 0.03125 in five steps, and the rest is
        // closed in one jump. It must be above 0, or the loop never gets near enough to end.
        eng::Vec2 next = eng::Vec2::Lerp(local, {0, 0}, speed);
        transform()->SetLocalPosition({next.x, next.y, 0});
        co_await eng::NextFrame();
    }
    transform()->SetLocalPosition({0, 0, 0});
}

void DragableObj::FadeColor(float time) {
    if (eng::Renderer* r = RendererOf(gameObject())) eng::Tweens::Color(r, toCl, time);
}

void DragableObj::TurnOffAnim(eng::Animator* a) {
    if (!a) return;
    a->SetEnabled(false);
    // The animation may have been stopped at any point of a scaling, so the size is put back to
    // normal.
    a->transform()->SetLocalScale({1, 1, 1});
}

void DragableObj::Bind(eng::ClassBuilder<DragableObj>& b) {
    b.Field("id", &DragableObj::id)
        .Field("isSetLayer", &DragableObj::isSetLayer)
        .Field("onSet", &DragableObj::onSet)
        .Field("isSetLayerMask", &DragableObj::isSetLayerMask)
        .Field("notAutoMove", &DragableObj::notAutoMove)
        .Field("toCl", &DragableObj::toCl)
        .Field("falseObject", &DragableObj::falseObject)
        .Method("OnSet", &DragableObj::OnSet)
        .Method("EndDrag", &DragableObj::EndDrag)
        .Method("OnFalse", &DragableObj::OnFalse)
        .Method("FadeColor", &DragableObj::FadeColor)
        .Method("TurnOffAnim", &DragableObj::TurnOffAnim);
}

}  // namespace game
