/*
 * Lets the player carry shapes and, when CheckInside is called, finishes the level if no active
 * area touches an active guarded shape. A held shape is drawn one sorting step higher until its
 * release.
 */
#include "game/mechanics/PlaceInside.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/Pointer.h"

namespace game {

void ShapeInside::Awake() {
    startLayer = SortingOrder(gameObject());
}

void ShapeInside::Dragging() {
    // Counted from the stored order, not the current one, so repeated calls do not climb: 3
    // becomes 4 and stays 4.
    SetSortingOrder(gameObject(), startLayer + 1);
}

void ShapeInside::EndDrag() {
    SetSortingOrder(gameObject(), startLayer);
}

void ShapeInside::Bind(eng::ClassBuilder<ShapeInside>& b) {
    b.Field("id", &ShapeInside::id);
}

void PlaceInsideController::End(ShapeInside* shape) {
    // The list starts while the shape still has its raised order and carried position.
    endDragAction.Invoke();
    shape->EndDrag();
}

void PlaceInsideController::CheckInside() {
    for (auto& area : listCol) {
        // Missing or disabled colliders count as not touching.
        if (!area || !area->isActiveAndEnabled()) continue;
        for (size_t j = 0; j < listShape.size(); ++j) {
            eng::Collider2D* shape = listShape[j].Get();
            if (shape && shape->isActiveAndEnabled() && area->IsTouching(shape)) {
                eng::Log("j: " + std::to_string(j));
                return;
            }
        }
    }
    OnFinish();  // the contract's finish, then onWin: once
}

void PlaceInsideController::Bind(eng::ClassBuilder<PlaceInsideController>& b) {
    b.Base<PickDragController>()
        .Field("listCol", &PlaceInsideController::listCol)
        .Field("listShape", &PlaceInsideController::listShape)
        .Method("CheckInside", &PlaceInsideController::CheckInside);
}

}  // namespace game
