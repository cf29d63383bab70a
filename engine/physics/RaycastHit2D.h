#pragma once
// The result of a ray cast: which collider was hit, where, and how far along the ray. A default
// hit (no collider) reads as false.

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  ///< the collider's body, or nullptr when static
    Transform* transform = nullptr;    ///< the collider's transform
    Vec2 point;                        ///< world position of the hit
    Vec2 normal;                       ///< surface normal at the hit (against the ray inside a collider)
    float distance = 0;                ///< from the origin, in world units
    float fraction = 0;                ///< distance over the ray's length (0 for a point query)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
