#pragma once
// Lets this body slide along a line through the anchor without turning relative to the
// connected body. The line's angle is in degrees in the world when the joint is made (0 is
// along x); the motor's maxMotorTorque is its force here, and limits are in world units.

#include "engine/physics/LimitedJoint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class SliderJoint2D : public LimitedJoint2D {
    ENG_CLASS(SliderJoint2D)

public:
    SliderJoint2D() : LimitedJoint2D(1) {}

    float angle() const { return angle_; }
    void SetAngle(float degrees);

    float jointTranslation() const;
    float jointSpeed() const;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<SliderJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    float angle_ = 0;
};

}  // namespace eng
