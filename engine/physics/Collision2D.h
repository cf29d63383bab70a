#pragma once
// What a collision notification carries: the two colliders, their bodies, the relative velocity
// and the contact points with their normals and solver impulses. The naming follows the engine
// the game was designed on: `collider` is the *other* object's collider and `otherCollider` is the
// receiver's own, so game code ported from it reads the same. Contact points are read from the
// physics contacts on first use; a Collision2D lives only for the hook call that receives it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;
class PhysicsSystem;
class ContactTracker;

/// One point of contact, seen from the receiver.
struct ContactPoint2D {
    Vec2 point;                           ///< world position
    Vec2 normal;                          ///< unit normal pointing from the other collider toward the receiver
    float separation = 0;                 ///< negative while penetrating
    float normalImpulse = 0;              ///< impulse the solver applied along the normal in the last step
    float tangentImpulse = 0;             ///< friction impulse of the last step
    Vec2 relativeVelocity;                ///< velocity of the other body minus the receiver's, at this point
    Collider2D* collider = nullptr;       ///< the other collider
    Collider2D* otherCollider = nullptr;  ///< the receiver's collider
};

struct Collision2D {
    Collider2D* collider = nullptr;         ///< the other collider
    Collider2D* otherCollider = nullptr;    ///< the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       ///< the other collider's body, or nullptr when static
    Rigidbody2D* otherRigidbody = nullptr;  ///< the receiver's body, or nullptr
    GameObject* gameObject = nullptr;       ///< the other collider's object
    Transform* transform = nullptr;         ///< the other collider's transform
    /// Velocity of the other body minus the receiver's: at the moment of impact for an enter, now
    /// for a stay and at the moment of parting for an exit.
    Vec2 relativeVelocity;

    /// The contact points of every touching part of the two colliders; empty for an exit.
    const std::vector<ContactPoint2D>& contacts() const;
    int contactCount() const { return static_cast<int>(contacts().size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts().at(index); }

private:
    friend class ContactTracker;
    const ContactTracker* tracker_ = nullptr;
    size_t pairIndex_ = 0;
    uint64_t pairId_ = 0;
    bool receiverIsA_ = true;
    mutable bool filled_ = false;
    mutable std::vector<ContactPoint2D> contacts_;
};

}  // namespace eng
