/*
 * Watches trigger contacts to decide when dragged objects are placed. PullInSpot and
 * PointCheckCombine take a released object of their id in OnTriggerStay2D, then their Update draws
 * it in with ApproachSpot and reports to the controller once it snaps. PointCheckCorrect and
 * PointCheckOverlap take nothing: they keep counts from enter and exit events, which decide
 * whether a spot is right or the level is finished. Controllers are looked up through their
 * Instance at each use, and a missing one is skipped.
 */
#include "game/mechanics/DropSpots.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/DragToCombine.h"

namespace game {

// --- PointCheckCorrect ---

namespace {
DragableObj* OwnObject(eng::Collider2D* other, int id) {
    auto* d = other->gameObject()->GetComponent<DragableObj>();
    return d && d->id == id ? d : nullptr;
}
LevelMap* DragMap() {
    DragController* c = DragController::Instance.Get();
    return c ? c->map.Get() : nullptr;
}
}  // namespace

void PointCheckCorrect::OnTriggerEnter2D(eng::Collider2D* other) {
    // Overlap mode counts every collider, whatever its id; match mode below counts only objects of
    // this id.
    if (isCheckOverlapIncorrect) {
        ++countOverlap;
        isCorrect = false;
        return;
    }
    DragableObj* d = OwnObject(other, id);
    if (!d) return;
    listChild.emplace_back(d);
    ++count;
    isCorrect = true;
}

void PointCheckCorrect::OnTriggerExit2D(eng::Collider2D* other) {
    if (isCheckOverlapIncorrect) {
        // With two colliders inside, the first exit leaves 1 and returns; the second leaves 0,
        // makes the spot right and has the controller look at the whole set.
        if (--countOverlap > 0) return;
        isCorrect = true;
        if (DragController* c = DragController::Instance.Get()) c->CheckMultiPoints();
        return;
    }
    DragableObj* d = OwnObject(other, id);
    if (!d) return;
    --count;
    // Also drops references to objects that no longer exist.
    std::erase_if(listChild, [d](const eng::Ref<DragableObj>& r) { return r.Get() == d || !r; });
    if (count <= 0) isCorrect = false;
}

void PointCheckCorrect::Update() {
    LevelMap* m = DragMap();
    // A spot that nothing has entered gets no exit event, so this is what makes it right. The
    // state freezes once the map is finished.
    if (isCheckOverlapIncorrect && !(m && m->isFinished)) isCorrect = countOverlap <= 0;
}

void PointCheckCorrect::MoveChild() {
    eng::Log("Move child: " + std::to_string(listChild.size()));
    for (auto& child : listChild)
        if (DragableObj* d = child.Get()) d->MoveParen(transform(), speedChild);
}

// An empty list, or one holding only missing spots, counts as all right.
bool PointCheckCorrect::AllCorrect(const std::vector<eng::Ref<PointCheckCorrect>>& spots) {
    for (const auto& spot : spots)
        if (spot && !spot->isCorrect) return false;
    return true;
}

void PointCheckCorrect::MoveChildren(const std::vector<eng::Ref<PointCheckCorrect>>& spots) {
    for (const auto& spot : spots)
        if (spot) spot->MoveChild();
}

void PointCheckCorrect::Bind(eng::ClassBuilder<PointCheckCorrect>& b) {
    b.Field("id", &PointCheckCorrect::id)
        .Field("isCheckOverlapIncorrect", &PointCheckCorrect::isCheckOverlapIncorrect)
        .Field("speedChild", &PointCheckCorrect::speedChild, eng::Range(0, 1))
        .Method("MoveChild", &PointCheckCorrect::MoveChild);
}

// Distance is measured in x and y only. From 10 units away with offS 0.1 the gap goes 10, 9.5,
// 9.025 and so on, and the snap comes after about 90 frames, so the time taken depends on the
// frame rate.
bool ApproachSpot(eng::Transform* t, eng::Transform* spot, float offS) {
    eng::Vec3 goal = spot->position();
    eng::Vec2 at = t->position().xy();
    if ((at - goal.xy()).Length() <= offS) {
        t->SetPosition(goal);
        return true;
    }
    eng::Vec2 next = eng::Vec2::Lerp(at, goal.xy(), 0.05f);
    t->SetPosition({next.x, next.y, 0});
    return false;
}

namespace {
// No controller counts as nothing being carried, so PullInSpot still takes objects then.
bool DragControllerCarrying() {
    DragController* c = DragController::Instance.Get();
    return c && c->isDragging;
}
}  // namespace

// --- PullInSpot ---

void PullInSpot::OnTriggerStay2D(eng::Collider2D* other) {
    // An object is usually inside before it is let go, so the test repeats while it stays and
    // passes once the drag has ended. isFilled remains set after the snap: one spot takes one
    // object.
    if (DragControllerCarrying() || isFilled || move) return;
    auto* d = other->gameObject()->GetComponent<DragableObj>();
    if (!d || d->isSetted || d->id != id) return;  // another spot's already, or not ours
    trans = d->transform();
    d->OnSet();
    isFilled = true;
    move = true;
}

void PullInSpot::Update() {
    if (!move) return;
    if (!trans) {  // gone while coming in
        move = false;
        return;
    }
    if (!ApproachSpot(trans.Get(), transform(), offS)) return;
    trans->SetParent(transform());
    // Cleared so that the next frame does not count the same placement again.
    move = false;
    if (DragController* c = DragController::Instance.Get()) c->UpdateState();
}

void PullInSpot::Bind(eng::ClassBuilder<PullInSpot>& b) {
    b.Field("id", &PullInSpot::id).Field("offS", &PullInSpot::offS, eng::Range(0, 100));
}

// --- PointCheckCombine ---

void PointCheckCombine::OnTriggerStay2D(eng::Collider2D* other) {
    DragToCombineController* c = DragToCombineController::Instance.Get();
    if (!c || c->isDragging || isFilled || move) return;
    auto* d = other->gameObject()->GetComponent<DragableObj>();
    // Requiring the controller as parent keeps a second spot of the same id from taking a piece
    // that already belongs to another.
    if (!d || d->id != id || d->transform()->parent() != c->transform()) return;  // not a piece of it
    c->listCom.push_back(d->id);
    if (auto* circle = d->gameObject()->GetComponent<eng::CircleCollider2D>()) circle->SetEnabled(false);
    trans = d->transform();
    d->OnSet();
    trans->SetParent(transform());  // no longer a candidate
    move = true;
    isFilled = true;
}

void PointCheckCombine::Update() {
    if (!move) return;
    if (!trans) {
        move = false;
        return;
    }
    if (!ApproachSpot(trans.Get(), transform(), offS)) return;
    move = false;
    // The win is checked first, so for the last piece the level finishes before onAction runs.
    if (DragToCombineController* c = DragToCombineController::Instance.Get()) c->CheckWin();
    onAction.Invoke();
}

void PointCheckCombine::Bind(eng::ClassBuilder<PointCheckCombine>& b) {
    b.Field("id", &PointCheckCombine::id)
        .Field("offS", &PointCheckCombine::offS, eng::Range(0, 100))
        .Field("onAction", &PointCheckCombine::onAction)
        .Method("DisablePoint", &PointCheckCombine::DisablePoint);
}

// --- PointCheckOverlap ---

void PointCheckOverlap::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->GetComponent<DragableObj>()) ++numberOverlap;
}

void PointCheckOverlap::OnTriggerExit2D(eng::Collider2D* other) {
    if (other->gameObject()->GetComponent<DragableObj>()) --numberOverlap;
}

void PointCheckOverlap::Update() {
    // numberOverlap is 0 until the first enter events arrive, which would pass for an empty spot;
    // the wait gives objects that start inside time to be counted.
    if (timer > 0) {
        timer -= eng::Time::deltaTime();
        return;
    }
    DragController* c = DragController::Instance.Get();
    if (!c || (c->map && c->map->isFinished)) return;
    // With two objects inside, the plain mode waits until both have left, while isReve finishes at
    // once. Carried objects count like resting ones.
    if (isReve ? numberOverlap > 0 : numberOverlap <= 0) c->OnFinish();  // once a play, however often asked
}

void PointCheckOverlap::Bind(eng::ClassBuilder<PointCheckOverlap>& b) {
    b.Field("isReve", &PointCheckOverlap::isReve);
}

}  // namespace game
