#pragma once
// The tweening service for game code: each function starts a tween in the target's world and
// returns it for chaining (valid for this call; keep id() to reach it later). End values are
// absolute unless the tween is made relative. A new tween replaces the running tweens of the same
// target that change the same thing (a move stops a running move; a fade stops a running fade
// or colour tween of the same renderer).
//
//     eng::Tweens::Move(transform(), startPoint, 0.4f);                  // glide home
//     eng::Tweens::Move(transform(), transform()->position(), 0.00001f); // stop the glide
//     eng::Tweens::Scale(transform(), 1.1f, 0.1f).SetLoops(2, eng::LoopType::Yoyo);
//     eng::Tweens::Float(0, 1, 2, [this](float v) { Show(v); }, this).SetUnscaled();
//     eng::Tweens::Kill(gameObject());

#include <functional>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Math.h"

namespace eng {

class Component;
class GameObject;
class Rigidbody2D;
class Transform;

class Tweens {
public:
    // --- transforms ---
    static Tween& Move(Transform* t, Vec3 to, float duration);
    static Tween& LocalMove(Transform* t, Vec3 to, float duration);
    static Tween& MoveX(Transform* t, float x, float duration);
    static Tween& MoveY(Transform* t, float y, float duration);
    static Tween& LocalMoveX(Transform* t, float x, float duration);
    static Tween& LocalMoveY(Transform* t, float y, float duration);
    /// Euler angles in degrees, tweened as numbers: 0 to 360 turns once round.
    static Tween& Rotate(Transform* t, Vec3 euler, float duration);
    static Tween& LocalRotate(Transform* t, Vec3 euler, float duration);
    /// Local scale.
    static Tween& Scale(Transform* t, Vec3 to, float duration);
    static Tween& Scale(Transform* t, float uniform, float duration) {
        return Scale(t, Vec3{uniform, uniform, uniform}, duration);
    }
    static Tween& ScaleX(Transform* t, float x, float duration);
    static Tween& ScaleY(Transform* t, float y, float duration);

    // --- bodies: moved by MovePosition in the fixed steps, so they carry what rests on them ---
    static Tween& MoveBody(Rigidbody2D* body, Vec2 to, float duration);
    static Tween& MoveBodyX(Rigidbody2D* body, float x, float duration);
    static Tween& MoveBodyY(Rigidbody2D* body, float y, float duration);

    // --- colours: a SpriteRenderer, TextRenderer, UI image or text, or a canvas group (alpha) ---
    static Tween& Color(Component* target, eng::Color to, float duration);
    static Tween& Fade(Component* target, float alpha, float duration);
    /// An image's fill amount (0..1).
    static Tween& FillAmount(Component* image, float to, float duration);

    /// A float from one value to another, handed to setter after every change. With an owner the
    /// tween dies with it and is killed with it; without one it lives until it ends.
    static Tween& Float(float from, float to, float duration, std::function<void(float)> setter,
                        Component* owner = nullptr);

    // --- ending ---
    /// Ends every tween of the object's components; with complete they jump to their end first.
    static int Kill(GameObject* object, bool complete = false);
    /// Ends the tweens whose target is this component (a Transform, a renderer, a float's owner).
    static int Kill(Component* target, bool complete = false);
    static bool Kill(TweenId id, bool complete = false);
    /// Ends every tween of the current world.
    static int KillAll(bool complete = false);
    static bool IsActive(TweenId id);
    static bool IsTweening(const GameObject* object);

    /// What a call without a target returns (logged): a tween that is already over.
    static Tween& Nothing(const char* what);
};

}  // namespace eng
