#pragma once
// Stretching and squeezing by dragging sideways: a press on the object starts it, and the x scale
// follows the pointer's sideways travel (dirr +1: to the right enlarges, -1: to the left), by
// directScale a screen width, within [min, max]. Lifting the finger anywhere ends it. With
// isAutoScale, a scale at or below valueAuto snaps to min and the gesture is over. A follower
// keeps its place along the way from `target` as the scale goes from its start to targetScale.

#include <string>

#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace eng {
class Transform;
}

namespace game {

class TweenObj;

class DragToScaleObject : public IGame {
    ENG_CLASS(DragToScaleObject)
public:
    bool isClick = false;
    float min = 0, max = 1;
    eng::Vec2 directScale{1, 1};
    eng::Ref<eng::Transform> _transform;  ///< unset: the object itself
    int dirr = 1;
    float valueAuto = 0;
    bool isActive = true;
    bool isAutoScale = false;
    bool isChangeColor = false;
    eng::Ref<TweenObj> twObj;
    std::string activeClip;
    eng::Ref<eng::Transform> moveWithObject;
    float distance = 0, targetScale = 0;

    void Awake() override;
    void OnMouseDown() override;
    void Update() override;
    static void Bind(eng::ClassBuilder<DragToScaleObject>& b);

private:
    eng::Vec2 originScale_;
    float startScale_ = 1;
    float target_ = 0;
    eng::Vec2 screenPos_;
};

}  // namespace game
