/*
 * Stores a joint's motor settings and pushes them into the live Box2D joint. Both setters save
 * first and then call the virtual ApplyLive, which picks the concrete joint type and passes the
 * values through one template.
 */
#include "engine/physics/MotorizedJoint2D.h"

namespace eng {

namespace {

// Box2D's motorised joints have the same calls but no common base.
template <class J>
void Drive(J& j, bool use, float speed, float strength) {
    j.EnableMotor(use);
    j.SetMotorSpeed(speed);
    if constexpr (std::is_same_v<J, b2PrismaticJoint>)
        j.SetMaxMotorForce(strength);
    else
        j.SetMaxMotorTorque(strength);
}

}  // namespace

void MotorizedJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyLive();
}

void MotorizedJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplyLive();
}

void MotorizedJoint2D::ApplyLive() {
    b2Joint* j = joint();
    if (!j) return;
    // Only the speed is scaled: with a DEG2RAD scale, 180 degrees per second becomes about 3.14
    // radians per second, while the strength goes through unchanged.
    float speed = motor_.motorSpeed * unitScale_;
    switch (j->GetType()) {
        case e_revoluteJoint: Drive(*static_cast<b2RevoluteJoint*>(j), useMotor_, speed, motor_.maxMotorTorque); break;
        case e_prismaticJoint:
            Drive(*static_cast<b2PrismaticJoint*>(j), useMotor_, speed, motor_.maxMotorTorque);
            break;
        case e_wheelJoint: Drive(*static_cast<b2WheelJoint*>(j), useMotor_, speed, motor_.maxMotorTorque); break;
        default: break;
    }
    j->GetBodyB()->SetAwake(true);
}

}  // namespace eng
