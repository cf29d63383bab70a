#include "engine/render/CircularMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"

namespace eng {

void CircularMotion::Start() {
    centre_ = transform()->localPosition();
    double a = phase * (3.14159265358979323846 / 180);
    cos_ = std::cos(a), sin_ = std::sin(a);
    Update();
}

void CircularMotion::Update() {
    transform()->SetLocalPosition(
        {centre_.x + radius.x * static_cast<float>(cos_), centre_.y + radius.y * static_cast<float>(sin_), centre_.z});
    // One complex multiply a frame instead of a sine and a cosine. The step's rotation is made
    // again only when the step changes (at a steady frame rate it does not); a frame's step is a
    // small angle, where a short series is exact. Doubles, so hours of steps do not drift.
    double dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    double d = degreesPerSecond * dt * (3.14159265358979323846 / 180);
    if (d != step_) {
        step_ = d;
        if (std::abs(d) < 0.1) {
            double dd = d * d;
            stepCos_ = 1 - dd * (0.5 - dd * (1.0 / 24 - dd * (1.0 / 720)));
            stepSin_ = d * (1 - dd * (1.0 / 6 - dd * (1.0 / 120 - dd * (1.0 / 5040))));
        } else {
            stepCos_ = std::cos(d), stepSin_ = std::sin(d);
        }
    }
    const double c = stepCos_, s = stepSin_;
    double x = cos_ * c - sin_ * s, y = cos_ * s + sin_ * c;
    // One Newton step back to length 1 keeps rounding from growing or shrinking the ellipse.
    double n = 1.5 - 0.5 * (x * x + y * y);
    cos_ = x * n, sin_ = y * n;
}

void CircularMotion::Bind(ClassBuilder<CircularMotion>& b) {
    b.Field("radius", &CircularMotion::radius, Coordinates())
        .Field("degreesPerSecond", &CircularMotion::degreesPerSecond, Range(-1e7, 1e7))
        .Field("phase", &CircularMotion::phase, Range(-1e6, 1e6))
        .Field("useUnscaledTime", &CircularMotion::useUnscaledTime);
}

}  // namespace eng
