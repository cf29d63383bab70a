/*
 * Makes a b2RevoluteJoint from the inherited anchors, motor and limits, and reads its angle and
 * speed back in degrees, or 0 while there is no joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/data/ClassBuilder.h"

namespace eng {

float HingeJoint2D::jointAngle() const {
    return ReadLive(&b2RevoluteJoint::GetJointAngle) * RAD2DEG;
}

float HingeJoint2D::jointSpeed() const {
    return ReadLive(&b2RevoluteJoint::GetJointSpeed) * RAD2DEG;
}

b2Joint* HingeJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2RevoluteJointDef def;
    FillAnchors(def, a, b, anchorA, anchorB);
    // Makes the present pose angle zero, so limits count from here and not from the bodies' world
    // angles.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    FillMotor(def);
    FillLimits(def);
    return world.CreateJoint(&def);
}

void HingeJoint2D::Bind(ClassBuilder<HingeJoint2D>& b) {
    b.Base<Joint2D>();
    BindMotor(b, "maxMotorTorque");
    BindLimits(b, "lowerAngle", "upperAngle");
    b.Method("SetUseMotor", &HingeJoint2D::SetUseMotor);
}

}  // namespace eng
