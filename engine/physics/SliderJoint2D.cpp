/*
 * Builds a Box2D prismatic joint from the stored angle, anchors, motor and limits; setters only
 * mark the joint dirty, while translation and speed are read from the live joint.
 */
#include "engine/physics/SliderJoint2D.h"

#include <cmath>
#include "engine/data/ClassBuilder.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    MarkDirty();
}

float SliderJoint2D::jointTranslation() const {
    return ReadLive(&b2PrismaticJoint::GetJointTranslation);
}

float SliderJoint2D::jointSpeed() const {
    return ReadLive(&b2PrismaticJoint::GetJointSpeed);
}

b2Joint* SliderJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2PrismaticJointDef def;
    FillAnchors(def, a, b, anchorA, anchorB);
    float r = angle_ * DEG2RAD;
    // The world direction becomes fixed in body a's frame, so the line turns with a: angle 90 on a
    // body rotated by 90 degrees gives local (1, 0).
    def.localAxisA = a->GetLocalVector({std::cos(r), std::sin(r)});
    // Keeps the bodies' present relative rotation instead of forcing them to align.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    FillMotor(def);
    FillLimits(def);
    return world.CreateJoint(&def);
}

void SliderJoint2D::Bind(ClassBuilder<SliderJoint2D>& b) {
    b.Base<Joint2D>().Property("angle", &SliderJoint2D::angle, &SliderJoint2D::SetAngle, physics_limits::ANGLE);
    BindMotor(b, "maxMotorForce");
    BindLimits(b, "lowerTranslation", "upperTranslation");
}

}  // namespace eng
