/*
 * Turns settings from data into one running tween on the component's own object, or on a chosen
 * target for colour, alpha and fill. Play picks the Tweens function for the property, applies the
 * shared settings and keeps only the tween's id. Kill, Complete and IsPlaying work through that
 * id, so they concern the latest Play. The tween itself belongs to the tween system, and its end
 * comes back through onComplete.
 */
#include "engine/anim/TweenAnimation.h"

#include "engine/anim/AnimTargets.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/data/FieldRange.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

void TweenAnimation::Start() {
    if (playOnStart) Play();
}

void TweenAnimation::Play() {
    Transform* t = transform();
    Rigidbody2D* body = gameObject()->GetComponent<Rigidbody2D>();
    // A static body is treated as no body, so the position cases below move the transform instead.
    if (body && body->bodyType() == RigidbodyType2D::Static) body = nullptr;
    Component* colored = target ? target.Get() : FindColorTarget(gameObject());
    Tween* tween = nullptr;
    switch (property) {
        // The plain and the body form of a position share a case: the object's body decides, not
        // the name. A body moves in the plane only, so the z of "to" is used only without one.
        case TweenProperty::Position:
        case TweenProperty::BodyPosition:
            tween = body ? &Tweens::MoveBody(body, to.xy(), duration) : &Tweens::Move(t, to, duration);
            break;
        case TweenProperty::PositionX:
        case TweenProperty::BodyPositionX:
            tween = body ? &Tweens::MoveBodyX(body, value, duration) : &Tweens::MoveX(t, value, duration);
            break;
        case TweenProperty::PositionY:
        case TweenProperty::BodyPositionY:
            tween = body ? &Tweens::MoveBodyY(body, value, duration) : &Tweens::MoveY(t, value, duration);
            break;
        // The local moves, rotations and scales go through the transform even when the object has
        // a body.
        case TweenProperty::LocalPosition: tween = &Tweens::LocalMove(t, to, duration); break;
        case TweenProperty::LocalPositionX: tween = &Tweens::LocalMoveX(t, value, duration); break;
        case TweenProperty::LocalPositionY: tween = &Tweens::LocalMoveY(t, value, duration); break;
        case TweenProperty::Rotation: tween = &Tweens::Rotate(t, to, duration); break;
        case TweenProperty::LocalRotation: tween = &Tweens::LocalRotate(t, to, duration); break;
        case TweenProperty::Scale: tween = &Tweens::Scale(t, to, duration); break;
        case TweenProperty::ScaleX: tween = &Tweens::ScaleX(t, value, duration); break;
        case TweenProperty::ScaleY: tween = &Tweens::ScaleY(t, value, duration); break;
        case TweenProperty::Color: tween = &Tweens::Color(colored, color, duration); break;
        case TweenProperty::Alpha: tween = &Tweens::Fade(colored, value, duration); break;
        case TweenProperty::FillAmount: tween = &Tweens::FillAmount(colored, value, duration); break;
        // Returns before any tween is made, so running_ keeps the id of an earlier Play.
        case TweenProperty::Float:
            LogError(gameObject()->Path() + ": TweenAnimation cannot tween a bare float");
            return;
    }
    if (!tween) {  // a property value outside the list (a damaged file)
        LogError(gameObject()->Path() + ": TweenAnimation has no property to tween");
        return;
    }
    // The target may belong to another object, so the tween can outlive this component. The
    // callback therefore holds a Ref and tests it, rather than using a bare this.
    Ref<TweenAnimation> self(this);
    // Setting these after the tween is made still works because the start value is read only once
    // the delay is over. With relative on, a value of 2 from a start of 3 ends at 5.
    tween->SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetRelative(relative);
    // SetUnscaled overwrites the update mode, which would take a Fixed tween off the physics
    // steps. For such a tween the unscaled setting has no effect.
    if (unscaled && tween->update() != TweenUpdate::Fixed) tween->SetUnscaled();
    tween->OnComplete([self] {
        if (self) self->onComplete.Invoke();
    });
    running_ = tween->id();
}

void TweenAnimation::Kill() {
    // False ends the tween without completion, so onComplete is not invoked. An id of 0 means
    // there is nothing to end.
    if (running_) Tweens::Kill(running_, false);
    running_ = 0;
}

void TweenAnimation::Complete() {
    if (running_) Tweens::Kill(running_, true);
    running_ = 0;
}

bool TweenAnimation::IsPlaying() const {
    // The id is not reset when a tween ends by itself, so a nonzero id alone does not mean it is
    // still running.
    return running_ && Tweens::IsActive(running_);
}

// The body properties and Float get no data name here. "Move", "MoveX" and "MoveY" reach a body
// through Play, and "Fade" stands for Alpha.
void TweenAnimation::Bind(ClassBuilder<TweenAnimation>& b) {
    // Data names the moves as a designer says them; a body is picked by the component itself.
    Enums::Register<TweenProperty>("TweenProperty", {{"Move", TweenProperty::Position},
                                                     {"LocalMove", TweenProperty::LocalPosition},
                                                     {"MoveX", TweenProperty::PositionX},
                                                     {"MoveY", TweenProperty::PositionY},
                                                     {"LocalMoveX", TweenProperty::LocalPositionX},
                                                     {"LocalMoveY", TweenProperty::LocalPositionY},
                                                     {"Rotate", TweenProperty::Rotation},
                                                     {"LocalRotate", TweenProperty::LocalRotation},
                                                     {"Scale", TweenProperty::Scale},
                                                     {"ScaleX", TweenProperty::ScaleX},
                                                     {"ScaleY", TweenProperty::ScaleY},
                                                     {"Color", TweenProperty::Color},
                                                     {"Fade", TweenProperty::Alpha},
                                                     {"FillAmount", TweenProperty::FillAmount}});
    Enums::Register<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    RegisterEaseNames();
    // The lower limit of -1 for loops lets data ask for endless looping; such a tween reaches
    // onComplete only when it is ended through Complete.
    b.Field("property", &TweenAnimation::property)
        .Field("to", &TweenAnimation::to, Range(-1e6, 1e6))
        .Field("value", &TweenAnimation::value, Range(-1e6, 1e6))
        .Field("color", &TweenAnimation::color)
        .Field("duration", &TweenAnimation::duration, Range(0, 3600))
        .Field("delay", &TweenAnimation::delay, Range(0, 3600))
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops, Range(-1, 1e6))
        .Field("loopType", &TweenAnimation::loopType)
        .Field("relative", &TweenAnimation::relative)
        .Field("unscaled", &TweenAnimation::unscaled)
        .Field("playOnStart", &TweenAnimation::playOnStart)
        .Field("target", &TweenAnimation::target)
        .Field("onComplete", &TweenAnimation::onComplete)
        .Method("Play", &TweenAnimation::Play)
        .Method("Kill", &TweenAnimation::Kill)
        .Method("Complete", &TweenAnimation::Complete);
}

}  // namespace eng
