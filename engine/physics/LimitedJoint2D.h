#pragma once
// The base of the motorised joints that can also be held between limits: hinges (angles in
// degrees) and sliders (translations in world units). The limits may be set either way round;
// the lower one always goes to Box2D first. Like the motor, a change reaches a live joint at once.

#include "engine/physics/MotorizedJoint2D.h"

namespace eng {

template <class T>
class ClassBuilder;

/// Limits in degrees (hinges) or world units (sliders).
struct JointLimits2D {
    float min = 0;
    float max = 0;
};

class LimitedJoint2D : public MotorizedJoint2D {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits2D limits() const { return limits_; }
    void SetLimits(JointLimits2D limits);

protected:
    using MotorizedJoint2D::MotorizedJoint2D;

    /// Copies the limits into a revolute or prismatic joint definition.
    template <class Def>
    void FillLimits(Def& def) const {
        def.enableLimit = useLimits_;
        if constexpr (std::is_same_v<Def, b2PrismaticJointDef>) {
            def.lowerTranslation = LowerLimit();
            def.upperTranslation = UpperLimit();
        } else {
            def.lowerAngle = LowerLimit();
            def.upperAngle = UpperLimit();
        }
    }
    void ApplyLive() override;

    /// Binds useLimits and the two ends of the limits under lowerName and upperName.
    template <class T>
    static void BindLimits(ClassBuilder<T>& b, const char* lowerName, const char* upperName) {
        b.Property("useLimits", &LimitedJoint2D::useLimits, &LimitedJoint2D::SetUseLimits)
            .Property(
                lowerName, [](const LimitedJoint2D& j) { return j.limits().min; },
                [](LimitedJoint2D& j, float v) {
                    j.SetLimits({v, j.limits().max});
                },
                Coordinates())
            .Property(
                upperName, [](const LimitedJoint2D& j) { return j.limits().max; },
                [](LimitedJoint2D& j, float v) {
                    j.SetLimits({j.limits().min, v});
                },
                Coordinates());
    }

private:
    /// The ends of the limits in Box2D's units, the lower one first.
    float LowerLimit() const;
    float UpperLimit() const;

    bool useLimits_ = false;
    JointLimits2D limits_;
};

}  // namespace eng
