/*
 * Watches hidden items and claims each after it has stayed uncovered or contained long enough.
 * ClaimObj counts down from trigger events, while CheckTouchObj and CheckInsideGlass test their
 * state every frame through HoldThenFound. The Found routine then flies the item to its target,
 * sets isSet and invokes foundAction. ClaimController does not poll: its Check reads the isSet
 * flags when it is called, for which it is bound as a method.
 */
#include "game/minigames/FoundObjects.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/TapToMove.h"

namespace game {

namespace {
// The found sequence: drawn on top, a sound, a flight to the collection point, then claimed.
eng::Routine Found(eng::Component* item, eng::Ref<eng::Transform> target, std::string clip, float volume, bool* isSet,
                   eng::ActionList* foundAction) {
    // The item, isSet and foundAction are raw pointers that must stay valid across the wait; the
    // callers pass their own members and run the routine on the same item. The target and clip are
    // taken by value.
    SetSortingOrder(item->gameObject(), 10);
    if (clip.empty())
        PlayClip("fly", volume);
    else
        PlayClip(clip, volume);
    if (target) eng::Tweens::Move(item->transform(), target->position(), 0.5f);
    // As long as the flight. Without a target the item stays where it is, but the wait still
    // applies.
    co_await eng::Wait(0.5f);
    *isSet = true;
    // Runs after isSet is set, so a ClaimController::Check called from this list already counts
    // the item.
    foundAction->Invoke();
}

// One frame of the half second an uncovered or contained item must hold without interruption
// (`holds` is this frame's test); then the found sequence, once.
template <class Item>
void HoldThenFound(Item& item, bool holds) {
    // One failing frame refills the full 0.5 s, however little was left. A timer value from the
    // level data therefore lasts only until the first such frame.
    if (!holds) {
        item.timer = 0.5f;
        return;
    }
    item.timer -= eng::Time::deltaTime();
    // With frames of 0.2 s the timer goes 0.3, 0.1, -0.1, and the item is found on the third
    // frame.
    if (item.timer >= 0) return;
    // Both callers skip the test once this is set, so the sequence starts only once.
    item.isDeactive = true;
    item.StartRoutine(Found(&item, item.target, item.foundClip, 0.5f, &item.isSet, &item.foundAction));
}

// Whether the player carries the object (or one of its parents) right now.
bool CarriedNow(const eng::Transform* t) {
    DragController* drag = DragController::Instance.Get();
    TapToMoveController* tap = TapToMoveController::Instance.Get();
    // Climbs the parents because an item also moves when something it is attached to is carried.
    for (const eng::Transform* p = t; p; p = p->parent()) {
        if (drag && drag->isDragging && drag->dragTrans.Get() == p && p->gameObject()->GetComponent<DragableObj>())
            return true;
        if (tap && tap->isDragging && tap->trans.Get() == p) return true;
    }
    return false;
}

// Whether the object is a draggable released elsewhere: on its way home, or in the moment a spot
// has to claim it, it does not count as put anywhere.
bool ReturningHome(const eng::Transform* t) {
    // Looks only at the object itself, not at its parents as CarriedNow does.
    auto* d = t->gameObject()->GetComponent<DragableObj>();
    return d && d->releasing();
}
}  // namespace

// --- ClaimObj ---

void ClaimObj::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isFound || !other->gameObject()->CompareTag("Block")) return;
    // A cover coming back stops the countdown and the next one starts from the full time.
    timer = 0.5f;
    isCountingDown = false;
}

void ClaimObj::OnTriggerExit2D(eng::Collider2D* other) {
    if (isFound || !other->gameObject()->CompareTag("Block")) return;
    isCountingDown = true;
}

void ClaimObj::Update() {
    if (!isCountingDown) return;
    // The frame that brings the timer to zero or below still returns here; the item is found on
    // the next one.
    if (timer > 0) {
        timer -= eng::Time::deltaTime();
        return;
    }
    isFound = true;
    isCountingDown = false;
    if (isMove) {
        StartRoutine(Found(this, target, foundClip, vol, &isSet, &foundAction));
        return;
    }
    // Made solid before the body turns dynamic, so that the item can land on things instead of
    // falling through them.
    for (auto* c : gameObject()->GetComponents<eng::Collider2D>()) c->SetIsTrigger(false);
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody2D>()) body->SetBodyType(eng::RigidbodyType2D::Dynamic);
    if (auto* sprite = gameObject()->GetComponent<eng::SpriteRenderer>())
        sprite->maskInteraction = eng::SpriteMaskInteraction::None;
    foundAction.Invoke();
}

void ClaimObj::Bind(eng::ClassBuilder<ClaimObj>& b) {
    b.Field("timer", &ClaimObj::timer)
        .Field("isMove", &ClaimObj::isMove)
        .Field("foundAction", &ClaimObj::foundAction)
        .Field("target", &ClaimObj::target)
        .Field("foundClip", &ClaimObj::foundClip)
        .Field("vol", &ClaimObj::vol);
}

// --- CheckTouchObj ---

void CheckTouchObj::Start() {
    for (auto* c : gameObject()->GetComponents<eng::Collider2D>()) own_.push_back(c);
}

bool CheckTouchObj::Covered() const {
    // A collider is covered only if it touches every cover: with covers A and B, touching A alone
    // leaves it uncovered. One covered collider is enough to cover the item. An empty cover list
    // or an empty reference in it means not covered, and disabled own colliders are skipped.
    for (const auto& own : own_) {
        if (!own || !own->isActiveAndEnabled()) continue;
        bool all = !cols.empty();
        for (const auto& cover : cols)
            if (!cover || !own->IsTouching(cover.Get())) all = false;
        if (all) return true;
    }
    return false;
}

void CheckTouchObj::Update() {
    // An item the player holds counts once let go.
    if (!isDeactive) HoldThenFound(*this, !Covered() && !CarriedNow(transform()));
}

void CheckTouchObj::Bind(eng::ClassBuilder<CheckTouchObj>& b) {
    b.Field("cols", &CheckTouchObj::cols)
        .Field("timer", &CheckTouchObj::timer)
        .Field("target", &CheckTouchObj::target)
        .Field("foundAction", &CheckTouchObj::foundAction)
        .Field("foundClip", &CheckTouchObj::foundClip);
}

// --- CheckInsideGlass ---

void CheckInsideGlass::Start() {
    // The outline: the polygon's first path, or the corners of a box or a circle's bounds.
    if (auto* pol = gameObject()->GetComponent<eng::PolygonCollider2D>()) {
        // A polygon without paths leaves the outline empty, which Inside treats as not contained.
        if (pol->pathCount() > 0) outline_ = pol->GetPath(0);
    } else if (auto* box = gameObject()->GetComponent<eng::BoxCollider2D>()) {
        // A box of size (2, 1) with offset (0.5, 0) gives corners from (-0.5, -0.5) to (1.5, 0.5).
        eng::Vec2 h = box->size() * 0.5f, o = box->offset();
        outline_ = {o + eng::Vec2{-h.x, -h.y}, o + eng::Vec2{h.x, -h.y}, o + eng::Vec2{h.x, h.y},
                    o + eng::Vec2{-h.x, h.y}};
    }
}

bool CheckInsideGlass::Inside() const {
    // Without this test an empty outline would pass the loop and count as inside.
    if (outline_.empty()) return false;
    // Each vertex may lie in a different container. Only the vertices are tested, not the edges
    // between them.
    for (eng::Vec2 local : outline_) {
        eng::Vec2 p = transform()->TransformPoint(local);
        bool in = false;
        for (const auto& container : listPols)
            if (container && container->isActiveAndEnabled() && container->OverlapPoint(p)) in = true;
        if (!in) return false;
    }
    return true;
}

void CheckInsideGlass::Update() {
    if (!isDeactive) HoldThenFound(*this, Inside() && !CarriedNow(transform()) && !ReturningHome(transform()));
}

void CheckInsideGlass::Bind(eng::ClassBuilder<CheckInsideGlass>& b) {
    b.Field("listPols", &CheckInsideGlass::listPols)
        .Field("target", &CheckInsideGlass::target)
        .Field("foundAction", &CheckInsideGlass::foundAction)
        .Field("foundClip", &CheckInsideGlass::foundClip)
        .Field("timer", &CheckInsideGlass::timer);
}

// --- ClaimController ---

void ClaimController::Check() {
    // An empty reference in a list counts as not claimed and holds the level open, while an empty
    // list passes.
    for (auto& o : listClaimObj)
        if (!o || !o->isSet) return;
    for (auto& o : listCheckTouchObj)
        if (!o || !o->isSet) return;
    for (auto& o : listCheckInsideGlass)
        if (!o || !o->isSet) return;
    OnFinish();
}

void ClaimController::OnFinish() {
    FinishOnce(onWin);
}  // items found later do not finish again

void ClaimController::Bind(eng::ClassBuilder<ClaimController>& b) {
    b.Base<IGame>()
        .Field("onWin", &ClaimController::onWin)
        .Field("listClaimObj", &ClaimController::listClaimObj)
        .Field("listCheckTouchObj", &ClaimController::listCheckTouchObj)
        .Field("listCheckInsideGlass", &ClaimController::listCheckInsideGlass)
        .Method("Check", &ClaimController::Check);
}

}  // namespace game
