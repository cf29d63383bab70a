#pragma once
// The base of the joints a motor can drive: hinges, sliders and wheels. It keeps whether the
// motor runs, its target speed and the most it may push, and hands them to the Box2D joint when
// that is made. A change reaches a live joint at once, without making it again, and wakes the
// driven body. Each joint says how its units become Box2D's: degrees for those that turn, world
// units for those that slide.

#include <type_traits>

#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

template <class T>
class ClassBuilder;

/// A motor's target speed (degrees per second for hinges and wheels, units per second for
/// sliders) and the most torque or force it may use.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

class MotorizedJoint2D : public Joint2D {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

protected:
    /// unitScale turns this joint's speeds (and limits) into Box2D's: DEG2RAD for turning joints.
    explicit MotorizedJoint2D(float unitScale) : unitScale_(unitScale) {}

    float unitScale() const { return unitScale_; }
    /// Copies the motor into a revolute, prismatic or wheel joint definition.
    template <class Def>
    void FillMotor(Def& def) const {
        def.enableMotor = useMotor_;
        def.motorSpeed = motor_.motorSpeed * unitScale_;
        // A slider's motor pushes with a force, the turning ones with a torque.
        if constexpr (std::is_same_v<Def, b2PrismaticJointDef>)
            def.maxMotorForce = motor_.maxMotorTorque;
        else
            def.maxMotorTorque = motor_.maxMotorTorque;
    }
    /// Hands the settings to the live Box2D joint, when there is one, and wakes the driven body.
    virtual void ApplyLive();

    /// Binds useMotor, motorSpeed and the motor's strength, the last under strengthName.
    template <class T>
    static void BindMotor(ClassBuilder<T>& b, const char* strengthName) {
        b.Property("useMotor", &MotorizedJoint2D::useMotor, &MotorizedJoint2D::SetUseMotor)
            .Property(
                "motorSpeed", [](const MotorizedJoint2D& j) { return j.motor().motorSpeed; },
                [](MotorizedJoint2D& j, float v) {
                    j.SetMotor({v, j.motor().maxMotorTorque});
                },
                physics_limits::ANGULAR_SPEED)
            .Property(
                strengthName, [](const MotorizedJoint2D& j) { return j.motor().maxMotorTorque; },
                [](MotorizedJoint2D& j, float v) {
                    j.SetMotor({j.motor().motorSpeed, v});
                },
                physics_limits::MOTOR_STRENGTH);
    }

private:
    float unitScale_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace eng
