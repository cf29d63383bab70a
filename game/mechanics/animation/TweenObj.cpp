/*
 * Carries out the small visual steps that action lists ask for: tints, scales, moves, turns,
 * sprite swaps, switching off and timed destruction. The Bind functions register the fields that
 * data can set and the methods that data can call. The tweening methods hand a target and a
 * duration to eng::Tweens and keep no progress of their own. Components that draw take their
 * renderer from the field or, in Awake, from their own object, and skip the drawing step if there
 * is none.
 */
#include "game/mechanics/animation/TweenObj.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FieldRange.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// With three stops and at = 0.75, p is 0.75 * 2 = 1.5, so the result lies halfway between stops[1]
// and stops[2]. Values outside 0 ... 1 are clamped to the end colours.
eng::Color GradientAt(const std::vector<eng::Color>& stops, float at) {
    if (stops.empty()) return eng::Color::White();
    if (stops.size() == 1) return stops.front();
    float p = std::clamp(at, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
    // At 1 with three stops p is 2, which would make i + 1 run past the end. The cap gives i = 1
    // and a blend of 1, exactly the last stop. The early returns ensure size() - 2 cannot wrap
    // below zero.
    size_t i = std::min(static_cast<size_t>(p), stops.size() - 2);
    return eng::Color::Lerp(stops[i], stops[i + 1], p - static_cast<float>(i));
}

void TweenObj::Awake() {
    if (!sr) sr = gameObject()->GetComponent<eng::SpriteRenderer>();
}

void TweenObj::FadeObject() {
    if (sr) eng::Tweens::Color(sr.Get(), c, timeAction);
}

void TweenObj::ScaleObject() {
    eng::Tweens::Scale(transform(), toScale, timeAction);
}

void TweenObj::ToStartScale() {
    eng::Tweens::Scale(transform(), startScale, timeAction);
}

void TweenObj::ChangeProgress(float per) {
    eng::Log("per: " + std::to_string(per));
    if (sr) sr->color = GradientAt(gradient, per);
}

// The duration comes from the caller here and in ToAngle, so timeAction has no effect on either.
void TweenObj::MoveTo(float time) {
    eng::Tweens::Move(transform(), startScale, time);
}

void TweenObj::ToAngle(float time) {
    eng::Tweens::Rotate(transform(), {0, 0, angle}, time);
}

void TweenObj::Bind(eng::ClassBuilder<TweenObj>& b) {
    b.Field("c", &TweenObj::c)
        .Field("toScale", &TweenObj::toScale)
        .Field("startScale", &TweenObj::startScale)
        .Field("sr", &TweenObj::sr)
        .Field("gradient", &TweenObj::gradient)
        .Field("timeAction", &TweenObj::timeAction, eng::AtLeast(0))
        .Field("angle", &TweenObj::angle)
        .Method("FadeObject", &TweenObj::FadeObject)
        .Method("ScaleObject", &TweenObj::ScaleObject)
        .Method("ToStartScale", &TweenObj::ToStartScale)
        .Method("ChangeTimeAction", &TweenObj::ChangeTimeAction)
        .Method("ChangeProgress", &TweenObj::ChangeProgress)
        .Method("MoveTo", &TweenObj::MoveTo)
        .Method("ToAngle", &TweenObj::ToAngle);
}

void AnimFrameControl::Awake() {
    if (!sr) sr = gameObject()->GetComponent<eng::SpriteRenderer>();
}

// An index outside the list is logged and the sprite on show stays.
void AnimFrameControl::ChangeSprite(int index) {
    if (index < 0 || index >= static_cast<int>(listSprite.size())) {
        eng::Log("Out of bound " + std::to_string(index));
        return;
    }
    if (sr) sr->SetSprite(listSprite[index].shared());
}

void AnimFrameControl::Bind(eng::ClassBuilder<AnimFrameControl>& b) {
    b.Field("sr", &AnimFrameControl::sr)
        .Field("listSprite", &AnimFrameControl::listSprite)
        .Method("ChangeSprite", &AnimFrameControl::ChangeSprite);
}

void ChangeSprite::Awake() {
    if (!spr) spr = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (sprites.empty()) eng::LogError(gameObject()->name() + ": ChangeSprite has no sprites to pick from");
}

// Runs again on each activation, so an object reused from a pool gets a fresh sprite and, if
// tagged, a fresh angle.
void ChangeSprite::OnEnable() {
    if (gameObject()->CompareTag("CanCollect"))
        transform()->SetLocalEulerAngles({0, 0, eng::Random::Range(-90.0f, 90.0f)});
    // The index must stay below size(), so this relies on the integer Range leaving out its upper
    // end.
    if (spr && !sprites.empty())
        spr->SetSprite(sprites[eng::Random::Range(0, static_cast<int>(sprites.size()))].shared());
}

// The object stays active at zero scale; switching it off or restoring its size is up to the
// caller.
void ChangeSprite::ChangeScale() {
    eng::Tweens::Scale(transform(), eng::Vec3{0, 0, 0}, 0.2f);
}

void ChangeSprite::Bind(eng::ClassBuilder<ChangeSprite>& b) {
    b.Field("spr", &ChangeSprite::spr)
        .Field("sprites", &ChangeSprite::sprites)
        .Method("ChangeScale", &ChangeSprite::ChangeScale);
}

// Both tweens share timeMove and so run side by side. The z position is read at the call and kept,
// so the object holds its depth.
void ActionMove::Move() {
    eng::Tweens::Scale(transform(), eng::Vec3{targetScale.x, targetScale.y, 0}, timeMove);
    eng::Tweens::Move(transform(), eng::Vec3{targetPos.x, targetPos.y, transform()->position().z}, timeMove);
}

void ActionMove::Bind(eng::ClassBuilder<ActionMove>& b) {
    b.Field("targetPos", &ActionMove::targetPos)
        .Field("targetScale", &ActionMove::targetScale)
        .Field("timeMove", &ActionMove::timeMove, eng::AtLeast(0))
        .Method("Move", &ActionMove::Move);
}

// The action list runs while the object is still active; the switch-off comes last.
void DisableActive::Disable() {
    action.Invoke();
    gameObject()->SetActive(false);
}

void DisableActive::Bind(eng::ClassBuilder<DisableActive>& b) {
    b.Field("action", &DisableActive::action).Method("Disable", &DisableActive::Disable);
}

void DestroyTimer::Start() {
    StartRoutine(Expire());
}

// The lifetime is handed to the wait once, when the routine gets there, so set it before Start.
eng::Routine DestroyTimer::Expire() {
    co_await eng::Wait(lifetime);
    world()->Destroy(gameObject());
}

void DestroyTimer::Bind(eng::ClassBuilder<DestroyTimer>& b) {
    b.Field("lifetime", &DestroyTimer::lifetime, eng::AtLeast(0));
}

}  // namespace game
