#include "game/mechanics/DragToCombine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "game/mechanics/DropSpots.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/SelfDrag.h"

namespace game {

void DragToCombineController::Update() {
    if (finishing_ || !LevelLive(map.Get()) || transform()->childCount() == 0) return;
    if (eng::Input::GetMouseButtonDown()) {
        if (PointerOverUI()) return;
        std::vector<eng::Transform*> pieces;
        for (int i = 0; i < transform()->childCount(); ++i) pieces.push_back(transform()->GetChild(i));
        eng::Vec2 pointer = PointerWorldPoint();
        eng::Transform* pick = NearestActive(pieces, pointer);
        if (!pick) return;
        isDragging = true;
        dragTrans = pick;
        offSet = pick->position().xy() - pointer;
    } else if (eng::Input::GetMouseButtonUp()) {
        if (isDragging) Carry();  // it stays where the finger was lifted
        EndDrag();
        return;
    }
    if (isDragging) Carry();
}

void DragToCombineController::Carry() const {
    eng::Transform* t = dragTrans.Get();
    if (!t || t->parent() != transform()) return;  // taken by a spot meanwhile
    eng::Vec2 p = PointerWorldPoint() + offSet;
    t->SetPosition({p.x, p.y, 0});
}

void DragToCombineController::EndDrag() {
    isDragging = false;
    dragTrans = nullptr;
}

void DragToCombineController::UpdateState() {
    if (--numberObjDrags <= 0) OnFinish();
}

void DragToCombineController::CheckWin() {
    if (piecesCount == static_cast<int>(listCom.size()) + 1) OnFinish();
}

void DragToCombineController::MoveToLv25() {
    if (transform()->childCount() == 0 || !m) return;
    eng::Transform* piece = transform()->GetChild(0);
    piece->SetParent(transform()->parent());
    m->trans = piece;
    m->MoveMove();
}

void DragToCombineController::OnFinish() {
    if (finishing_) return;
    finishing_ = true;
    onWin.Invoke();
    IGame::OnFinish();
}

void DragToCombineController::Bind(eng::ClassBuilder<DragToCombineController>& b) {
    b.Base<IGame>()
        .Field("numberObjDrags", &DragToCombineController::numberObjDrags)
        .Field("onWin", &DragToCombineController::onWin)
        .Field("piecesCount", &DragToCombineController::piecesCount)
        .Field("m", &DragToCombineController::m)
        .Field("dragObjs", &DragToCombineController::dragObjs)
        .Field("listPointChecks", &DragToCombineController::listPointChecks)
        .Method("UpdateState", &DragToCombineController::UpdateState)
        .Method("EndDrag", &DragToCombineController::EndDrag)
        .Method("CheckWin", &DragToCombineController::CheckWin)
        .Method("MoveToLv25", &DragToCombineController::MoveToLv25);
}

}  // namespace game
