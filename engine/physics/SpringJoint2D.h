#pragma once
// A spring between the anchors that pulls them toward a rest distance, oscillating at the given
// frequency (Hz) with the given damping ratio. A frequency of 0 makes it rigid.

#include "engine/physics/Joint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class SpringJoint2D : public Joint2D {
public:
    /// The connected anchor is not placed on the own anchor by default: that would be length 0.
    SpringJoint2D() { SetAutoConfigureConnectedAnchor(false); }
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool autoConfigure);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<SpringJoint2D>& b);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace eng
