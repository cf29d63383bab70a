#include "engine/physics/FixedJoint2D.h"

#include <algorithm>
#include "engine/data/ClassBuilder.h"

namespace eng {

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    MarkDirty();
}
void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    MarkDirty();
}

b2Joint* FixedJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2WeldJointDef def;
    FillBase(def, a, b);
    def.localAnchorA = a->GetLocalPoint(anchorA);
    def.localAnchorB = b->GetLocalPoint(anchorB);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, a, b);
    return world.CreateJoint(&def);
}

void FixedJoint2D::Bind(ClassBuilder<FixedJoint2D>& b) {
    b.Base<Joint2D>()
        .Property("frequency", &FixedJoint2D::frequency, &FixedJoint2D::SetFrequency)
        .Property("dampingRatio", &FixedJoint2D::dampingRatio, &FixedJoint2D::SetDampingRatio);
}

}  // namespace eng
