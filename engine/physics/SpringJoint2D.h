#pragma once
// A spring between the anchors that pulls them toward a rest distance, oscillating at the given
// frequency (Hz) with the given damping ratio. A frequency of 0 makes it rigid. Every change
// makes the joint again.

#include "engine/physics/AnchorDistanceJoint2D.h"
#include "engine/physics/SpringSettings2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class SpringJoint2D : public AnchorDistanceJoint2D, public SpringSettings2D {
    ENG_CLASS(SpringJoint2D)

public:
    SpringJoint2D() : SpringSettings2D(1) {}

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<SpringJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
    void OnSpringChanged() override { MarkDirty(); }
};

}  // namespace eng
