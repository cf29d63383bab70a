/*
 * Accepts a released draggable resting in the trigger area and turns it into one placement. The
 * trigger callback tests the object, claims the spot and starts the pull; Update then counts the
 * same time down, ends the object's drag, updates the DragController and runs onAction. Check
 * stands apart from this path and decides the level by the flag that Correct and Incorrect set.
 */
#include "game/minigames/PointCheck.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
LevelMap* ControllerMap() {
    DragController* c = DragController::Instance.Get();
    return c ? c->map.Get() : nullptr;
}
}  // namespace

void PointCheck::OnTriggerStay2D(eng::Collider2D* other) {
    DragController* controller = DragController::Instance.Get();
    // Stay callbacks repeat while the object rests here, so isFilled and move keep it from being
    // accepted twice.
    if ((controller && controller->isDragging) || isFilled || move) return;
    auto* d = other->gameObject()->GetComponent<DragableObj>();
    if (!d || d->autoMove || d->isSetted) return;
    for (eng::Transform* up = transform(); up; up = up->parent()) {
        if (up == d->transform()) return;  // a spot carried by the object itself (the cat's head)
        // A spot riding on the object just dropped claims nothing: what was moved is the one
        // being placed, so the cat set down beside the hat is not the hat put on the cat.
        if (auto* carrier = up->gameObject()->GetComponent<DragableObj>(); carrier && carrier->releasing()) return;
    }
    // A wrong object is just marked; the spot stays unfilled and can still take the right one.
    if (d->id != id) {
        d->isFalse = true;
        return;
    }
    // Losing does not return: the object is still placed and pulled in.
    if (isLose)
        if (LevelMap* m = ControllerMap()) m->Lose();
    trans = d->transform();
    d->OnSet();
    isFilled = true;
    if (!isNotSetParent) trans->SetParent(transform());
    move = true;
    eng::Tweens::Move(trans.Get(), transform()->position(), speed);
    // Same length as the tween, so Update acts when the object is due to arrive.
    timer = speed;
}

void PointCheck::Update() {
    if (!move) return;
    timer -= eng::Time::deltaTime();
    if (timer > 0) return;
    move = false;
    if (trans)
        if (auto* d = trans->gameObject()->GetComponent<DragableObj>()) d->EndDrag();
    if (DragController* c = DragController::Instance.Get()) c->UpdateState();
    onAction.Invoke();
    PlayClip("appear", 1);
}

// Without a controller or map the action list still runs, but no level is finished or lost.
void PointCheck::Check() {
    LevelMap* m = ControllerMap();
    if (m && m->isFinished) return;
    if (isCorrect) {
        onWin.Invoke();
        if (m) m->Finish();
    } else {
        onLose.Invoke();
        if (m) m->Lose();
    }
}

void PointCheck::Bind(eng::ClassBuilder<PointCheck>& b) {
    b.Field("id", &PointCheck::id)
        .Field("isLose", &PointCheck::isLose)
        .Field("isNotSetParent", &PointCheck::isNotSetParent)
        .Field("onAction", &PointCheck::onAction)
        .Field("onWin", &PointCheck::onWin)
        .Field("onLose", &PointCheck::onLose)
        .Method("Correct", &PointCheck::Correct)
        .Method("Incorrect", &PointCheck::Incorrect)
        .Method("Check", &PointCheck::Check);
}

}  // namespace game
