#pragma once
// The give of a joint that can flex like a spring, taken in beside its joint base by welds and
// springs: how fast it springs back (frequency, Hz; 0 keeps it rigid) and how much of each
// swing is damped away (damping ratio). Neither goes below 0, and the joint is made again after
// either changes.

#include "engine/physics/PhysicsLimits.h"

namespace eng {

template <class T>
class ClassBuilder;

class SpringSettings2D {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    explicit SpringSettings2D(float frequency) : frequency_(frequency) {}
    virtual ~SpringSettings2D() = default;

    /// Called after frequency or damping ratio changed: the joint asks to be made again.
    virtual void OnSpringChanged() = 0;

    /// Binds frequency and dampingRatio.
    template <class T>
    static void BindSpring(ClassBuilder<T>& b) {
        b.Property("frequency", &SpringSettings2D::frequency, &SpringSettings2D::SetFrequency,
                   physics_limits::SPRING_FREQUENCY)
            .Property("dampingRatio", &SpringSettings2D::dampingRatio, &SpringSettings2D::SetDampingRatio,
                      physics_limits::DAMPING_RATIO);
    }

private:
    float frequency_;
    float dampingRatio_ = 0;
};

}  // namespace eng
