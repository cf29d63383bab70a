/*
 * Reacts to being carried, dropped and landing hard. OnDrag makes the body kinematic and lets
 * Update move the shade; OnEndDrag gives the body back to physics; a collision turns contact
 * impulses into a force and may call Break. The flag isDeactive links the parts: once set, it
 * stops a second break and the steps of OnEndDrag.
 */
#include "game/mechanics/Lv17Drag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Lv17ObjDrag::Awake() {
    if (!rb) rb = gameObject()->GetComponent<eng::Rigidbody2D>();
}

void Lv17ObjDrag::Update() {
    if (!isMoveShade || !shadeTrans) return;
    eng::Vec3 own = transform()->position(), shade = shadeTrans->position();
    // The shade follows sideways only: it keeps its own height, and its z is set to 0.
    shadeTrans->SetPosition({own.x, shade.y, 0});
}

void Lv17ObjDrag::OnDrag() {
    isMoveShade = true;
    if (rb) rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
}

void Lv17ObjDrag::OnEndDrag() {
    if (isDeactive) return;
    if (rb) {
        rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
        // The fall starts from rest, so speed left from the carry doesn't add to the landing
        // force.
        rb->SetVelocity({0, 0});
    }
    isMoveShade = false;
}

void Lv17ObjDrag::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
    float impulse = 0;
    for (const eng::ContactPoint2D& c : collision.contacts()) impulse += c.normalImpulse;
    // Impulse over one step's time gives force: with a 0.02 s step and the default limit of 1368,
    // a total of 30 gives 1500 and breaks, while 27 gives 1350 and holds.
    float force = impulse / eng::Time::fixedDeltaTime();
    eng::Log("Force: " + std::to_string(force));
    if (force > forceToBreak) Break();
}

void Lv17ObjDrag::Break() {
    if (isDeactive) return;
    // Set before the actions run, so an action that calls Break again returns at once.
    isDeactive = true;
    actionBreak.Invoke();
}

void Lv17ObjDrag::Bind(eng::ClassBuilder<Lv17ObjDrag>& b) {
    b.Field("rb", &Lv17ObjDrag::rb)
        .Field("shadeTrans", &Lv17ObjDrag::shadeTrans)
        .Field("forceToBreak", &Lv17ObjDrag::forceToBreak)
        .Field("actionBreak", &Lv17ObjDrag::actionBreak)
        .Method("Break", &Lv17ObjDrag::Break)
        .Method("SetUnbreakable", &Lv17ObjDrag::SetUnbreakable);
}

void Lv17Drag::Bind(eng::ClassBuilder<Lv17Drag>& b) {
    b.Base<PickDragController>().Method("ResetState", &Lv17Drag::ResetState);
}

}  // namespace game
