#pragma once
// Keeps the two anchors at a distance: exactly, or (maxDistanceOnly) at most, which makes a rope
// that can go slack. A live joint takes a new distance in place, without being made again.

#include "engine/physics/AnchorDistanceJoint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class DistanceJoint2D : public AnchorDistanceJoint2D {
    ENG_CLASS(DistanceJoint2D)

public:
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<DistanceJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
    /// A live joint takes the new length at once and wakes the body.
    void OnDistanceSet() override;
    /// Turning it on measures the distance now when the joint exists, else when it is made.
    void OnAutoConfigureDistanceSet() override;

private:
    void ApplyLength(b2DistanceJoint& j) const;
    bool maxDistanceOnly_ = false;
};

}  // namespace eng
