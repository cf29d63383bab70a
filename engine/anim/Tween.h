#pragma once
// One running tween: a property of a target (a transform's position, a renderer's colour, a
// float handed to a callback) going from its value when the tween starts to an end value over a
// duration, with an easing curve, an optional delay, loops (restart or yoyo, -1 for ever), a
// relative mode (the end is start + the given value) and callbacks. Tweens are made by the
// functions of eng::Tweens and owned by the world's TweenSystem; the Tween& they return is valid
// for the call that made it, so keep the id to reach it later.
//
//     eng::Tweens::Move(transform(), {0, 2, 0}, 0.4f).SetEase(eng::Ease::OutQuad).OnComplete([this] { Land(); });
//
// A tween dies with its target: once the target (or the object it belongs to) is destroyed the
// tween ends without calling anything.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;

using TweenId = uint64_t;

enum class LoopType { Restart, Yoyo };

/// Which clock advances a tween. Fixed tweens advance with the physics steps (before each step),
/// so a body moved by one carries what rests on it; like scaled time, they stop at time scale 0.
enum class TweenUpdate { Normal, Unscaled, Fixed };

/// What a tween changes. Replacement and killing go by target and by the channels a property
/// touches (see Tween::Channels).
enum class TweenProperty {
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    LocalPositionX,
    LocalPositionY,
    Rotation,
    LocalRotation,
    Scale,
    ScaleX,
    ScaleY,
    Color,
    Alpha,
    FillAmount,
    BodyPosition,
    BodyPositionX,
    BodyPositionY,
    Float,
};

class Tween {
public:
    using Values = std::array<float, 4>;

    // --- settings, chained after the tween is made ---
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    /// Seconds before the tween starts; the start value is read when the delay is over.
    Tween& SetDelay(float seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return *this;
    }
    /// Number of plays (a yoyo's way back counts as one); -1 loops for ever, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is the start value plus the given one.
    Tween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    Tween& SetUpdate(TweenUpdate update) {
        update_ = update;
        return *this;
    }
    /// Unscaled time: runs on at time scale 0 (panels of a paused game).
    Tween& SetUnscaled(bool unscaled = true) {
        update_ = unscaled ? TweenUpdate::Unscaled : TweenUpdate::Normal;
        return *this;
    }
    /// Called once when the last loop ends (or the tween is killed with completion).
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    /// Called after every change of the value.
    Tween& OnUpdate(std::function<void()> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    /// Called at the end of every loop.
    Tween& OnStepComplete(std::function<void()> fn) {
        onStepComplete_ = std::move(fn);
        return *this;
    }

    TweenId id() const { return id_; }
    TweenProperty property() const { return property_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool relative() const { return relative_; }
    TweenUpdate update() const { return update_; }
    /// Whether the delay is over and the start value has been read.
    bool started() const { return started_; }
    /// Loops finished so far.
    int completedLoops() const { return completedLoops_; }
    bool alive() const { return !dead_; }

    /// The channels of the target that a property changes; a new tween replaces running tweens
    /// of the same target that share a channel.
    static uint32_t Channels(TweenProperty property);

private:
    friend class TweenSystem;
    friend class Tweens;
    TweenId id_ = 0;
    TweenProperty property_ = TweenProperty::Float;
    Ref<Object> target_;        // the component changed (Transform, renderer, body, the float's owner)
    Ref<GameObject> owner_;     // the object the target belongs to: kill by object
    bool needsTarget_ = false;  // a free float tween has none
    float duration_ = 0, delay_ = 0;
    Ease ease_ = Ease::Linear;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    TweenUpdate update_ = TweenUpdate::Normal;
    Values start_{}, end_{}, given_{};
    std::function<void(float)> floatSetter_;
    std::function<void()> onComplete_, onUpdate_, onStepComplete_;
    double delayLeft_ = 0, elapsed_ = 0;
    int completedLoops_ = 0;
    bool started_ = false, delayTaken_ = false, dead_ = false;
};

}  // namespace eng
