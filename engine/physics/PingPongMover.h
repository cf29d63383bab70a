#pragma once
// Moves its object back and forth between where it started and start + travel, taking duration
// seconds each way, with an eased (sine) or even pace. With a Rigidbody2D it moves the body by
// MovePosition in the fixed step, so a kinematic platform carries what rests on it; without one
// it sets the transform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class ClassBuilder;

class PingPongMover : public Component {
    ENG_CLASS(PingPongMover)

public:
    Vec2 travel{3, 0};
    float duration = 2;
    bool eased = true;

    void Start() override;
    void FixedUpdate() override;
    static void Bind(ClassBuilder<PingPongMover>& b);

private:
    Vec2 start_;
    float elapsed_ = 0;
};

}  // namespace eng
