#pragma once
// Welds the two bodies together in the pose they had when the joint was made; a frequency above
// 0 lets the weld flex like a spring.

#include "engine/physics/Joint2D.h"
#include "engine/physics/SpringSettings2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class FixedJoint2D : public Joint2D, public SpringSettings2D {
    ENG_CLASS(FixedJoint2D)

public:
    FixedJoint2D() : SpringSettings2D(0) {}

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<FixedJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
    void OnSpringChanged() override { MarkDirty(); }
};

}  // namespace eng
