#pragma once
// A pin: the two bodies share the anchor point and turn freely about it, optionally driven by a
// motor and held between angle limits. Angles are those of this body relative to the connected
// one, in degrees from where it stood when the joint was made.

#include "engine/physics/LimitedJoint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class HingeJoint2D : public LimitedJoint2D {
    ENG_CLASS(HingeJoint2D)

public:
    HingeJoint2D() : LimitedJoint2D(DEG2RAD) {}

    /// Degrees from the reference angle, and degrees per second.
    float jointAngle() const;
    float jointSpeed() const;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<HingeJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
};

}  // namespace eng
