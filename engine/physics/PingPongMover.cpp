/*
 * Folds the elapsed fixed-step time into a position between the recorded start and the far end,
 * then hands it to the body, or to the transform when there is no body.
 */
#include "engine/physics/PingPongMover.h"

#include <cmath>
#include "engine/data/ClassBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

void PingPongMover::Start() {
    start_ = transform()->position().xy();
}

void PingPongMover::FixedUpdate() {
    elapsed_ += Time::fixedDeltaTime();
    // With duration 2 and 3 seconds elapsed, leg is 1.5 and t folds back to 0.5; a duration of
    // zero or less holds the object at its start.
    float leg = duration > 0 ? elapsed_ / duration : 0;
    float phase = std::fmod(leg, 2.0f);
    float t = phase <= 1 ? phase : 2 - phase;  // 0 → 1 → 0
    if (eased) t = 0.5f - 0.5f * std::cos(t * PI);
    Vec2 target = start_ + travel * t;
    if (auto* rb = gameObject()->GetComponent<Rigidbody2D>(); rb && rb->body()) {
        rb->MovePosition(target);
    } else {
        Vec3 p = transform()->position();
        transform()->SetPosition({target.x, target.y, p.z});
    }
}

void PingPongMover::Bind(ClassBuilder<PingPongMover>& b) {
    b.Field("travel", &PingPongMover::travel)
        .Field("duration", &PingPongMover::duration)
        .Field("eased", &PingPongMover::eased);
}

}  // namespace eng
