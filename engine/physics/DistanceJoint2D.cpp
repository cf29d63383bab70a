/*
 * Turns the distance settings into the length limits of a b2DistanceJoint, in Create when the
 * joint is made and through the setter and the two hooks while it exists. With no joint the hooks
 * do nothing, since Create reads the current settings later.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/data/ClassBuilder.h"

namespace eng {

void DistanceJoint2D::OnDistanceSet() {
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
        ApplyLength(*j);
        // A sleeping body is not solved, so a new length would otherwise go unnoticed until
        // something else woke it.
        j->GetBodyB()->SetAwake(true);
    }
}

void DistanceJoint2D::OnAutoConfigureDistanceSet() {
    if (auto* j = static_cast<b2DistanceJoint*>(joint()); j && autoConfigureDistance()) {
        Measure(j->GetAnchorA(), j->GetAnchorB());
        ApplyLength(*j);
    }
}

void DistanceJoint2D::ApplyLength(b2DistanceJoint& j) const {
    j.SetLength(distance());
    j.SetMinLength(maxDistanceOnly_ ? 0.0f : distance());
    j.SetMaxLength(distance());
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) j->SetMinLength(maxOnly ? 0.0f : distance());
}

b2Joint* DistanceJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2DistanceJointDef def;
    FillDistance(def, a, b, anchorA, anchorB);
    def.maxLength = distance();
    def.minLength = maxDistanceOnly_ ? 0.0f : distance();
    // Zero stiffness means no spring: the minimum and maximum lengths alone hold the anchors.
    def.stiffness = 0;
    def.damping = 0;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::Bind(ClassBuilder<DistanceJoint2D>& b) {
    b.Base<Joint2D>();
    BindDistance(b);
    b.Property("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly, &DistanceJoint2D::SetMaxDistanceOnly);
}

}  // namespace eng
