#pragma once
// Keeps the two anchors at a distance: exactly, or (maxDistanceOnly) at most, which makes a rope
// that can go slack. With autoConfigureDistance the distance is whatever separates the anchors
// when the joint is made; setting a distance turns that off.

#include "engine/physics/Joint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class DistanceJoint2D : public Joint2D {
public:
    /// The connected anchor is not placed on the own anchor by default: that would be length 0.
    DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoDistance_; }
    /// Turning it on measures the distance now when the joint exists, else when it is made.
    void SetAutoConfigureDistance(bool autoConfigure);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<DistanceJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace eng
