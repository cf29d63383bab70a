/*
 * Holds the settings shared by the joints and ties the component to the physics system. Enabling
 * registers it there and disabling takes it out. Setters for what goes into the Box2D definition
 * only store the value and mark the joint dirty, so several changes in a row cost one remake,
 * while the break limits are stored without a remake.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>
#include <limits>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

Joint2D::~Joint2D() {
    // Catches a joint destroyed while still registered, which would leave the system holding a
    // dangling pointer.
    if (registered_ && system_) system_->Unregister(this);
}

void Joint2D::OnEnable() {
    system_ = PhysicsSystem::Of(world());
    system_->Register(this);
}

void Joint2D::OnDisable() {
    // system_ is null until the first OnEnable.
    if (system_) system_->Unregister(this);
}

Rigidbody2D* Joint2D::connectedBody() const {
    return connectedBody_.Get();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Tells a joint tied to the world from one whose connected body was destroyed, as
    // connectedBody() gives null for both. Passing nullptr here clears it.
    hasConnectedBody_ = body != nullptr;
    MarkDirty();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    // Left on, the automatic placement would override this anchor when the joint is next made.
    autoConnectedAnchor_ = false;
    MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConnectedAnchor_ = autoConfigure;
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    MarkDirty();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_) return {};
    // Box2D keeps impulses and wants the inverse step to turn them into forces: with a step of
    // 0.02 s, an impulse of 2 reads as a force of 100.
    b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime());
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime()) : 0;
}

void Joint2D::FillBase(b2JointDef& def, b2Body* a, b2Body* b) const {
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = enableCollision_;
    // Lets code that has only the b2Joint find its component; the pointer must be cast back to
    // Joint2D, not to a derived class.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::Bind(ClassBuilder<Joint2D>& b) {
    // Files cannot write infinity: the largest float stands for "never breaks".
    auto toFile = [](float v) { return std::isinf(v) ? std::numeric_limits<float>::max() : v; };
    // The way back from toFile: the largest float and infinity both load as infinity, while a
    // limit of 500 passes unchanged.
    auto fromFile = [](float v) {
        return v >= std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity() : v;
    };
    b.Property(
         "connectedBody", [](const Joint2D& j) { return Ref<Rigidbody2D>(j.connectedBody()); },
         [](Joint2D& j, Ref<Rigidbody2D> body) { j.SetConnectedBody(body.Get()); })
        .Property("anchor", &Joint2D::anchor, &Joint2D::SetAnchor, Coordinates())
        .Property("connectedAnchor", &Joint2D::connectedAnchor, &Joint2D::SetConnectedAnchor, Coordinates())
        .Property("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor,
                  &Joint2D::SetAutoConfigureConnectedAnchor)
        .Property("enableCollision", &Joint2D::enableCollision, &Joint2D::SetEnableCollision)
        .Property(
            "breakForce", [toFile](const Joint2D& j) { return toFile(j.breakForce()); },
            [fromFile](Joint2D& j, float v) { j.SetBreakForce(fromFile(v)); }, physics_limits::FORCE)
        .Property(
            "breakTorque", [toFile](const Joint2D& j) { return toFile(j.breakTorque()); },
            [fromFile](Joint2D& j, float v) { j.SetBreakTorque(fromFile(v)); }, physics_limits::FORCE)
        .Method("SetConnectedBody", &Joint2D::SetConnectedBody);
}

}  // namespace eng
