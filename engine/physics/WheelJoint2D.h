#pragma once
// A wheel on a sprung axle: this object is the chassis and the connected body is the wheel,
// which turns freely (or by the motor, in degrees per second) and moves along the suspension
// axis (degrees in the world, 90 is straight up) against a spring.

#include "engine/physics/MotorizedJoint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;
};

class WheelJoint2D : public MotorizedJoint2D {
    ENG_CLASS(WheelJoint2D)

public:
    WheelJoint2D() : MotorizedJoint2D(DEG2RAD) {}

    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D suspension);

    /// The wheel's turning speed relative to the chassis, degrees per second.
    float jointSpeed() const;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<WheelJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    JointSuspension2D suspension_;
};

}  // namespace eng
