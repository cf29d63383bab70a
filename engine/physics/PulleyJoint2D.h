#pragma once
// Hangs two bodies from two fixed wheels on one rope: as one side goes down, the other comes up by
// the same length (times `ratio`). The ground anchors are the world points where each rope leaves
// its wheel; the rope's length is measured when the joint is made. It needs a connected body.

#include "engine/physics/Joint2D.h"

namespace eng {

class PulleyJoint2D : public Joint2D {
    ENG_CLASS(PulleyJoint2D)

public:
    Vec2 groundAnchor;           ///< the wheel of this body's rope
    Vec2 connectedGroundAnchor;  ///< the wheel of the connected body's rope
    float ratio = 1;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<PulleyJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
};

}  // namespace eng
