/*
 * Rescales an object from a drag that is measured against the press that began it, not frame by
 * frame. Awake stores what holds for the object's whole life: the starting x scale and the
 * follower's starting x. OnMouseDown stores what holds for one gesture, the scale and pointer
 * position at the press, and raises isClick. Update then works out the new x from those stored
 * values and feeds the same clamped x to the colour and the follower, so they stay in step.
 */
#include "game/mechanics/gestures/Stretch.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/animation/TweenObj.h"

namespace game {

void DragToScaleObject::Awake() {
    if (!_transform) _transform = transform();
    eng::Vec3 s = _transform->localScale();
    originScale_ = {s.x, s.y};
    startScale_ = s.x;
    if (isChangeColor && twObj && max != 0) twObj->ChangeProgress(s.x / max);
    if (moveWithObject) target_ = moveWithObject->localPosition().x;
}

void DragToScaleObject::OnMouseDown() {
    if (!isActive || PointerOverUI() || !LevelLive(map.Get())) return;
    eng::Vec3 s = _transform->localScale();
    // The press re-anchors both scale and pointer, so a second drag goes on from the size the
    // first one left and doesn't jump.
    originScale_ = {s.x, s.y};
    screenPos_ = eng::Input::mousePosition();
    isClick = true;
}

void DragToScaleObject::Update() {
    if (!eng::Input::GetMouseButton()) isClick = false;  // lifted anywhere: the stretch is over
    // Passing over UI only pauses the stretch: isClick stays set, so it resumes from the same
    // anchor once the pointer is clear.
    if (!isClick || !isActive || PointerOverUI() || !LevelLive(map.Get()) || !_transform) return;
    float width = static_cast<float>(std::max(eng::Input::screenWidth(), 1));
    eng::Vec2 v = (eng::Input::mousePosition() - screenPos_) * static_cast<float>(dirr);
    // For example, on a screen 1000 wide with directScale.x 2 and dirr 1, a drag of 250 to the
    // right adds 0.5, so a scale of 1 becomes 1.5.
    v = {v.x * directScale.x / width, v.y * directScale.y / width};
    v = v + originScale_;
    float x = std::clamp(v.x, min, max);
    eng::Vec3 s = _transform->localScale();
    _transform->SetLocalScale({x, s.y, s.z});
    if (isAutoScale && valueAuto >= x) {
        if (!activeClip.empty()) PlayClip(activeClip, 0.6f);
        // With isActive off, neither a new press nor this Update can write the scale again and
        // fight the tween.
        isActive = false;
        isClick = false;
        eng::Tweens::Scale(_transform.Get(), eng::Vec3{min, s.y, s.z}, 0.4f);
    }
    if (isChangeColor && twObj && max != 0) twObj->ChangeProgress(x / max);
    if (moveWithObject) {
        // With a start of 1, targetScale 3 and distance 4, an x of 2 gives along = -1 / -2 = 0.5,
        // so the follower stands 2 to the left of its start. The ratio isn't clamped: a scale past
        // targetScale carries it beyond distance.
        float span = startScale_ - targetScale;
        // Equal start and target scales: nothing to map, the follower stays where it is.
        float along = std::fabs(span) > 1e-6f ? (startScale_ - x) / span : 0;
        eng::Vec3 p = moveWithObject->localPosition();
        moveWithObject->SetLocalPosition({target_ - distance * along, p.y, p.z});
    }
}

void DragToScaleObject::Bind(eng::ClassBuilder<DragToScaleObject>& b) {
    b.Base<IGame>()
        .Field("min", &DragToScaleObject::min)
        .Field("max", &DragToScaleObject::max)
        .Field("directScale", &DragToScaleObject::directScale)
        .Field("_transform", &DragToScaleObject::_transform)
        .Field("dirr", &DragToScaleObject::dirr, eng::Range(-1, 1))
        .Field("valueAuto", &DragToScaleObject::valueAuto)
        .Field("isActive", &DragToScaleObject::isActive)
        .Field("isAutoScale", &DragToScaleObject::isAutoScale)
        .Field("isChangeColor", &DragToScaleObject::isChangeColor)
        .Field("twObj", &DragToScaleObject::twObj)
        .Field("activeClip", &DragToScaleObject::activeClip)
        .Field("moveWithObject", &DragToScaleObject::moveWithObject)
        .Field("distance", &DragToScaleObject::distance)
        .Field("targetScale", &DragToScaleObject::targetScale);
}

}  // namespace game
