#pragma once
// The world's tweens (step 6 of the frame; fixed tweens advance with the physics steps). Game
// code makes tweens through eng::Tweens; the system is installed in a world on first use.
//
// Order inside one update: tweens advance in the order they were made; a tween made during the
// update (by a callback) joins at the next one; a tween killed during it stops at once.

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/World.h"

namespace eng {

class TweenSystem : public System {
public:
    /// The world's tween system, installed when missing; nullptr without a world.
    static TweenSystem* Of(World* world);

    /// A new tween of property on target (a component; nullptr for a free float tween) from the
    /// target's value when it starts to end. It replaces the target's running tweens that touch
    /// the same channels.
    Tween& Add(TweenProperty property, Object* target, GameObject* owner, const Tween::Values& end, float duration);

    /// Ends the tweens of an object (every component of it) or of one component; with complete,
    /// each first jumps to its end value and calls its completion. Returns how many ended.
    int Kill(GameObject* object, bool complete = false);
    int Kill(Object* target, bool complete = false);
    /// Ends one tween; false when it is not running.
    bool Kill(TweenId id, bool complete = false);
    int KillAll(bool complete = false);

    /// Whether the tween is still running (not finished, killed or dead with its target).
    bool IsActive(TweenId id) const;
    /// Whether any running tween belongs to the object.
    bool IsTweening(const GameObject* object) const;
    /// Running tweens.
    size_t count() const;

    void OnFixedUpdate(World&) override;
    void OnAnimate(World&) override;

private:
    Tween* Find(TweenId id) const;
    void Advance(TweenUpdate kind, double dt);
    /// Advances one tween; false once it has ended.
    bool Step(Tween& t, double dt);
    void Begin(Tween& t);
    void Apply(Tween& t, float eased);
    void Finish(Tween& t, bool complete);
    void Compact();

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> joining_;  // made while the tweens were advancing
    TweenId nextId_ = 1;
    int advancing_ = 0;
};

}  // namespace eng
