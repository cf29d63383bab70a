/*
 * Moves objects by hand or by a timed glide, each component keeping its own state. DragObject
 * polls the mouse in Update and eases towards the pointer, while DragHandler answers mouse
 * callbacks and sets the position outright. Both store object minus pointer at the press and add
 * it back later, so the object does not jump to the pointer. MoveMove leads to Arrive either
 * directly or through the Glide routine.
 */
#include "game/mechanics/SelfDrag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/DropSpots.h"
#include "game/mechanics/Pointer.h"

namespace game {

void DragObject::Update() {
    // Only a finished map stops the drag; with no selected map it still runs.
    if (LevelMap* map = SelectedLevelMap(); map && map->isFinished) return;
    eng::Vec2 pointer = PointerWorldPoint();
    // A small box is tested rather than a point, so a touch just beside the collider still counts.
    if (eng::Input::GetMouseButtonDown()) {
        // Only a press on one of its own "Player" colliders drags it (not any "Player" under the finger).
        for (eng::Collider2D* hit : eng::Physics2D::OverlapBoxAll(pointer, {0.25f, 0.25f}, 0)) {
            if (!hit->gameObject()->CompareTag("Player") || hit->gameObject() != gameObject()) continue;
            isDragging = true;
            offSet = transform()->position().xy() - pointer;
            break;
        }
    }
    if (!isDragging) return;
    if (eng::Input::GetMouseButtonUp()) {
        isDragging = false;
        return;
    }
    // Covers a share of the remaining way each frame: speed 7 and a frame of 0.02 s give 0.14 of
    // it. The cap at 1 stops a high speed or a long frame from overshooting the target.
    eng::Vec2 to =
        eng::Vec2::Lerp(transform()->position().xy(), pointer + offSet, std::min(1.0f, speed * eng::Time::deltaTime()));
    transform()->SetPosition({to.x, to.y, 0});
}

void DragObject::CheckMultiPoints() {
    if (PointCheckCorrect::AllCorrect(listCheckCorrectPoints)) PointCheckCorrect::MoveChildren(listCheckCorrectPoints);
}

void DragObject::Bind(eng::ClassBuilder<DragObject>& b) {
    b.Field("speed", &DragObject::speed, eng::Range(0, 1000))
        .Field("dragObjs", &DragObject::dragObjs)
        .Field("listCheckCorrectPoints", &DragObject::listCheckCorrectPoints)
        .Method("CheckMultiPoints", &DragObject::CheckMultiPoints);
}

void DragHandler::OnMouseDown() {
    offset_ = transform()->position().xy() - PointerWorldPoint();
}

void DragHandler::OnMouseDrag() {
    eng::Vec2 p = PointerWorldPoint() + offset_;
    transform()->SetPosition({p.x, p.y, transform()->position().z});
}

void MoveToCenter::MoveMove() {
    if (!trans) return;
    // Set before either path, since Arrive clears it.
    move = true;
    if (speed <= 0) {  // no glide time: there at once
        Arrive();
        return;
    }
    StartRoutine(Glide());
}

eng::Routine MoveToCenter::Glide() {
    // Taken once: every frame scales this start rather than the current position. With `speed` 0.5
    // and frames of 0.25 s the factors are 1 and 0.5; the loop never writes 0, so Arrive sets the
    // exact origin.
    eng::Vec3 start = trans->localPosition();
    for (float left = speed; left > 0; left -= eng::Time::deltaTime()) {
        // Checked again after each wait, as the target may have gone in between; the glide then
        // ends without running `action`.
        if (!trans) co_return;
        float f = left / speed;
        trans->SetLocalPosition({start.x * f, start.y * f, start.z});
        co_await eng::NextFrame();
    }
    Arrive();
}

void MoveToCenter::Arrive() {
    if (!trans) return;
    eng::Vec3 p = trans->localPosition();
    trans->SetLocalPosition({0, 0, p.z});
    // Cleared before the actions run, so they already see the move as over.
    move = false;
    eng::Log("MoveToCenter: " + trans->gameObject()->name() + " in");
    action.Invoke();
}

void MoveToCenter::Bind(eng::ClassBuilder<MoveToCenter>& b) {
    b.Field("offS", &MoveToCenter::offS, eng::Range(0, 100))
        .Field("speed", &MoveToCenter::speed, eng::Range(-60, 60))
        .Field("trans", &MoveToCenter::trans)
        .Field("action", &MoveToCenter::action)
        .Method("MoveMove", &MoveToCenter::MoveMove);
}

}  // namespace game
