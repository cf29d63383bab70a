/*
 * Lets the player drag a controller's own children and counts them towards a win. Update picks a
 * child on the press, Carry moves it with the pointer, and EndDrag forgets it on release, which is
 * what drop spots wait for before they take a piece. A taken piece gets a new parent and so drops
 * out of the candidates. The spots then report through UpdateState or CheckWin, which finish the
 * level.
 */
#include "game/mechanics/DragToCombine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "game/mechanics/DropSpots.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/SelfDrag.h"

namespace game {

bool ChildDragController::Takes() const {
    return transform()->childCount() > 0;
}

void ChildDragController::Update() {
    if (finishing() || !LevelLive(map.Get()) || !Takes()) return;
    if (eng::Input::GetMouseButtonDown()) {
        if (PointerOverUI()) return;
        std::vector<eng::Transform*> pieces;
        for (int i = 0; i < transform()->childCount(); ++i) pieces.push_back(transform()->GetChild(i));
        eng::Vec2 pointer = PointerWorldPoint();
        eng::Transform* pick = NearestActive(pieces, pointer);
        if (!pick) return;
        isDragging = true;
        dragTrans = pick;
        // A piece at (2, 3) pressed at (1.5, 3) gets the offset (0.5, 0); with the pointer at (4,
        // 1) it is carried to (4.5, 1), so it does not jump to the finger.
        offSet = pick->position().xy() - pointer;
        Picked(static_cast<int>(std::find(pieces.begin(), pieces.end(), pick) - pieces.begin()));
    } else if (eng::Input::GetMouseButtonUp()) {
        if (isDragging) Carry();  // it stays where the finger was lifted
        EndDrag();
        return;
    }
    if (isDragging) Carry();
}

void ChildDragController::Carry() const {
    eng::Transform* t = dragTrans.Get();
    if (!t || t->parent() != transform()) return;  // taken by a spot meanwhile
    eng::Vec2 p = PointerWorldPoint() + offSet;
    t->SetPosition({p.x, p.y, KeepsZ() ? t->position().z : 0});
}

void ChildDragController::EndDrag() {
    isDragging = false;
    dragTrans = nullptr;
}

void ChildDragController::BringIn(eng::Transform* to) {
    // Without `m` nothing changes parent. Each call takes the child that is first at that moment,
    // so repeated calls bring the pieces in one after another.
    if (transform()->childCount() == 0 || !m) return;
    eng::Transform* piece = transform()->GetChild(0);
    piece->SetParent(to);
    m->trans = piece;
    m->MoveMove();
}

void ChildDragController::Bind(eng::ClassBuilder<ChildDragController>& b) {
    b.Base<IGame>()
        .Field("numberObjDrags", &ChildDragController::numberObjDrags, eng::Range(0, 10000))
        .Field("onWin", &ChildDragController::onWin)
        .Field("m", &ChildDragController::m)
        .Method("EndDrag", &ChildDragController::EndDrag);
}

void DragToCombineController::UpdateState() {
    if (--numberObjDrags <= 0) OnFinish();
}

void DragToCombineController::CheckWin() {
    // With piecesCount 7 the sixth combined piece wins: 6 + 1 = 7. Ids are added when a spot takes
    // a piece, so one still gliding in is already counted.
    if (piecesCount == static_cast<int>(listCom.size()) + 1) OnFinish();
}

void DragToCombineController::MoveToLv25() {
    BringIn(transform()->parent());
}

void DragToCombineController::Bind(eng::ClassBuilder<DragToCombineController>& b) {
    b.Base<ChildDragController>()
        .Field("piecesCount", &DragToCombineController::piecesCount)
        .Field("dragObjs", &DragToCombineController::dragObjs)
        .Field("listPointChecks", &DragToCombineController::listPointChecks)
        .Method("UpdateState", &DragToCombineController::UpdateState)
        .Method("CheckWin", &DragToCombineController::CheckWin)
        .Method("MoveToLv25", &DragToCombineController::MoveToLv25);
}

}  // namespace game
