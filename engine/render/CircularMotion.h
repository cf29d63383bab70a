#pragma once
// Moves its object round an ellipse about the place it started from, at a steady angular speed:
// idle decoration (a circling bee, a floating coin) and the moving objects of showcase scenes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class ClassBuilder;

class CircularMotion : public Component {
    ENG_CLASS(CircularMotion)

public:
    Vec2 radius{1, 1};  ///< half-axes of the ellipse, world units
    float degreesPerSecond = 90;
    float phase = 0;  ///< starting angle, degrees (0: to the right of the centre)
    bool useUnscaledTime = false;

    void Start() override;
    void Update() override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<CircularMotion>& b);

private:
    Vec3 centre_;
    double cos_ = 1, sin_ = 0;                     ///< where on the ellipse: the angle's cosine and sine
    double step_ = 0, stepCos_ = 1, stepSin_ = 0;  ///< the last frame's step (radians) as a rotation
};

}  // namespace eng
