/*
 * Builds a Box2D wheel joint from the suspension settings and the motor, and exposes those
 * settings to data one by one. A changed suspension marks the joint dirty. Create then reads the
 * stored values afresh, so the axis follows the chassis rotation at that moment.
 */
#include "engine/physics/WheelJoint2D.h"

#include <cmath>
#include <utility>
#include "engine/data/ClassBuilder.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    suspension_ = suspension;
    MarkDirty();
}

float WheelJoint2D::jointSpeed() const {
    // Box2D reports radians per second.
    return ReadLive(&b2WheelJoint::GetJointAngularSpeed) * RAD2DEG;
}

b2Joint* WheelJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    // Box2D's wheel joint runs from the chassis (body A) to the wheel (body B): here this
    // object is the chassis, so the sides swap.
    b2WheelJointDef def;
    FillAnchors(def, b, a, anchorB, anchorA);
    float r = suspension_.angle * DEG2RAD;
    // The axis is stored in the chassis frame and tilts with it; angle 90 on an unrotated chassis
    // gives (0, 1).
    def.localAxisA = b->GetLocalVector({std::cos(r), std::sin(r)});
    FillMotor(def);
    // At 0 the stiffness and damping keep their zero defaults, so no spring force acts along the
    // axis.
    if (suspension_.frequency > 0)
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, b, a);
    return world.CreateJoint(&def);
}

void WheelJoint2D::Bind(ClassBuilder<WheelJoint2D>& b) {
    // Makes a getter and setter for one suspension field. The setter changes a copy and passes it
    // to SetSuspension, so the other fields survive and the joint is marked dirty.
    auto suspension = [](float JointSuspension2D::*field) {
        return std::pair{[field](const WheelJoint2D& j) { return j.suspension().*field; },
                         [field](WheelJoint2D& j, float v) {
                             JointSuspension2D s = j.suspension();
                             s.*field = v;
                             j.SetSuspension(s);
                         }};
    };
    auto [getFrequency, setFrequency] = suspension(&JointSuspension2D::frequency);
    auto [getDamping, setDamping] = suspension(&JointSuspension2D::dampingRatio);
    auto [getAngle, setAngle] = suspension(&JointSuspension2D::angle);
    b.Base<Joint2D>()
        .Property("suspensionFrequency", getFrequency, setFrequency, physics_limits::SPRING_FREQUENCY)
        .Property("suspensionDampingRatio", getDamping, setDamping, physics_limits::DAMPING_RATIO)
        .Property("suspensionAngle", getAngle, setAngle, physics_limits::ANGLE);
    BindMotor(b, "maxMotorTorque");
}

}  // namespace eng
