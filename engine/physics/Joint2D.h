#pragma once
// The base of the 2D joints. A joint lives on an object with a Rigidbody2D and ties that body to
// its connected body, or to a fixed point in the world when none is set. Anchors are in the
// local space of each side (the connected anchor is a world point without a connected body);
// with autoConfigureConnectedAnchor the connected anchor is placed where the own anchor is when
// the joint is made.
//
// The Box2D joint is made lazily, before the next step, whenever both sides exist. Disabling or
// destroying either side removes it; a joint whose connected body was destroyed stays removed.
// A joint whose reaction force passes breakForce (or torque passes breakTorque) breaks: the
// Box2D joint goes at once and the component is destroyed at the end of the frame.

#include <box2d/box2d.h>

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class ClassBuilder;

class Rigidbody2D;
class PhysicsSystem;

class Joint2D : public Component {
    ENG_CLASS(Joint2D)

public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const;
    /// nullptr ties the joint to the world.
    void SetConnectedBody(Rigidbody2D* body);
    /// The body on this joint's own object.
    Rigidbody2D* attachedRigidbody() const;

    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    /// The force and torque the joint applied in the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    /// Whether the Box2D joint exists now.
    bool isConnected() const { return joint_ != nullptr; }
    bool broken() const { return broken_; }
    b2Joint* joint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<Joint2D>& b);

protected:
    /// Makes the Box2D joint between a (the connected body or the ground) and b (own body), with
    /// world anchors on each.
    virtual b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) = 0;
    /// Asks for the joint to be made again before the next step.
    void MarkDirty() { dirty_ = true; }
    /// What read gives on the Box2D joint (of type J), or 0 while there is none.
    template <class J>
    float ReadLive(float (J::*read)() const) const {
        auto* j = static_cast<const J*>(joint_);
        return j ? (j->*read)() : 0;
    }
    /// Fills the common part of a joint definition and its two anchors, world points taken into
    /// the local frames of a and b.
    template <class Def>
    void FillAnchors(Def& def, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) const {
        FillBase(def, a, b);
        def.localAnchorA = a->GetLocalPoint(anchorA);
        def.localAnchorB = b->GetLocalPoint(anchorB);
    }

private:
    friend class PhysicsSystem;

    void FillBase(b2JointDef& def, b2Body* a, b2Body* b) const;

    PhysicsSystem* system_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool dirty_ = true;
    bool broken_ = false;
    Ref<Rigidbody2D> connectedBody_;
    bool hasConnectedBody_ = false;  // set to a body; stays true when that body is destroyed
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
};

}  // namespace eng
