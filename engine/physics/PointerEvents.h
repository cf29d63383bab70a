#pragma once
// The per-object pointer hooks. Each frame, before the fixed steps, the collider under the
// pointer is picked: among the colliders containing the pointer's world point (through the main
// camera) on the pickable layers, the one drawn on top (its object's renderer's sorting layer,
// order and depth; colliders without a renderer lie under every drawn one). Then:
//
//   hover change OnMouseExit on the old object, OnMouseEnter on the new one (first)
//   press        OnMouseDown on the picked object; it becomes the pressed object
//   held         OnMouseDrag on the pressed object every later frame, wherever the pointer is
//   release      OnMouseUpAsButton when the pointer is still over the pressed object, then
//                OnMouseUp on it
//
// A press while the pointer is over the UI (ui::PointerOverUI) reaches no object, and nothing
// under the UI counts as hovered.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace eng {

class PhysicsSystem;

class PointerEvents {
public:
    /// Layers whose colliders take the pointer: the ones rays see by default.
    uint32_t layerMask = Physics2D::DEFAULT_RAYCAST_LAYERS;

    /// Picks and sends the hooks of this frame.
    void Update(PhysicsSystem& physics);
    /// The collider drawn on top at the world point, or nullptr.
    static Collider2D* Pick(PhysicsSystem& physics, Vec2 worldPoint, uint32_t layerMask);

    Collider2D* hovered() const { return hovered_.Get(); }
    Collider2D* pressed() const { return pressed_.Get(); }

private:
    static void Send(Collider2D* target, void (Component::*hook)(), HookMask bit, const char* name);
    Ref<Collider2D> hovered_, pressed_;
};

}  // namespace eng
