#pragma once
// Small pieces that templates wire into their action lists to make things move:
//   TweenObj         fades, scales, moves or turns its object over timeAction seconds; its
//                    sprite takes a colour along `gradient` (ChangeProgress).
//   AnimFrameControl shows one of its sprites by index.
//   ChangeSprite     on every activation shows a random sprite of its list; a "CanCollect" object
//                    also turns to a random angle within -90 ... 90 degrees.
//   ActionMove       glides to targetPos and scales to targetScale over timeMove.
//   DisableActive    runs its action list and switches its object off.
//   AnimSp           switches its object off (HideObject).
//   DestroyTimer     destroys its object 2 s after it was made.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class TweenObj : public eng::Component {
    ENG_CLASS(TweenObj)
public:
    eng::Color c = eng::Color::White();  ///< the fade's end colour
    eng::Vec3 toScale{1, 1, 1};
    eng::Vec3 startScale{1, 1, 1};     ///< also the point MoveTo glides to
    eng::Ref<eng::SpriteRenderer> sr;  ///< unset: the object's own
    std::vector<eng::Color> gradient;  ///< evenly spaced stops for ChangeProgress
    float timeAction = 0.4f;
    float angle = 0;  ///< degrees, for ToAngle

    void Awake() override;
    void FadeObject();
    void ScaleObject();
    void ToStartScale();
    void ChangeTimeAction(float t) { timeAction = t; }
    void ChangeProgress(float per);
    void MoveTo(float time);
    void ToAngle(float time);
    static void Bind(eng::ClassBuilder<TweenObj>& b);
};

/// The colour at `at` (0 ... 1) along evenly spaced stops; white without stops.
eng::Color GradientAt(const std::vector<eng::Color>& stops, float at);

class AnimFrameControl : public eng::Component {
    ENG_CLASS(AnimFrameControl)
public:
    eng::Ref<eng::SpriteRenderer> sr;
    std::vector<eng::AssetRef<eng::Sprite>> listSprite;
    void Awake() override;
    void ChangeSprite(int index);
    static void Bind(eng::ClassBuilder<AnimFrameControl>& b);
};

class ChangeSprite : public eng::Component {
    ENG_CLASS(ChangeSprite)
public:
    eng::Ref<eng::SpriteRenderer> spr;
    std::vector<eng::AssetRef<eng::Sprite>> sprites;
    void Awake() override;
    void OnEnable() override;
    /// Shrinks the object away (the catching game's win).
    void ChangeScale();
    static void Bind(eng::ClassBuilder<ChangeSprite>& b);
};

class ActionMove : public eng::Component {
    ENG_CLASS(ActionMove)
public:
    eng::Vec2 targetPos;
    eng::Vec2 targetScale{1, 1};
    float timeMove = 0.5f;
    void Move();
    static void Bind(eng::ClassBuilder<ActionMove>& b);
};

class DisableActive : public eng::Component {
    ENG_CLASS(DisableActive)
public:
    eng::ActionList action;
    void Disable();
    static void Bind(eng::ClassBuilder<DisableActive>& b);
};

class AnimSp : public eng::Component {
    ENG_CLASS(AnimSp)
public:
    void HideObject() { gameObject()->SetActive(false); }
    static void Bind(eng::ClassBuilder<AnimSp>& b) { b.Method("HideObject", &AnimSp::HideObject); }
};

class DestroyTimer : public eng::Component {
    ENG_CLASS(DestroyTimer)
public:
    float lifetime = 2;  ///< seconds
    void Start() override;
    static void Bind(eng::ClassBuilder<DestroyTimer>& b);

private:
    eng::Routine Expire();
};

}  // namespace game
