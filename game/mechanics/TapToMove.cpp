/*
 * Fills in the steps of the pick-and-carry base for objects that need no draggable component. Pick
 * accepts or declines the hit object, and in the directional controllers it also stores the
 * position from which CarryTo measures, so it has to run first.
 */
#include "game/mechanics/TapToMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraShake.h"
#include "game/mechanics/LevelTexts.h"
#include "game/mechanics/Pointer.h"

namespace game {

bool TapToMoveController::Pick(eng::GameObject* hit) {
    if (hit->GetComponent<HideObject>()) {
        // The answer object ends the level without being carried, so startDragAction does not run
        // for it.
        OnFinish();
        return false;
    }
    startDragAction.Invoke();
    return true;
}

void TapToMoveController::Release() {
    endDragAction.Invoke();
    if (auto* home = trans->gameObject()->GetComponent<ReturnHome>()) home->Return();
}

void TapToMoveController::Bind(eng::ClassBuilder<TapToMoveController>& b) {
    b.Base<PickDragController>();
}

void TapToMoveDirection::Awake() {
    Instance = this;
    // The bounds are written for a camera that shows 10 units of height; the rig's size is the
    // screen shape's, whatever zoom is under way (no rig: the main camera's).
    eng::Camera* camera = eng::Camera::main(world());
    CameraShake* rig = CameraShake::Instance.Get();
    float size = rig ? rig->defaultSize : camera ? camera->orthographicSize : 5.0f;
    // A size of 7.5 turns -5..5 into -7.5..7.5. The bounds are scaled in place, so this may run
    // only once per object.
    min *= size / 5.0f;
    max *= size / 5.0f;
}

void TapToMoveX::Awake() {
    // The base call scales the bounds and also sets the base class's own Instance; the line after
    // it sets the separate one of this class.
    TapToMoveDirection::Awake();
    Instance = this;
}

bool TapToMoveDirection::Pick(eng::GameObject* hit) {
    rb = hit->GetComponent<eng::Rigidbody2D>();
    eng::Vec3 p = trans->position();
    pickPosition_ = {p.x, p.y};
    return true;
}

eng::Vec3 TapToMoveDirection::CarryTo(eng::Vec2 pointer) const {
    // Each axis of the pointer's travel is multiplied by its part of `dir`. With `dir` (0, 1), a
    // pick at (2, 1) and a travel of (3, 6), the result is (2, 7), which a `max` of 5 cuts to (2,
    // 5).
    eng::Vec2 p = pickPosition_ + eng::Vec2{(pointer.x - mousePos.x) * dir.x, (pointer.y - mousePos.y) * dir.y};
    // std::clamp needs `min` to be no greater than `max`.
    if (ClampsX())
        p.x = std::clamp(p.x, min, max);
    else
        p.y = std::clamp(p.y, min, max);
    return {p.x, p.y, 0};
}

void TapToMoveDirection::Bind(eng::ClassBuilder<TapToMoveDirection>& b) {
    b.Base<PickDragController>()
        .Field("dir", &TapToMoveDirection::dir)
        .Field("min", &TapToMoveDirection::min)
        .Field("max", &TapToMoveDirection::max)
        .Field("onEndDrag", &TapToMoveDirection::onEndDrag);
}

}  // namespace game
