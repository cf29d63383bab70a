/*
 * Judges a slot's object by id and, for CheckPointLv107, fills and empties the slot on trigger
 * contact. The first matching object to enter holds the slot until it leaves.
 */
#include "game/mechanics/CheckPointInf.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/TapToMoveAll.h"

namespace game {

bool CheckPointInf::Check() {
    // An empty slot is wrong too, so it runs onLose.
    DragableInf* held = dObj.Get();
    bool right = held && held->id == id;
    (right ? onWin : onLose).Invoke();
    return right;
}

void CheckPointInf::Bind(eng::ClassBuilder<CheckPointInf>& b) {
    b.Field("id", &CheckPointInf::id).Field("onWin", &CheckPointInf::onWin).Field("onLose", &CheckPointInf::onLose);
}

void CheckPointLv107::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isFilled || !other->gameObject()->CompareTag("Ball")) return;
    auto* object = other->gameObject()->GetComponent<DragableInf>();
    if (!object) return;
    dObj = object;
    object->isSet = true;
    isFilled = true;
}

void CheckPointLv107::OnTriggerExit2D(eng::Collider2D* other) {
    if (!isFilled || !other->gameObject()->CompareTag("Ball")) return;
    auto* object = other->gameObject()->GetComponent<DragableInf>();
    // Another ball passing through a filled slot must not empty it.
    if (!object || object != dObj.Get()) return;
    object->isSet = false;
    isFilled = false;
    dObj = nullptr;
}

}  // namespace game
