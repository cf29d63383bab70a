/*
 * Moves an object round an ellipse in its parent's space, taking the centre from its local
 * position at Start and stepping an angle each Update.
 */
#include "engine/render/CircularMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"

namespace eng {

void CircularMotion::Start() {
    centre_ = transform()->localPosition();
    angle_ = phase;
    // Puts the object at its phase immediately instead of leaving it at the centre.
    Update();
}

void CircularMotion::Update() {
    float a = angle_ * DEG2RAD;
    transform()->SetLocalPosition(
        {centre_.x + radius.x * std::cos(a), centre_.y + radius.y * std::sin(a), centre_.z});
    // Advanced after placing, so the starting phase itself is shown; fmod keeps the angle small
    // and preserves its sign for negative speeds.
    angle_ = std::fmod(
        angle_ + degreesPerSecond * (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()),
        360.0f);
}

void CircularMotion::Bind(ClassBuilder<CircularMotion>& b) {
    b.Field("radius", &CircularMotion::radius, Coordinates())
        .Field("degreesPerSecond", &CircularMotion::degreesPerSecond, Range(-1e7, 1e7))
        .Field("phase", &CircularMotion::phase, Range(-1e6, 1e6))
        .Field("useUnscaledTime", &CircularMotion::useUnscaledTime);
}

}  // namespace eng
