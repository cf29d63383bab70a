#pragma once
// Welds the two bodies together in the pose they had when the joint was made; a frequency above
// 0 lets the weld flex like a spring.

#include "engine/physics/Joint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class FixedJoint2D : public Joint2D {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<FixedJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace eng
