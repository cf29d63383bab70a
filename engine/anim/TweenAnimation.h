#pragma once
// A tween set up in data: the object (or a given component) moves, turns, scales, fades or
// changes colour when it starts, or when an action list calls Play. On an object with a dynamic or
// kinematic Rigidbody2D the moves go through the body in the fixed steps, so a platform carries
// what stands on it.
//
//     { "type": "TweenAnimation", "property": "Move", "to": [2, 0], "relative": true,
//       "duration": 2, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo" }

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"

namespace eng {

template <class T>
class ClassBuilder;

class TweenAnimation : public Component {
    ENG_CLASS(TweenAnimation)

public:
    TweenProperty property = TweenProperty::Position;
    Vec3 to;             ///< moves, rotations (degrees) and scales
    float value = 0;     ///< one-axis moves and scales, alpha, fill amount
    eng::Color color;    ///< Color
    float duration = 1;  ///< seconds
    float delay = 0;     ///< seconds
    Ease ease = Ease::Linear;
    int loops = 1;  ///< -1 for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool playOnStart = true;
    Ref<Component> target;  ///< the renderer, image or text to colour; own first one when unset
    ActionList onComplete;

    void Start() override;
    /// Starts the tween from the current value (replacing a running one of the same property).
    void Play();
    /// Stops it where it is.
    void Kill();
    /// Jumps to the end and runs onComplete.
    void Complete();
    bool IsPlaying() const;

    static void Bind(ClassBuilder<TweenAnimation>& b);

private:
    TweenId running_ = 0;
};

}  // namespace eng
