#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include "engine/data/ClassBuilder.h"

namespace eng {

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyLive();
}
void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplyLive();
}
void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyLive();
}
void HingeJoint2D::SetLimits(JointLimits2D limits) {
    limits_ = limits;
    ApplyLive();
}

void HingeJoint2D::ApplyLive() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * DEG2RAD);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(limits_.min, limits_.max) * DEG2RAD, std::max(limits_.min, limits_.max) * DEG2RAD);
    j->GetBodyB()->SetAwake(true);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * RAD2DEG : 0;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * RAD2DEG : 0;
}

b2Joint* HingeJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2RevoluteJointDef def;
    FillBase(def, a, b);
    def.localAnchorA = a->GetLocalPoint(anchorA);
    def.localAnchorB = b->GetLocalPoint(anchorB);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * DEG2RAD;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * DEG2RAD;
    def.upperAngle = std::max(limits_.min, limits_.max) * DEG2RAD;
    return world.CreateJoint(&def);
}

void HingeJoint2D::Bind(ClassBuilder<HingeJoint2D>& b) {
    b.Base<Joint2D>()
        .Property("useMotor", &HingeJoint2D::useMotor, &HingeJoint2D::SetUseMotor)
        .Property(
            "motorSpeed", [](const HingeJoint2D& j) { return j.motor().motorSpeed; },
            [](HingeJoint2D& j, float v) {
                j.SetMotor({v, j.motor().maxMotorTorque});
            })
        .Property(
            "maxMotorTorque", [](const HingeJoint2D& j) { return j.motor().maxMotorTorque; },
            [](HingeJoint2D& j, float v) {
                j.SetMotor({j.motor().motorSpeed, v});
            })
        .Property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::SetUseLimits)
        .Property(
            "lowerAngle", [](const HingeJoint2D& j) { return j.limits().min; },
            [](HingeJoint2D& j, float v) {
                j.SetLimits({v, j.limits().max});
            })
        .Property(
            "upperAngle", [](const HingeJoint2D& j) { return j.limits().max; },
            [](HingeJoint2D& j, float v) {
                j.SetLimits({j.limits().min, v});
            })
        .Method("SetUseMotor", &HingeJoint2D::SetUseMotor);
}

}  // namespace eng
