#include "engine/physics/Joint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

Joint2D::~Joint2D() {
    if (registered_ && system_) system_->Unregister(this);
}

void Joint2D::OnEnable() {
    system_ = PhysicsSystem::Of(world());
    system_->Register(this);
}

void Joint2D::OnDisable() {
    if (system_) system_->Unregister(this);
}

Rigidbody2D* Joint2D::connectedBody() const { return connectedBody_.Get(); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr; }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    hasConnectedBody_ = body != nullptr;
    MarkDirty();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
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
    b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime());
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime()) : 0; }

void Joint2D::FillBase(b2JointDef& def, b2Body* a, b2Body* b) const {
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
}

}  // namespace eng
