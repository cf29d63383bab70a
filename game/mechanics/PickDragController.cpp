/*
 * Runs one carry at a time from pointer input and leaves the choice of object and the release
 * steps to virtual hooks. Update handles a press first, then a carried object that has vanished,
 * then release or following, so a picked object already follows in the frame of the press. The
 * carry state stays set during Release and is cleared after it.
 */
#include "game/mechanics/PickDragController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/Pointer.h"

namespace game {

void PickDragController::Update() {
    // A carry in progress is paused here, not dropped.
    if (!LevelLive(map.Get()) || finishing()) return;
    if (eng::Input::GetMouseButtonDown() && !isDragging && FreshPress()) {
        eng::Collider2D* hit = HitUnderPointer(lay);
        if (!hit) {
            PressedNothing();
            return;
        }
        // Set before Pick so that the hook can replace it; the offset below is then measured from
        // the object finally chosen.
        trans = hit->transform();
        mousePos = PointerWorldPoint();
        if (!Pick(hit->gameObject()) || !trans) {
            trans = nullptr;
            return;
        }
        isDragging = true;
        eng::Vec3 p = trans->position();
        startZ = p.z;
        // Keeps the grip point: an object at x 5 pressed at x 4 gets an offset of 1, so a pointer
        // at 7 puts it at 8.
        offSet = eng::Vec2{p.x, p.y} - mousePos;
    }
    if (!isDragging) return;
    if (!trans) {  // destroyed while carried
        isDragging = false;
        return;
    }
    if (eng::Input::GetMouseButtonUp()) {
        // A local copy, because release steps may call DropCarried, which clears `trans` before z
        // is restored.
        eng::Transform* carried = trans.Get();
        carried->SetPosition(CarryTo(PointerWorldPoint()));  // where the finger was lifted
        Release();
        eng::Vec3 p = carried->position();
        carried->SetPosition({p.x, p.y, startZ});
        DropCarried();
        return;
    }
    trans->SetPosition(CarryTo(PointerWorldPoint()));
}

bool PickDragController::FreshPress() const {
    return !PointerOverUI() && eng::Time::frameCount() != madeFrame_;
}

eng::Vec3 PickDragController::CarryTo(eng::Vec2 pointer) const {
    eng::Vec2 p = pointer + offSet;
    if (AddsOffsetY()) p.y += offsetY;
    return {p.x, p.y, 0};
}

void PickDragController::DropCarried() {
    isDragging = false;
    trans = nullptr;
}

void PickDragController::OnFinish() {
    // A repeated call stops here, so `onWin` cannot run twice for one finish.
    if (!BeginFinish()) return;
    if (winOrder() == WinOrder::OnWinThenFinish) onWin.Invoke();
    IGame::OnFinish();
    if (winOrder() == WinOrder::FinishThenOnWin) onWin.Invoke();
}

void PickDragController::Bind(eng::ClassBuilder<PickDragController>& b) {
    b.Base<IGame>()
        .Field("lay", &PickDragController::lay)
        .Field("offsetY", &PickDragController::offsetY)
        .Field("onWin", &PickDragController::onWin)
        .Field("startDragAction", &PickDragController::startDragAction)
        .Field("endDragAction", &PickDragController::endDragAction);
}

}  // namespace game
