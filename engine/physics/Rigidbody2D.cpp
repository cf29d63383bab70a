/*
 * Puts a component face on a Box2D body. Setters store the value, clamped where a range applies,
 * and pass it on when a body exists; getters read the live body and mostly fall back to the stored
 * value or the transform without one. PhysicsSystem is reached through Register and Unregister as
 * the component is enabled and disabled. Changes to type, mass and constraints raise dirty flags
 * for work that needs the system, and Prepare runs a sync before a force if the mass is still
 * pending. Angles are in degrees here and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {

namespace {
b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

// The same guarded step as OnDisable, for a component destroyed while it still has a body.
Rigidbody2D::~Rigidbody2D() {
    if (body_ && system_) system_->Unregister(this);
}

// Looks the system up at each enable and installs it when missing. The component must be in a
// world by then, as Of gives nullptr without one.
void Rigidbody2D::OnEnable() {
    system_ = PhysicsSystem::Of(world());
    system_->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (body_ && system_) system_->Unregister(this);
}

b2BodyType Rigidbody2D::Box2DType() const {
    switch (type_) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Box2D recomputes a body's mass from its fixtures when the type changes, so an explicit mass has
// to be applied again; the axis lock is flagged with it. Without a body the stored type is enough.
void Rigidbody2D::ApplyType() {
    if (!body_) return;
    body_->SetType(Box2DType());
    body_->SetSleepingAllowed(AllowsSleep());
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    massDirty_ = lockDirty_ = true;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    ApplyType();
}

// With auto mass the value comes from the body's fixtures; until there is a body, the last set
// mass is returned.
float Rigidbody2D::mass() const {
    return useAutoMass_ && body_ ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // The floor comes after the clamp, so a mass of 0 is stored as 0.0001 and a dynamic body keeps
    // a positive mass.
    mass_ = std::max(1e-4f, physics_limits::Clamp(mass, physics_limits::MASS));
    massDirty_ = true;
    if (system_) system_->ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    massDirty_ = true;
    if (system_) system_->ApplyMass(this);
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    b2Vec2 c = body_->GetLocalCenter();
    // Box2D reports inertia about the body origin.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::centerOfMass() const {
    return body_ ? V(body_->GetLocalCenter()) : Vec2{};
}
Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? V(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = physics_limits::Clamp(scale, physics_limits::GRAVITY_SCALE);
    if (body_) body_->SetGravityScale(gravityScale_);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = physics_limits::Clamp(drag, physics_limits::DRAG);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = physics_limits::Clamp(drag, physics_limits::DRAG);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? V(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // The clamped value is kept as well, since velocity() returns it while there is no body.
    velocity_ = physics_limits::Clamp(v, physics_limits::SPEED);
    if (body_) body_->SetLinearVelocity(B(velocity_));
    restoreVelocity_ = false;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * RAD2DEG : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = physics_limits::Clamp(degreesPerSecond, physics_limits::ANGULAR_SPEED);
    // The stored value stays in degrees: 180 is passed to Box2D as about 3.14.
    if (body_) body_->SetAngularVelocity(angularVelocity_ * DEG2RAD);
    restoreAngular_ = false;
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Bits outside FreezeAll are dropped. Frozen rotation takes effect at once through the body,
    // while the position axes wait for the dirty flag.
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    lockDirty_ = true;
    if (body_) body_->SetFixedRotation(freezeRotation());
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
    // Must follow SetEnabled. Bodies that fell asleep while this one was out of the simulation
    // would otherwise not notice its return.
    if (body_ && simulated && system_) system_->WakeAround(body_);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(AllowsSleep());
}

Vec2 Rigidbody2D::position() const {
    return body_ ? V(body_->GetPosition()) : transform()->position().xy();
}

// Writes the transform, keeping its z, and then moves the body at once; position() reads the body
// and would return the old place otherwise.
void Rigidbody2D::SetPosition(Vec2 p) {
    Vec3 now = transform()->position();
    transform()->SetPosition({p.x, p.y, now.z});
    if (system_ && body_) system_->Teleport(this);
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * RAD2DEG : transform()->angle();
}

void Rigidbody2D::SetRotation(float degrees) {
    // The x and y angles are kept, as physics turns the object about z alone.
    Vec3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, degrees});
    if (system_ && body_) system_->Teleport(this);
}

// Prepare comes first because an impulse is divided by the mass on the spot: 6 on a mass of 2 adds
// 3 to the velocity now. A force is gathered on the body and acts during the next step. Bodies
// that are not dynamic ignore both, and a sleeping one is woken.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    Prepare();
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(B(force), true);
    } else {
        body_->ApplyForceToCenter(B(force), true);
    }
}

// Turns the force from the body's axes to the world's, leaving its length alone: at 90 degrees (1,
// 0) becomes (0, 1).
void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    AddForce(V(body_->GetWorldVector(B(force))), mode);
}

// The point is in world space. Off the centre of mass the push also turns the body: force (0, 2)
// applied one unit to the right of it gives a torque of 2.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    Prepare();
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(B(force), B(point), true);
    } else {
        body_->ApplyForce(B(force), B(point), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    Prepare();
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::Prepare() {
    // A body made this frame has no mass until its colliders are built: an impulse would be lost.
    if (massDirty_ && system_) system_->Sync();
}

// Moves nothing by itself: it records a target for the physics step, and a later call replaces an
// earlier one.
void Rigidbody2D::MovePosition(Vec2 p) {
    moveTo_ = physics_limits::Clamp(p, Coordinates());
}
void Rigidbody2D::MoveRotation(float degrees) {
    rotateTo_ = physics_limits::Clamp(degrees, physics_limits::ANGLE);
}

// Adds the spin's share to the linear velocity: at 2 radians per second, a point 3 units right of
// the centre of mass gains (0, 6).
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B(worldPoint))) : Vec2{};
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D zeroes the velocities of a body put to sleep, which would stop a moving kinematic one,
    // so those are left awake.
    if (body_ && type_ != RigidbodyType2D::Kinematic) body_->SetAwake(false);
}

// Asks the attached colliders in turn, so a body without any touches nothing.
bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    for (Collider2D* c : attached_)
        if (c->IsTouching(collider)) return true;
    return false;
}

bool Rigidbody2D::IsTouchingLayers(uint32_t layerMask) const {
    for (Collider2D* c : attached_)
        if (c->IsTouchingLayers(layerMask)) return true;
    return false;
}

void Rigidbody2D::Bind(ClassBuilder<Rigidbody2D>& b) {
    Enums::Register<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                         {"Kinematic", RigidbodyType2D::Kinematic},
                                                         {"Static", RigidbodyType2D::Static}});
    Enums::Register<CollisionDetectionMode2D>(
        "CollisionDetectionMode2D",
        {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
    Enums::Register<RigidbodySleepMode2D>("RigidbodySleepMode2D", {{"NeverSleep", RigidbodySleepMode2D::NeverSleep},
                                                                   {"StartAwake", RigidbodySleepMode2D::StartAwake},
                                                                   {"StartAsleep", RigidbodySleepMode2D::StartAsleep}});
    // Data goes through the same setters as code, so values loaded from it are clamped and reach a
    // live body too.
    b.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass, physics_limits::MASS)
        .Property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::SetUseAutoMass)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale,
                  physics_limits::GRAVITY_SCALE)
        .Property("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag, physics_limits::DRAG)
        .Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag, physics_limits::DRAG)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity, physics_limits::SPEED)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity,
                  physics_limits::ANGULAR_SPEED)
        .Property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::SetConstraints)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Property("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode,
                  &Rigidbody2D::SetCollisionDetectionMode)
        .Property("sleepMode", &Rigidbody2D::sleepMode, &Rigidbody2D::SetSleepMode)
        .Method("SetIsKinematic", &Rigidbody2D::SetIsKinematic)
        .Method("SetSimulated", &Rigidbody2D::SetSimulated)
        .Method("SetFreezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Method("SetGravityScale", &Rigidbody2D::SetGravityScale)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep);
}

}  // namespace eng
