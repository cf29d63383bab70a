#pragma once
// Lets this body slide along a line through the anchor without turning relative to the
// connected body. The line's angle is in degrees in the world when the joint is made (0 is
// along x); the motor's maxMotorTorque is its force here, and limits are in world units.

#include "engine/physics/Joint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class SliderJoint2D : public Joint2D {
public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits2D limits() const { return limits_; }
    void SetLimits(JointLimits2D limits);

    float jointTranslation() const;
    float jointSpeed() const;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<SliderJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    void ApplyLive();
    float angle_ = 0;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointLimits2D limits_;
};

}  // namespace eng
