/*
 * Makes a Box2D distance joint that is either springy or rigid, depending on the frequency.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/data/ClassBuilder.h"

namespace eng {

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2DistanceJointDef def;
    FillDistance(def, a, b, anchorA, anchorB);
    if (frequency() > 0) {
        b2LinearStiffness(def.stiffness, def.damping, frequency(), dampingRatio(), a, b);
        // The wide length range leaves the distance to the spring alone.
        def.minLength = 0;
        def.maxLength = 1e6f;
    } else {
        // Equal limits leave no slack, which makes the joint a rigid rod.
        def.minLength = def.maxLength = distance();
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::Bind(ClassBuilder<SpringJoint2D>& b) {
    b.Base<Joint2D>();
    BindDistance(b);
    BindSpring(b);
}

}  // namespace eng
