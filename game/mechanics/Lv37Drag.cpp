/*
 * Resolves what happens when a carried piece is released: a merge with a touching piece of the
 * same id, or else delivery to the point. End runs Check while the piece is still marked as
 * dragged, and MergeAction relies on that mark to tell the carried piece from the resting one. A
 * delivery starts a timed routine on the point, which either hides the piece while it reacts or
 * lets the piece run its own flight and action first.
 */
#include "game/mechanics/Lv37Drag.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
// An object without a collider counts as not touching, so callers need no check of their own.
bool Touching(eng::GameObject* a, eng::GameObject* b) {
    auto* ca = a->GetComponent<eng::Collider2D>();
    auto* cb = b->GetComponent<eng::Collider2D>();
    return ca && cb && ca->IsTouching(cb);
}
}  // namespace

// Check calls this on both pieces of a pair. The carried one only disappears; the resting one
// plays the sound and effect and shows its own `combineObj`, so one result appears, where the
// resting piece stood.
void Lv37Obj::MergeAction() {
    if (isDragging) {
        isDragging = false;
        gameObject()->SetActive(false);
        return;
    }
    PlayClip("appear", 1);
    eng::Vec3 here = transform()->position();
    if (combineFx) {
        combineFx->transform()->SetPosition(here);
        if (auto* fx = combineFx->GetComponent<eng::ParticleSystem>()) fx->Play();
    }
    if (combineObj) {
        // Only x and y come from this piece; the result keeps its own z and so its depth in the
        // scene.
        combineObj->transform()->SetPosition({here.x, here.y, combineObj->transform()->position().z});
        combineObj->SetActive(true);
    }
    gameObject()->SetActive(false);
}

void Lv37Obj::Action() {
    preAction.Invoke();
    PlaySfx(SFX::drop, 0.6f);
    if (targetTrans) eng::Tweens::Move(transform(), targetTrans->position(), 0.4f);
    // The delay equals the flight time, so `action` runs as the piece arrives. Without a target it
    // still waits 0.4 s.
    Invoke(
        "Action", [this] { action.Invoke(); }, 0.4f);
}

void Lv37Obj::Bind(eng::ClassBuilder<Lv37Obj>& b) {
    b.Field("id", &Lv37Obj::id)
        .Field("combineObj", &Lv37Obj::combineObj)
        .Field("combineFx", &Lv37Obj::combineFx)
        .Field("preAction", &Lv37Obj::preAction)
        .Field("action", &Lv37Obj::action)
        .Field("isAction", &Lv37Obj::isAction)
        .Field("isTrue", &Lv37Obj::isTrue)
        .Field("targetTrans", &Lv37Obj::targetTrans);
}

void Lv37Point::Action(Lv37Obj* o) {
    action.Invoke();
    StartRoutine(React(o));
}

eng::Routine Lv37Point::React(eng::Ref<Lv37Obj> o) {
    // Decided before the first wait, so the outcome stands even if the object is destroyed
    // meanwhile; `o` itself is tested again after the wait.
    bool right = o && o->isTrue;
    if (isReactive) {
        if (o) o->gameObject()->SetActive(false);
        (right ? actionTrue : actionFalse).Invoke();
        co_await eng::Wait(right ? timeTrueAction : timeFalseAction);
        if (o) o->gameObject()->SetActive(true);
        (right ? resultTrue : resultFalse).Invoke();
        co_return;
    }
    if (o) o->Action();
    // With the default one-second times, the object's `action` runs at about 0.4 s, the right or
    // wrong list at 1.74 s and the result list at 2.74 s.
    co_await eng::Wait(1.74f);
    (right ? actionTrue : actionFalse).Invoke();
    co_await eng::Wait(right ? timeTrueAction : timeFalseAction);
    (right ? resultTrue : resultFalse).Invoke();
}

void Lv37Point::Bind(eng::ClassBuilder<Lv37Point>& b) {
    b.Field("id", &Lv37Point::id)
        .Field("timeTrueAction", &Lv37Point::timeTrueAction)
        .Field("timeFalseAction", &Lv37Point::timeFalseAction)
        .Field("isReactive", &Lv37Point::isReactive)
        .Field("action", &Lv37Point::action)
        .Field("actionFalse", &Lv37Point::actionFalse)
        .Field("actionTrue", &Lv37Point::actionTrue)
        .Field("resultFalse", &Lv37Point::resultFalse)
        .Field("resultTrue", &Lv37Point::resultTrue);
}

void Lv37Drag::Check() {
    Lv37Obj* carried = d.Get();
    if (!carried) return;
    for (auto& entry : listObj) {
        Lv37Obj* other = entry.Get();
        // Merged pieces stay in `listObj` but are inactive, so they are passed over here.
        if (!other || other == carried || other->id != carried->id || !other->gameObject()->activeInHierarchy())
            continue;
        if (!Touching(carried->gameObject(), other->gameObject())) continue;
        carried->MergeAction();
        other->MergeAction();
        // One merge per release; a piece that merged is not also delivered.
        return;
    }
    if (!carried->isAction) return;
    eng::Log("isAction");
    if (point && Touching(carried->gameObject(), point->gameObject())) {
        eng::Log("Touch");
        point->Action(carried);
    }
}

void Lv37Drag::End(Lv37Obj* o) {
    Check();
    if (!o->isDeactive) o->OnEndDrag();
}

void Lv37Drag::Bind(eng::ClassBuilder<Lv37Drag>& b) {
    b.Base<PickDragController>()
        .Field("listObj", &Lv37Drag::listObj)
        .Field("point", &Lv37Drag::point)
        .Method("Check", &Lv37Drag::Check)
        .Method("ResetState", &Lv37Drag::ResetState);
}

}  // namespace game
