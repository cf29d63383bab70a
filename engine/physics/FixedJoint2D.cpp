/*
 * Makes a b2WeldJoint that holds the angle the bodies have to each other at that moment.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/data/ClassBuilder.h"

namespace eng {

b2Joint* FixedJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2WeldJointDef def;
    FillAnchors(def, a, b, anchorA, anchorB);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    // The bodies' inertia sets the stiffness; at frequency 0 it stays 0, a rigid weld.
    if (frequency() > 0) b2AngularStiffness(def.stiffness, def.damping, frequency(), dampingRatio(), a, b);
    return world.CreateJoint(&def);
}

void FixedJoint2D::Bind(ClassBuilder<FixedJoint2D>& b) {
    b.Base<Joint2D>();
    BindSpring(b);
}

}  // namespace eng
