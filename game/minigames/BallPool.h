#pragma once
// Waiting stand-in: the ball pool of the ball-shooter levels (ball-shooter issue). It holds only
// what the finish boxes read: the number of balls that must land.

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class BallPool : public eng::Component {
    ENG_CLASS(BallPool)

public:
    static inline eng::Ref<BallPool> Instance;
    int targetBallWin = 0;

    void Awake() override { Instance = this; }
    static void Bind(eng::ClassBuilder<BallPool>& b) { b.Field("targetBallWin", &BallPool::targetBallWin); }
};

}  // namespace game
