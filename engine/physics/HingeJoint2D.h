#pragma once
// A pin: the two bodies share the anchor point and turn freely about it, optionally driven by a
// motor and held between angle limits. Angles are those of this body relative to the connected
// one, in degrees from where it stood when the joint was made.

#include "engine/physics/Joint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class HingeJoint2D : public Joint2D {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits2D limits() const { return limits_; }
    void SetLimits(JointLimits2D limits);

    /// Degrees from the reference angle, and degrees per second.
    float jointAngle() const;
    float jointSpeed() const;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<HingeJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    void ApplyLive();
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointLimits2D limits_;
};

}  // namespace eng
