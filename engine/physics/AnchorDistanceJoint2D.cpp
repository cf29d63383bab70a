/*
 * Keeps the length of a joint, set by a caller or measured from the anchors, and writes it into
 * the Box2D definition.
 */
#include "engine/physics/AnchorDistanceJoint2D.h"

#include <algorithm>

namespace eng {

void AnchorDistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, b2_linearSlop);
    // Cleared before the hook runs, so an override already sees both new values.
    autoDistance_ = false;
    OnDistanceSet();
}

void AnchorDistanceJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    autoDistance_ = autoConfigure;
    OnAutoConfigureDistanceSet();
}

void AnchorDistanceJoint2D::Measure(b2Vec2 anchorA, b2Vec2 anchorB) {
    distance_ = std::max(b2Distance(anchorA, anchorB), b2_linearSlop);
}

void AnchorDistanceJoint2D::FillDistance(b2DistanceJointDef& def, b2Body* a, b2Body* b, b2Vec2 anchorA,
                                         b2Vec2 anchorB) {
    // Measuring comes first because def.length is read from distance_ below.
    if (autoDistance_) Measure(anchorA, anchorB);
    FillAnchors(def, a, b, anchorA, anchorB);
    def.length = distance_;
}

}  // namespace eng
