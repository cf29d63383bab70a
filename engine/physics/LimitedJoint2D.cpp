/*
 * Stores the limits in the user's units and pushes them, sorted and scaled, to a live revolute or
 * prismatic joint. Both setters go through ApplyLive, which does nothing to Box2D until a joint
 * exists.
 */
#include "engine/physics/LimitedJoint2D.h"

#include <algorithm>

namespace eng {

namespace {

// Box2D's revolute and prismatic joints have the same limit calls but no common base.
template <class J>
void Limit(J& j, bool use, float lower, float upper) {
    j.EnableLimit(use);
    // Box2D asserts that lower is not above upper.
    j.SetLimits(lower, upper);
}

}  // namespace

void LimitedJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyLive();
}

void LimitedJoint2D::SetLimits(JointLimits2D limits) {
    limits_ = limits;
    ApplyLive();
}

// On a hinge set to min 30 and max -10 this gives -10 degrees, about -0.175 radians.
float LimitedJoint2D::LowerLimit() const {
    return std::min(limits_.min, limits_.max) * unitScale();
}

float LimitedJoint2D::UpperLimit() const {
    return std::max(limits_.min, limits_.max) * unitScale();
}

void LimitedJoint2D::ApplyLive() {
    if (b2Joint* j = joint()) {
        if (j->GetType() == e_revoluteJoint)
            Limit(*static_cast<b2RevoluteJoint*>(j), useLimits_, LowerLimit(), UpperLimit());
        else if (j->GetType() == e_prismaticJoint)
            Limit(*static_cast<b2PrismaticJoint*>(j), useLimits_, LowerLimit(), UpperLimit());
    }
    // The base pushes the motor settings too and wakes the body.
    MotorizedJoint2D::ApplyLive();
}

}  // namespace eng
