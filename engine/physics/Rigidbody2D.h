#pragma once
// A body that physics moves: dynamic (forces, gravity, collisions), kinematic (moved by its
// velocity or MovePosition, pushes dynamic bodies, never pushed) or static. Colliders on its
// object and on children without a body of their own move with it. After every step a dynamic
// or moving kinematic body writes its pose back to the transform; a transform moved by code
// moves the body before the next step (a teleport).
//
// Units: positions in world units, rotations and angular velocities in degrees, torque in
// Box2D's units (radians). Values set before the body exists are kept and applied on creation.
// Kinematic bodies never sleep, so their trigger contacts are always current.

#include <box2d/box2d.h>

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class ClassBuilder;

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

/// Bits of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody2D : public Component {
    ENG_CLASS(Rigidbody2D)

public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    /// The body's mass. With useAutoMass it follows the colliders' areas and densities.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    /// Rotational inertia about the centre of mass.
    float inertia() const;
    /// Centre of mass in the body's local frame, and in the world.
    Vec2 centerOfMass() const;
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular damping.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// RigidbodyConstraints2D bits. Frozen axes hold the position the body had when they were
    /// set (or when it was last moved by code).
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);

    /// An unsimulated body takes no part in anything: no contacts, no queries, no joints.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    /// The body's pose; setting them teleports the body and its transform at once.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;
    void SetRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// A force in the body's own axes.
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to the position during the next step, with the velocity that takes it
    /// there, so it carries and pushes what it touches. The velocity is restored afterwards.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);
    /// The velocity of the body at a world point.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    /// Whether one of the body's colliders touched the collider in the last step.
    bool IsTouching(const Collider2D* collider) const;
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;
    int attachedColliderCount() const { return static_cast<int>(attached_.size()); }
    const std::vector<Collider2D*>& attachedColliders() const { return attached_; }
    /// The Box2D body while the component is enabled on an active object.
    b2Body* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<Rigidbody2D>& b);

private:
    friend class PhysicsSystem;
    friend class Collider2D;
    b2BodyType Box2DType() const;
    /// Whether Box2D may put the body to sleep: never when kinematic or set to NeverSleep.
    bool AllowsSleep() const {
        return type_ != RigidbodyType2D::Kinematic && sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    }
    void Prepare();
    void ApplyType();

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = 0;
    bool simulated_ = true;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    Vec2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise

    std::vector<Collider2D*> attached_;
    b2Joint* axisLock_ = nullptr;  // holds frozen axes against the ground body
    bool massDirty_ = true;
    bool lockDirty_ = true;
    uint64_t revision_ = 0;  // the transform's world revision last seen
    std::optional<Vec2> moveTo_;
    std::optional<float> rotateTo_;
    b2Vec2 savedVelocity_;
    float savedAngular_ = 0;
    bool restoreVelocity_ = false, restoreAngular_ = false;
};

}  // namespace eng
