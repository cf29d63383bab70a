/*
 * Turns game code's calls into TweenSystem entries. The transform, body, colour and fill functions
 * pack their end value into four slots and go through OnComponent, which adds the tween to the
 * system of the target's world; Float calls Add itself, since it may have no owner. A missing
 * target or an unsuitable component gives a shared dead tween from Nothing, so the result can be
 * chained in either case. The kill and query functions look for an existing system and return zero
 * or false when there is none.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/AnimTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {

// Passes the component as target and its GameObject as owner. Add compares owners for poses and
// targets for colours and fills, so both are needed.
Tween& OnComponent(const char* what, TweenProperty p, Component* target, Tween::Values end, float duration) {
    if (!target) return Tweens::Nothing(what);
    return TweenSystem::Of(target->world())->Add(p, target, target->gameObject(), end, duration);
}

Tween::Values Of(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
// A single number goes in slot 0, the one that Begin and Apply use for one-value properties.
Tween::Values Of(float v) {
    return {v, 0, 0, 0};
}

}  // namespace

Tween& Tweens::Nothing(const char* what) {
    // A tween that is already over, so the chained settings land somewhere harmless: a missing
    // optional object is skipped, not a crash.
    static Tween nothing;
    // The object is shared by all failed calls, so it is reset each time to drop the settings and
    // callbacks chained onto it before. A reference to it should not be kept.
    nothing = Tween{};
    // The tween is in no system's list, so it is never stepped, and its callbacks do not run.
    nothing.dead_ = true;
    LogError(std::string("Tweens::") + what + ": no target; nothing is tweened");
    return nothing;
}

// Sets the world position, while LocalMove works relative to the parent. Both use the same
// channels, so either replaces the other on one object.
Tween& Tweens::Move(Transform* t, Vec3 to, float d) {
    return OnComponent("Move", TweenProperty::Position, t, Of(to), d);
}
Tween& Tweens::LocalMove(Transform* t, Vec3 to, float d) {
    return OnComponent("LocalMove", TweenProperty::LocalPosition, t, Of(to), d);
}
Tween& Tweens::MoveX(Transform* t, float x, float d) {
    return OnComponent("MoveX", TweenProperty::PositionX, t, Of(x), d);
}
Tween& Tweens::MoveY(Transform* t, float y, float d) {
    return OnComponent("MoveY", TweenProperty::PositionY, t, Of(y), d);
}
Tween& Tweens::LocalMoveX(Transform* t, float x, float d) {
    return OnComponent("LocalMoveX", TweenProperty::LocalPositionX, t, Of(x), d);
}
Tween& Tweens::LocalMoveY(Transform* t, float y, float d) {
    return OnComponent("LocalMoveY", TweenProperty::LocalPositionY, t, Of(y), d);
}
Tween& Tweens::Rotate(Transform* t, Vec3 e, float d) {
    return OnComponent("Rotate", TweenProperty::Rotation, t, Of(e), d);
}
Tween& Tweens::LocalRotate(Transform* t, Vec3 e, float d) {
    return OnComponent("LocalRotate", TweenProperty::LocalRotation, t, Of(e), d);
}
// Writes all three scale axes, so it also replaces a running ScaleX or ScaleY on the same object.
Tween& Tweens::Scale(Transform* t, Vec3 to, float d) {
    return OnComponent("Scale", TweenProperty::Scale, t, Of(to), d);
}
Tween& Tweens::ScaleX(Transform* t, float x, float d) {
    return OnComponent("ScaleX", TweenProperty::ScaleX, t, Of(x), d);
}
Tween& Tweens::ScaleY(Transform* t, float y, float d) {
    return OnComponent("ScaleY", TweenProperty::ScaleY, t, Of(y), d);
}

// Fixed update makes OnFixedUpdate step the tween along with the physics. It shares position
// channels with Move and is matched by owner, so each replaces the other on the same GameObject.
Tween& Tweens::MoveBody(Rigidbody2D* b, Vec2 to, float d) {
    return OnComponent("MoveBody", TweenProperty::BodyPosition, b, Of(Vec3(to)), d).SetUpdate(TweenUpdate::Fixed);
}
Tween& Tweens::MoveBodyX(Rigidbody2D* b, float x, float d) {
    return OnComponent("MoveBodyX", TweenProperty::BodyPositionX, b, Of(x), d).SetUpdate(TweenUpdate::Fixed);
}
Tween& Tweens::MoveBodyY(Rigidbody2D* b, float y, float d) {
    return OnComponent("MoveBodyY", TweenProperty::BodyPositionY, b, Of(y), d).SetUpdate(TweenUpdate::Fixed);
}

Tween& Tweens::Color(Component* target, eng::Color to, float d) {
    eng::Color ignored;
    // Checked up front because Begin ignores a failed colour read. A null target skips this test
    // and is reported by OnComponent.
    if (target && !GetTargetColor(target, ignored)) {
        LogError("Tweens::Color: " + target->gameObject()->Path() + ": " + target->TypeName() + " has no colour");
        return Nothing("Color");
    }
    return OnComponent("Color", TweenProperty::Color, target, {to.r, to.g, to.b, to.a}, d);
}

// Touches only the alpha channel, which Color uses too, so a fade and a colour tween on one
// component replace each other.
Tween& Tweens::Fade(Component* target, float alpha, float d) {
    eng::Color ignored;
    if (target && !GetTargetColor(target, ignored)) {
        LogError("Tweens::Fade: " + target->gameObject()->Path() + ": " + target->TypeName() + " has no colour");
        return Nothing("Fade");
    }
    return OnComponent("Fade", TweenProperty::Alpha, target, Of(alpha), d);
}

Tween& Tweens::FillAmount(Component* image, float to, float d) {
    float ignored;
    // The value read is thrown away; the call only finds out whether the component has a fill. The
    // end value is passed on without being limited to 0..1.
    if (image && !GetTargetFill(image, ignored)) {
        LogError("Tweens::FillAmount: " + image->gameObject()->Path() + ": " + image->TypeName() + " has no fill");
        return Nothing("FillAmount");
    }
    return OnComponent("FillAmount", TweenProperty::FillAmount, image, Of(to), d);
}

Tween& Tweens::Float(float from, float to, float d, std::function<void(float)> setter, Component* owner) {
    // Without an owner there is no object to take a world from, so the current world is used, and
    // there may be none.
    TweenSystem* system = TweenSystem::Of(owner ? owner->world() : World::Current());
    if (!system) return Nothing("Float");
    // The owner is also the target, so killing that component ends this tween. Float has no
    // channels, so several can run on one owner at once.
    Tween& t = system->Add(TweenProperty::Float, owner, owner ? owner->gameObject() : nullptr, Of(to), d);
    // Can be written after Add because the first step comes later and Begin leaves start_ alone
    // for Float.
    t.start_ = Of(from);
    t.floatSetter_ = std::move(setter);
    return t;
}

int Tweens::Kill(GameObject* object, bool complete) {
    if (!object) return 0;
    // Uses GetSystem rather than TweenSystem::Of, so a kill does not install a system that would
    // have nothing to end.
    auto* s = object->world()->GetSystem<TweenSystem>();
    return s ? s->Kill(object, complete) : 0;
}

// Matches by target: passing a Transform ends its moves but leaves a fade on the same object's
// renderer running.
int Tweens::Kill(Component* target, bool complete) {
    if (!target) return 0;
    auto* s = target->world()->GetSystem<TweenSystem>();
    return s ? s->Kill(static_cast<Object*>(target), complete) : 0;
}

// Searches only the current world. Each system counts its own ids, so an id has meaning only in
// the world whose system gave it out.
bool Tweens::Kill(TweenId id, bool complete) {
    World* w = World::Current();
    auto* s = w ? w->GetSystem<TweenSystem>() : nullptr;
    return s && s->Kill(id, complete);
}

int Tweens::KillAll(bool complete) {
    World* w = World::Current();
    auto* s = w ? w->GetSystem<TweenSystem>() : nullptr;
    return s ? s->KillAll(complete) : 0;
}

bool Tweens::IsActive(TweenId id) {
    World* w = World::Current();
    auto* s = w ? w->GetSystem<TweenSystem>() : nullptr;
    return s && s->IsActive(id);
}

bool Tweens::IsTweening(const GameObject* object) {
    if (!object) return false;
    auto* s = object->world()->GetSystem<TweenSystem>();
    return s && s->IsTweening(object);
}

}  // namespace eng
