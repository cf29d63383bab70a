/*
 * Adds to the TapToMoveLv31 drag a memory of the last picture picked and a joint verdict over the
 * boxes. Pick and PressedNothing both pass through SendBackLastPicked, and Check waits for the
 * last box to be filled before it has the pictures judged.
 */
#include "game/modes/Matching.h"

#include "engine/core/Transform.h"
#include "game/mechanics/Pointer.h"

namespace game {

void MatchObj::MoveToStart() {
    to = startPoint;
    MoveTo();
}

void MatchObj::Bind(eng::ClassBuilder<MatchObj>& b) {
    b.Base<DragableObjLv31>().Method("MoveToStart", &MatchObj::MoveToStart);
}

bool CheckMatch::Check() {
    bool right = CheckPoint131::Check();
    RestartMarker((right ? trueObj : falseObj).Get());
    return right;
}

void CheckMatch::Bind(eng::ClassBuilder<CheckMatch>& b) {
    b.Base<CheckPoint131>().Field("trueObj", &CheckMatch::trueObj).Field("falseObj", &CheckMatch::falseObj);
}

void TapToMoveMatch::Awake() {
    TapToMoveLv31::Awake();
    Instance = this;
}

void TapToMoveMatch::SendBackLastPicked(const DragObj131* keep) {
    DragObj131* last = lastPicked_.Get();
    if (!last || last == keep) return;
    lastPicked_ = nullptr;
    if (last->isSet || last->isTrue || last->isMoving) return;  // in a box, locked, or on its way
    if (auto* picture = dynamic_cast<MatchObj*>(last))
        picture->MoveToStart();
    else {
        last->to = last->startPoint;
        last->MoveTo();
    }
}

bool TapToMoveMatch::Pick(eng::GameObject* hit) {
    DragObj131* picture = hit->GetComponent<DragObj131>();
    // Done before the base class decides, so even a refused pick sends the earlier picture home;
    // picking the same picture again leaves it alone.
    SendBackLastPicked(picture);
    if (!PickDragOf::Pick(hit)) return false;
    lastPicked_ = picture;
    return true;
}

void TapToMoveMatch::PressedNothing() {
    SendBackLastPicked(nullptr);
}

void TapToMoveMatch::Release() {
    PickDragOf::Release();
    CheckHotFix();
}

void TapToMoveMatch::Check() {
    if (finishing()) return;
    for (auto& box : listChecks)
        if (!box || !box->isFilled) return;
    // With 4 boxes, numberCheckDrag 0 asks for 4 right answers and 3 asks for 3, though all 4 must
    // be filled first.
    int goal = numberCheckDrag > 0 ? numberCheckDrag : static_cast<int>(listChecks.size());
    if (Verify(false) >= goal) OnFinish();  // the contract's finish, then onWin: once
}

void TapToMoveMatch::Bind(eng::ClassBuilder<TapToMoveMatch>& b) {
    b.Base<TapToMoveLv31>();
}

}  // namespace game
