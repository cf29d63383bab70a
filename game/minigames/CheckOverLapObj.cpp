/*
 * Accepts a matching item that lies on the spot after the drag has ended. The trigger callback
 * marks both sides as taken and starts a routine, which flies the item in and then calls its OnSet
 * to complete the placement.
 */
#include "game/minigames/CheckOverLapObj.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/TapToMoveToPoint.h"

namespace game {

void CheckOverLapObj::OnTriggerStay2D(eng::Collider2D* other) {
    TapToMoveToPoint* controller = TapToMoveToPoint::Instance.Get();
    // Stay events repeat while the two overlap, so an item held over the spot is ignored now and
    // accepted on a later event, once it is released.
    if (isFilled || (controller && controller->isDragging)) return;
    auto* item = other->gameObject()->GetComponent<TapObject>();
    if (!item || item->id != id || item->isSet) return;
    trans = item->transform();
    // Marked before the flight starts, so that no other spot takes the item and the controller
    // refuses to pick it up on the way.
    item->isSet = true;
    isFilled = true;
    StartRoutine(Take());
}

eng::Routine CheckOverLapObj::Take() {
    eng::Vec3 from = trans->position(), to = transform()->position();
    // Distance is measured in x and y only: 4 units at 0.5 s per unit take 2 s.
    float duration = (eng::Vec2{from.x, from.y} - eng::Vec2{to.x, to.y}).Length() * TimeMovePerUnit();
    eng::Tweens::Move(trans.Get(), to, duration);
    co_await eng::Wait(duration);
    if (!trans) co_return;  // the item left play meanwhile
    PlaySfx(SFX::trueAnswer, 1);
    if (auto* item = trans->gameObject()->GetComponent<TapObject>()) item->OnSet();
}

}  // namespace game
