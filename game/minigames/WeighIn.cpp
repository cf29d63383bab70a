/*
 * Sorts released items into those in a bowl and those sent home, and finishes once enough are in.
 * The bowls' trigger callbacks keep each item's bowl up to date during the drag, and End reads it
 * on release to choose between the two.
 */
#include "game/minigames/WeighIn.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/mechanics/Pointer.h"

namespace game {

void ObjectLv22::Awake() {
    startPoint = transform()->position().xy();
}

void BowlLv22::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other->gameObject()->CompareTag(contactTag)) return;
    if (auto* item = other->gameObject()->GetComponent<ObjectLv22>()) item->bowl = this;
}

void BowlLv22::OnTriggerExit2D(eng::Collider2D* other) {
    auto* item = other->gameObject()->GetComponent<ObjectLv22>();
    // When bowls overlap, the next one may be entered before this one is left; the comparison
    // keeps this exit from wiping the newer bowl.
    if (item && item->bowl.Get() == this) item->bowl = nullptr;
}

void BowlLv22::Bind(eng::ClassBuilder<BowlLv22>& b) {
    b.Field("contactTag", &BowlLv22::contactTag);
}

void ScaleLv22::Begin(ObjectLv22* item) {
    eng::Tweens::Kill(item->gameObject());  // a flight home lets go of it
    startDragAction.Invoke();
}

void ScaleLv22::End(ObjectLv22* item) {
    endDragAction.Invoke();
    if (!item->bowl) {
        eng::Vec3 p = item->transform()->position();
        eng::Tweens::Move(item->transform(), {item->startPoint.x, item->startPoint.y, p.z}, 0.4f);
        return;
    }
    // Set before counting, so Refuses turns down another pick and the item cannot count twice.
    item->isSet = true;
    if (eng::Renderer* r = RendererOf(item->gameObject())) eng::Tweens::Color(r, eng::Color{1, 1, 1, 0}, 0.35f);
    Check();
}

void ScaleLv22::Check() {
    // With numberOfObj 2 the first item makes count 1 and returns; the second makes it 2 and goes
    // on to finish.
    if (++count < numberOfObj) return;
    if (arm) eng::Tweens::Rotate(arm.Get(), {0, 0, 0}, 0.4f);
    OnFinish();
}

void ScaleLv22::Bind(eng::ClassBuilder<ScaleLv22>& b) {
    b.Base<PickDragController>()
        .Field("numberOfObj", &ScaleLv22::numberOfObj)
        .Field("arm", &ScaleLv22::arm)
        .Method("Check", &ScaleLv22::Check);
}

}  // namespace game
