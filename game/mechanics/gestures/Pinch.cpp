/*
 * Runs a two-finger scaling gesture as a small state machine, stepped once a frame by
 * ZoomHandler::Update. One frame finds the target and records the starting spread and scale; later
 * frames ease the scale towards the start scale times the spread ratio. Losing a finger or the
 * right to tap drops the target, and isDone ends the gesture for good.
 */
#include "game/mechanics/gestures/Pinch.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
constexpr float LEAST_SPREAD = 1e-3f;  ///< world units: touches closer than this are one point
}

void ZoomHandler::Update() {
    if (isDone) return;
    eng::Camera* camera = eng::Camera::main();
    std::vector<eng::Vec2> down;
    for (const eng::Touch& t : eng::Input::touches())
        if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) down.push_back(t.position);
    int touches = static_cast<int>(down.size());
    if (touches != lastTouches_) searched_ = false;  // fingers lifted or placed: a new pinch
    lastTouches_ = touches;
    if (touches != 2 || !camera || !CanTap()) {
        target = nullptr;
        return;
    }
    posA = camera->ScreenToWorldPoint(down[0]);
    posB = camera->ScreenToWorldPoint(down[1]);
    float spread = (posA - posB).Length();
    if (!target) {
        // Touches too close together leave searched_ unset, so the search is tried again next
        // frame. This also keeps firstDist above zero for the division below.
        if (searched_ || spread < LEAST_SPREAD) return;
        searched_ = true;
        eng::Vec2 mid = (posA + posB) * 0.5f;
        for (eng::Collider2D* c : eng::Physics2D::OverlapBoxAll(mid, {0.25f, 0.25f}, 0, 0xFFFFFFFFu))
            if (c->gameObject()->CompareTag(tagTarget)) {
                target = c->transform();
                break;
            }
        if (!target) return;
        firstDist = spread;
        targetScale = target->localScale();
        return;
    }
    // A spread grown from 2 to 3 gives 1.5, so a start scale of 0.5 aims at 0.75. std::clamp needs
    // minScale to be no greater than maxScale.
    float s = spread / firstDist;
    eng::Vec3 goal{std::clamp(s * targetScale.x, minScale, maxScale), std::clamp(s * targetScale.y, minScale, maxScale),
                   0};
    eng::Vec3 now = target->localScale();
    // At 60 frames a second this covers a third of the remaining distance each frame; the cap of 1
    // prevents overshoot after a long frame.
    float f = std::min(1.0f, eng::Time::deltaTime() * 20);
    target->SetLocalScale({now.x + (goal.x - now.x) * f, now.y + (goal.y - now.y) * f, now.z});
    if (target->localScale().x < maxScale - 0.2f) return;
    // Set before the tween starts, so that later updates do not write the scale against it.
    // onScaleFinish runs as the tween begins, not when it ends.
    isDone = true;
    eng::Vec3 z = target->localScale();
    eng::Tweens::Scale(target.Get(), eng::Vec3{maxScale, maxScale, z.z}, 0.2f);
    onScaleFinish.Invoke();
}

void ZoomHandler::Bind(eng::ClassBuilder<ZoomHandler>& b) {
    b.Base<BaseLevel>()
        .Field("tagTarget", &ZoomHandler::tagTarget)
        .Field("minScale", &ZoomHandler::minScale, eng::Range(0.01, 100))
        .Field("maxScale", &ZoomHandler::maxScale, eng::Range(0.01, 100))
        .Field("onScaleFinish", &ZoomHandler::onScaleFinish);
}

void ZoomObjectControl::Bind(eng::ClassBuilder<ZoomObjectControl>& b) {
    b.Base<BaseLevel>()
        .Field("zoomHandler", &ZoomObjectControl::zoomHandler)
        .Method("OnWin", &ZoomObjectControl::OnWin);
}

}  // namespace game
