#include "engine/physics/WheelJoint2D.h"

#include <cmath>
#include <utility>
#include "engine/data/ClassBuilder.h"

namespace eng {

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    suspension_ = suspension;
    MarkDirty();
}
void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyLive();
}
void WheelJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplyLive();
}

void WheelJoint2D::ApplyLive() {
    auto* j = static_cast<b2WheelJoint*>(joint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * DEG2RAD);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->GetBodyB()->SetAwake(true);
}

float WheelJoint2D::jointSpeed() const {
    auto* j = static_cast<b2WheelJoint*>(joint());
    return j ? j->GetJointAngularSpeed() * RAD2DEG : 0;
}

b2Joint* WheelJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    // Box2D's wheel joint runs from the chassis (body A) to the wheel (body B): here this
    // object is the chassis, so the sides swap.
    b2WheelJointDef def;
    FillBase(def, b, a);
    def.localAnchorA = b->GetLocalPoint(anchorB);
    def.localAnchorB = a->GetLocalPoint(anchorA);
    float r = suspension_.angle * DEG2RAD;
    def.localAxisA = b->GetLocalVector({std::cos(r), std::sin(r)});
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * DEG2RAD;
    def.maxMotorTorque = motor_.maxMotorTorque;
    if (suspension_.frequency > 0)
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, b, a);
    return world.CreateJoint(&def);
}

void WheelJoint2D::Bind(ClassBuilder<WheelJoint2D>& b) {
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
        .Property("suspensionFrequency", getFrequency, setFrequency)
        .Property("suspensionDampingRatio", getDamping, setDamping)
        .Property("suspensionAngle", getAngle, setAngle)
        .Property("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::SetUseMotor)
        .Property(
            "motorSpeed", [](const WheelJoint2D& j) { return j.motor().motorSpeed; },
            [](WheelJoint2D& j, float v) {
                j.SetMotor({v, j.motor().maxMotorTorque});
            })
        .Property(
            "maxMotorTorque", [](const WheelJoint2D& j) { return j.motor().maxMotorTorque; },
            [](WheelJoint2D& j, float v) {
                j.SetMotor({j.motor().motorSpeed, v});
            });
}

}  // namespace eng
