/*
 * Turns the mouse state of a frame into hook calls on components. Update picks one collider
 * through the main camera, compares it with the hovered and pressed ones kept from earlier frames,
 * and passes each resulting event to Send, which calls the hook on the object's components. A hook
 * may destroy objects, so colliders are held in Ref and read again after each Send.
 */
#include "engine/physics/PointerEvents.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PointerOverUI.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// The first enabled renderer in component order gives the key, so an object with several is sorted
// by that one alone.
SortKey KeyOf(const Collider2D* c) {
    GameObject* o = c->gameObject();
    for (auto& comp : o->components())
        if (auto* r = dynamic_cast<Renderer*>(comp.get()); r && r->enabled()) return r->sortKey();
    // No renderer: INT_MIN for layer and order puts the collider at the bottom, where z orders it
    // among its like.
    return SortKey{INT_MIN, INT_MIN, c->transform()->position().z, 0};
}
}  // namespace

Collider2D* PointerEvents::Pick(PhysicsSystem& physics, Vec2 worldPoint, uint32_t layerMask) {
    Collider2D* best = nullptr;
    SortKey bestKey;
    // Hits come in creation order, so among equal keys the newest collider wins.
    for (Collider2D* c : physics.OverlapPointAll(worldPoint, layerMask)) {
        SortKey key = KeyOf(c);
        if (!best || !SortKey::Before(key, bestKey)) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

void PointerEvents::Send(Collider2D* target, void (Component::*hook)(), HookMask bit, const char* name) {
    Ref<GameObject> ref(target->gameObject());
    // An index, with the object and the size read afresh each round, because a hook may add or
    // remove components or destroy the object.
    for (size_t i = 0;; ++i) {
        GameObject* o = ref.Get();
        if (!o || i >= o->components().size()) return;
        Component* c = o->components()[i].get();
        if (!c->HasHook(bit) || !c->enabled()) continue;
        SafeCall(c, name, [c, hook] { (c->*hook)(); });
    }
}

void PointerEvents::Update(PhysicsSystem& physics) {
    Camera* camera = Camera::main();
    Collider2D* hit = nullptr;
    if (camera && !ui::PointerOverUI())
        hit = Pick(physics, camera->ScreenToWorldPoint(Input::mousePosition()), layerMask & camera->cullingMask);
    Ref<Collider2D> hitRef(hit);

    // The pointer arrives over an object before it presses it.
    if (hit != hovered_.Get()) {
        if (Collider2D* old = hovered_.Get()) Send(old, &Component::OnMouseExit, hook::MOUSE_EXIT, "OnMouseExit");
        hovered_ = hitRef;
        if ((hit = hitRef.Get())) Send(hit, &Component::OnMouseEnter, hook::MOUSE_ENTER, "OnMouseEnter");
    }

    hit = hitRef.Get();
    bool down = Input::GetMouseButtonDown();
    if (down) {
        pressed_ = hit;
        if (hit) Send(hit, &Component::OnMouseDown, hook::MOUSE_DOWN, "OnMouseDown");
    }
    if (Input::GetMouseButtonUp()) {
        if (Collider2D* p = pressed_.Get()) {
            Ref<Collider2D> pressedRef = pressed_;
            // Cleared before the hooks run; the local Ref then tells whether the object outlived
            // the first one.
            pressed_.Reset();
            if (hitRef.Get() == p)
                Send(p, &Component::OnMouseUpAsButton, hook::MOUSE_UP_AS_BUTTON, "OnMouseUpAsButton");
            if ((p = pressedRef.Get())) Send(p, &Component::OnMouseUp, hook::MOUSE_UP, "OnMouseUp");
        }
    } else if (!down && Input::GetMouseButton()) {
        if (Collider2D* p = pressed_.Get()) Send(p, &Component::OnMouseDrag, hook::MOUSE_DRAG, "OnMouseDrag");
    }
}

}  // namespace eng
