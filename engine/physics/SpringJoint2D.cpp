#include "engine/physics/SpringJoint2D.h"

#include <algorithm>
#include "engine/data/ClassBuilder.h"

namespace eng {

void SpringJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, b2_linearSlop);
    autoDistance_ = false;
    MarkDirty();
}
void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    autoDistance_ = autoConfigure;
    MarkDirty();
}
void SpringJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    MarkDirty();
}
void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    MarkDirty();
}

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    if (autoDistance_) distance_ = std::max(b2Distance(anchorA, anchorB), b2_linearSlop);
    b2DistanceJointDef def;
    FillBase(def, a, b);
    def.localAnchorA = a->GetLocalPoint(anchorA);
    def.localAnchorB = b->GetLocalPoint(anchorB);
    def.length = distance_;
    if (frequency_ > 0) {
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, a, b);
        def.minLength = 0;
        def.maxLength = 1e6f;
    } else {
        def.minLength = def.maxLength = distance_;
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::Bind(ClassBuilder<SpringJoint2D>& b) {
    b.Base<Joint2D>()
        .Property("distance", &SpringJoint2D::distance, &SpringJoint2D::SetDistance)
        .Property("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance,
                  &SpringJoint2D::SetAutoConfigureDistance)
        .Property("frequency", &SpringJoint2D::frequency, &SpringJoint2D::SetFrequency)
        .Property("dampingRatio", &SpringJoint2D::dampingRatio, &SpringJoint2D::SetDampingRatio);
}

}  // namespace eng
