#include "engine/physics/SliderJoint2D.h"

#include <algorithm>
#include <cmath>
#include "engine/data/ClassBuilder.h"

namespace eng {

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    MarkDirty();
}
void SliderJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyLive();
}
void SliderJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplyLive();
}
void SliderJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyLive();
}
void SliderJoint2D::SetLimits(JointLimits2D limits) {
    limits_ = limits;
    ApplyLive();
}

void SliderJoint2D::ApplyLive() {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed);
    j->SetMaxMotorForce(motor_.maxMotorTorque);
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
    j->GetBodyB()->SetAwake(true);
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointTranslation() : 0;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointSpeed() : 0;
}

b2Joint* SliderJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2PrismaticJointDef def;
    FillBase(def, a, b);
    def.localAnchorA = a->GetLocalPoint(anchorA);
    def.localAnchorB = b->GetLocalPoint(anchorB);
    float r = angle_ * DEG2RAD;
    def.localAxisA = a->GetLocalVector({std::cos(r), std::sin(r)});
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed;
    def.maxMotorForce = motor_.maxMotorTorque;
    def.enableLimit = useLimits_;
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    return world.CreateJoint(&def);
}

void SliderJoint2D::Bind(ClassBuilder<SliderJoint2D>& b) {
    b.Base<Joint2D>()
        .Property("angle", &SliderJoint2D::angle, &SliderJoint2D::SetAngle)
        .Property("useMotor", &SliderJoint2D::useMotor, &SliderJoint2D::SetUseMotor)
        .Property(
            "motorSpeed", [](const SliderJoint2D& j) { return j.motor().motorSpeed; },
            [](SliderJoint2D& j, float v) {
                j.SetMotor({v, j.motor().maxMotorTorque});
            })
        .Property(
            "maxMotorForce", [](const SliderJoint2D& j) { return j.motor().maxMotorTorque; },
            [](SliderJoint2D& j, float v) {
                j.SetMotor({j.motor().motorSpeed, v});
            })
        .Property("useLimits", &SliderJoint2D::useLimits, &SliderJoint2D::SetUseLimits)
        .Property(
            "lowerTranslation", [](const SliderJoint2D& j) { return j.limits().min; },
            [](SliderJoint2D& j, float v) {
                j.SetLimits({v, j.limits().max});
            })
        .Property(
            "upperTranslation", [](const SliderJoint2D& j) { return j.limits().max; },
            [](SliderJoint2D& j, float v) {
                j.SetLimits({j.limits().min, v});
            });
}

}  // namespace eng
