#include "engine/physics/DistanceJoint2D.h"

#include <algorithm>
#include "engine/data/ClassBuilder.h"

namespace eng {

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, b2_linearSlop);
    autoDistance_ = false;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
        j->SetLength(distance_);
        j->SetMinLength(maxDistanceOnly_ ? 0.0f : distance_);
        j->SetMaxLength(distance_);
        j->GetBodyB()->SetAwake(true);
    }
}

void DistanceJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    autoDistance_ = autoConfigure;
    if (auto* j = static_cast<b2DistanceJoint*>(joint()); j && autoConfigure) {
        distance_ = std::max(b2Distance(j->GetAnchorA(), j->GetAnchorB()), b2_linearSlop);
        j->SetLength(distance_);
        j->SetMinLength(maxDistanceOnly_ ? 0.0f : distance_);
        j->SetMaxLength(distance_);
    }
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) j->SetMinLength(maxOnly ? 0.0f : distance_);
}

b2Joint* DistanceJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    if (autoDistance_) distance_ = std::max(b2Distance(anchorA, anchorB), b2_linearSlop);
    b2DistanceJointDef def;
    FillBase(def, a, b);
    def.localAnchorA = a->GetLocalPoint(anchorA);
    def.localAnchorB = b->GetLocalPoint(anchorB);
    def.length = distance_;
    def.maxLength = distance_;
    def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    def.stiffness = 0;
    def.damping = 0;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::Bind(ClassBuilder<DistanceJoint2D>& b) {
    // distance before autoConfigureDistance: setting a distance turns the measuring off.
    b.Base<Joint2D>()
        .Property("distance", &DistanceJoint2D::distance, &DistanceJoint2D::SetDistance)
        .Property("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance,
                  &DistanceJoint2D::SetAutoConfigureDistance)
        .Property("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly, &DistanceJoint2D::SetMaxDistanceOnly);
}

}  // namespace eng
