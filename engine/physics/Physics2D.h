#pragma once
// The queries and settings game code reaches for, in the familiar static form. Each works on the
// current world's physics (an empty answer when it has none) and syncs moved or new colliders
// first. Triggers are included (PhysicsSettings::queriesHitTriggers). Orders are deterministic:
// ray hits nearest first, then older colliders first; overlaps in collider creation order.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;

class Physics2D {
public:
    /// Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr float INFINITE_DISTANCE = 1e6f;

    /// The first hit along the ray. A zero direction (or distance) asks which colliders contain
    /// the origin, so the first of those is the hit, at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    /// Every hit, one per collider, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                                uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    /// A box of the given size turned by angle degrees about its centre.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    /// Whether the two colliders touched in the last step.
    static bool IsTouching(const Collider2D* a, const Collider2D* b);

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    /// Stops (or restores) contacts between two layers, in every world.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that collide with the given one.
    static uint32_t GetLayerCollisionMask(int layer);
};

}  // namespace eng
