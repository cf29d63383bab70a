#pragma once
// The base of the joints that hold their two anchors at a distance: rods and ropes
// (DistanceJoint2D) and springs (SpringJoint2D). With autoConfigureDistance the distance is
// whatever separates the anchors when the joint is made; setting a distance turns that off. The
// distance never drops below Box2D's linear slop. By default a change makes the joint again; a
// derived joint may take it in place instead.

#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

template <class T>
class ClassBuilder;

class AnchorDistanceJoint2D : public Joint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool autoConfigure);

protected:
    /// The connected anchor is not placed on the own anchor by default: that would be length 0.
    AnchorDistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }

    /// Measures the distance when autoConfigureDistance is on, then fills the common part, the
    /// anchors and the length of def.
    void FillDistance(b2DistanceJointDef& def, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB);
    /// Takes the distance between two world points as the distance; autoConfigureDistance stays.
    void Measure(b2Vec2 anchorA, b2Vec2 anchorB);
    /// Called after SetDistance and after SetAutoConfigureDistance.
    virtual void OnDistanceSet() { MarkDirty(); }
    virtual void OnAutoConfigureDistanceSet() { MarkDirty(); }

    /// Binds distance and autoConfigureDistance.
    template <class T>
    static void BindDistance(ClassBuilder<T>& b) {
        // distance before autoConfigureDistance: setting a distance turns the measuring off.
        b.Property("distance", &AnchorDistanceJoint2D::distance, &AnchorDistanceJoint2D::SetDistance, Extent())
            .Property("autoConfigureDistance", &AnchorDistanceJoint2D::autoConfigureDistance,
                      &AnchorDistanceJoint2D::SetAutoConfigureDistance);
    }

private:
    float distance_ = 1;
    bool autoDistance_ = true;
};

}  // namespace eng
