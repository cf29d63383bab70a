/*
 * Steps running tweens through time and writes the blended values into transforms, bodies,
 * colours, fills or float setters. Add queues a tween, and Advance runs Step on those of one
 * update kind; Step calls Begin once, when the delay is over, and Apply with the eased progress
 * after that. The kill functions go through Finish instead. An ended tween is only marked dead_,
 * and Compact erases it later, when advancing_ is back at zero, so callbacks may add or kill
 * tweens while a list is being walked.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {

// Bit flags for what a property writes. Two tweens conflict when their masks share a bit:
// PositionX and Position share POS_X, while PositionX and PositionY share nothing and can run side
// by side.
enum Channel : uint32_t {
    POS_X = 1,
    POS_Y = 2,
    POS_Z = 4,
    ROT = 8,
    SCALE_X = 16,
    SCALE_Y = 32,
    SCALE_Z = 64,
    RGB = 128,
    ALPHA = 256,
    FILL = 512,
    POSE = POS_X | POS_Y | POS_Z | ROT | SCALE_X | SCALE_Y | SCALE_Z,
};

// Calls a user callback; one that throws is logged and ends its tween (the game goes on).
bool Call(const std::function<void()>& fn, Tween& tween) {
    // An unset callback counts as success, so false means that the callback threw; Step then marks
    // the tween dead.
    if (!fn) return true;
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("a tween's callback threw: ") + e.what() + "; the tween is killed");
    } catch (...) {
        // Catches what does not derive from std::exception, so such a throw does not leave the
        // update loop either.
        LogError("a tween's callback threw; the tween is killed");
    }
    (void)tween;
    return false;
}

Vec3 Get3(const Tween::Values& v) {
    return {v[0], v[1], v[2]};
}
// The fourth slot is set to 0 because Begin and Apply work through all four slots whatever the
// property is.
Tween::Values Pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}

}  // namespace

// Any negative count becomes -1, the endless mark that Step tests with loops_ < 0, and 0 becomes
// 1, so a finite tween has at least one loop.
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

// World, local and body variants give the same bits, since they end up moving the same object.
// Float gives 0, which tells Add that it replaces nothing.
uint32_t Tween::Channels(TweenProperty p) {
    switch (p) {
        case TweenProperty::Position:
        case TweenProperty::LocalPosition: return POS_X | POS_Y | POS_Z;
        case TweenProperty::BodyPosition: return POS_X | POS_Y;
        case TweenProperty::PositionX:
        case TweenProperty::LocalPositionX:
        case TweenProperty::BodyPositionX: return POS_X;
        case TweenProperty::PositionY:
        case TweenProperty::LocalPositionY:
        case TweenProperty::BodyPositionY: return POS_Y;
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation: return ROT;
        case TweenProperty::Scale: return SCALE_X | SCALE_Y | SCALE_Z;
        case TweenProperty::ScaleX: return SCALE_X;
        case TweenProperty::ScaleY: return SCALE_Y;
        case TweenProperty::Color: return RGB | ALPHA;
        case TweenProperty::Alpha: return ALPHA;
        case TweenProperty::FillAmount: return FILL;
        case TweenProperty::Float: return 0;
    }
    return 0;
}

// Installs the system on first use, so asking can change the world. Callers that only want to look
// should use GetSystem, as the kill functions in Tweens do.
TweenSystem* TweenSystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<TweenSystem>()) return s;
    return world->AddSystem<TweenSystem>();
}

Tween& TweenSystem::Add(TweenProperty property, Object* target, GameObject* owner, const Tween::Values& end,
                        float duration) {
    // The running tweens this one replaces: same object for poses (a transform and its body move
    // the same thing), same component for colours and fills.
    uint32_t channels = Tween::Channels(property);
    // Replaced tweens are only marked dead, without a jump to their end or a completion call. Both
    // lists are searched, because a callback may have made a conflicting tween earlier in the same
    // update.
    if (channels != 0) {
        for (auto* list : {&tweens_, &joining_}) {
            for (auto& t : *list) {
                if (t->dead_ || (Tween::Channels(t->property_) & channels) == 0) continue;
                bool same =
                    (channels & POSE) ? (owner && t->owner_.Get() == owner) : (target && t->target_.Get() == target);
                if (same) t->dead_ = true;
            }
        }
    }
    auto tween = std::make_unique<Tween>();
    tween->id_ = nextId_++;
    tween->property_ = property;
    tween->target_ = Ref<Object>(target);
    tween->owner_ = Ref<GameObject>(owner);
    tween->needsTarget_ = target != nullptr;
    tween->given_ = end;
    // Zero, negative and NaN durations all become 0, which Step treats as complete at once instead
    // of dividing by it.
    tween->duration_ = duration > 0 ? duration : 0;
    // Taken before the move below empties the unique_ptr. The Tween itself stays at its heap
    // address when the vectors grow, so the reference holds until Compact erases the tween.
    Tween& made = *tween;
    (advancing_ ? joining_ : tweens_).push_back(std::move(tween));
    return made;
}

// ---------------------------------------------------------------- reading and writing targets

void TweenSystem::Begin(Tween& t) {
    // Runs after the delay, not in Add, so the start is the value the target has when motion
    // begins, and settings chained after Add are already in place.
    t.started_ = true;
    Object* target = t.target_.Get();
    auto* tr = dynamic_cast<Transform*>(target);
    auto* body = dynamic_cast<Rigidbody2D*>(target);
    Tween::Values& s = t.start_;
    switch (t.property_) {
        case TweenProperty::Position: s = Pack(tr->position()); break;
        case TweenProperty::LocalPosition: s = Pack(tr->localPosition()); break;
        case TweenProperty::PositionX: s[0] = tr->position().x; break;
        case TweenProperty::PositionY: s[0] = tr->position().y; break;
        case TweenProperty::LocalPositionX: s[0] = tr->localPosition().x; break;
        case TweenProperty::LocalPositionY: s[0] = tr->localPosition().y; break;
        case TweenProperty::Rotation: s = Pack(tr->eulerAngles()); break;
        case TweenProperty::LocalRotation: s = Pack(tr->localEulerAngles()); break;
        case TweenProperty::Scale: s = Pack(tr->localScale()); break;
        case TweenProperty::ScaleX: s[0] = tr->localScale().x; break;
        case TweenProperty::ScaleY: s[0] = tr->localScale().y; break;
        case TweenProperty::BodyPosition: s = Pack(Vec3(body->position())); break;
        case TweenProperty::BodyPositionX: s[0] = body->position().x; break;
        case TweenProperty::BodyPositionY: s[0] = body->position().y; break;
        case TweenProperty::Color:
        case TweenProperty::Alpha: {
            Color c;
            GetTargetColor(dynamic_cast<Component*>(target), c);
            s = {c.r, c.g, c.b, c.a};
            // One-value properties keep their number in slot 0, where Apply looks for it, so alpha
            // has to be copied there from slot 3.
            if (t.property_ == TweenProperty::Alpha) s[0] = c.a;
            break;
        }
        case TweenProperty::FillAmount: {
            float fill = 0;
            GetTargetFill(dynamic_cast<Component*>(target), fill);
            s[0] = fill;
            break;
        }
        case TweenProperty::Float: break;  // the start came with the tween
    }
    // Needs start_ to be filled first. With a start of 3 and a given value of 2, a relative tween
    // ends at 5 and an absolute one at 2.
    for (size_t i = 0; i < 4; ++i) t.end_[i] = t.relative_ ? s[i] + t.given_[i] : t.given_[i];
}

// Blends all slots linearly; the easing is already in e. Nothing is clamped here, so an e above 1
// goes past the end value: from 0 to 10 with e = 1.1 gives 11.
void TweenSystem::Apply(Tween& t, float e) {
    Tween::Values v;
    for (size_t i = 0; i < 4; ++i) v[i] = t.start_[i] + (t.end_[i] - t.start_[i]) * e;
    Object* target = t.target_.Get();
    auto* tr = dynamic_cast<Transform*>(target);
    auto* body = dynamic_cast<Rigidbody2D*>(target);
    switch (t.property_) {
        case TweenProperty::Position: tr->SetPosition(Get3(v)); break;
        case TweenProperty::LocalPosition: tr->SetLocalPosition(Get3(v)); break;
        case TweenProperty::PositionX: {
            // Reads the position afresh on each step and changes one axis, so whatever moves the
            // other axes meanwhile is kept. The other one-axis transform cases do the same.
            Vec3 p = tr->position();
            p.x = v[0];
            tr->SetPosition(p);
            break;
        }
        case TweenProperty::PositionY: {
            Vec3 p = tr->position();
            p.y = v[0];
            tr->SetPosition(p);
            break;
        }
        case TweenProperty::LocalPositionX: {
            Vec3 p = tr->localPosition();
            p.x = v[0];
            tr->SetLocalPosition(p);
            break;
        }
        case TweenProperty::LocalPositionY: {
            Vec3 p = tr->localPosition();
            p.y = v[0];
            tr->SetLocalPosition(p);
            break;
        }
        case TweenProperty::Rotation: tr->SetEulerAngles(Get3(v)); break;
        case TweenProperty::LocalRotation: tr->SetLocalEulerAngles(Get3(v)); break;
        case TweenProperty::Scale: tr->SetLocalScale(Get3(v)); break;
        case TweenProperty::ScaleX: {
            Vec3 s = tr->localScale();
            s.x = v[0];
            tr->SetLocalScale(s);
            break;
        }
        case TweenProperty::ScaleY: {
            Vec3 s = tr->localScale();
            s.y = v[0];
            tr->SetLocalScale(s);
            break;
        }
        case TweenProperty::BodyPosition: body->MovePosition({v[0], v[1]}); break;
        case TweenProperty::BodyPositionX: body->MovePosition({v[0], body->position().y}); break;
        case TweenProperty::BodyPositionY: body->MovePosition({body->position().x, v[0]}); break;
        case TweenProperty::Color: SetTargetColor(dynamic_cast<Component*>(target), {v[0], v[1], v[2], v[3]}); break;
        case TweenProperty::Alpha: {
            auto* c = dynamic_cast<Component*>(target);
            Color now;
            // Fetches the current colour so that only alpha changes and red, green and blue keep
            // any value set since the tween began.
            if (GetTargetColor(c, now)) {
                now.a = v[0];
                SetTargetColor(c, now);
            }
            break;
        }
        case TweenProperty::FillAmount: SetTargetFill(dynamic_cast<Component*>(target), v[0]); break;
        case TweenProperty::Float:
            if (t.floatSetter_) t.floatSetter_(v[0]);
            break;
    }
}

// ---------------------------------------------------------------- advancing

bool TweenSystem::Step(Tween& t, double dt) {
    if (t.dead_) return false;
    // A tween whose owner slot is 0 was made without an owner, so a missing owner does not end it.
    // A free float tween has no target either and passes both tests.
    if ((t.needsTarget_ && !t.target_) || (t.owner_.handle().slot != 0 && !t.owner_)) {
        t.dead_ = true;  // its target is gone: it dies quietly
        return false;
    }
    // The delay is copied at the first step, not in Add, so one that is set on the returned tween
    // still counts.
    if (!t.delayTaken_) {
        t.delayTaken_ = true;
        t.delayLeft_ = t.delay_;
    }
    if (t.delayLeft_ > 0) {
        t.delayLeft_ -= dt;
        if (t.delayLeft_ > 0) return true;
        // For a delay of 0.5 and steps of 0.2, the remainder goes 0.3, 0.1, -0.1; the third step
        // then starts the tween with dt = 0.1, so no time is lost.
        dt = -t.delayLeft_;  // what is left of this frame after the delay
        t.delayLeft_ = 0;
    }
    if (!t.started_) Begin(t);
    t.elapsed_ += dt;

    // Loops done by now, and the progress within the current one.
    const double d = t.duration_;
    // The small 1e-9 lets a sum of steps that falls just short of a whole loop through rounding
    // still count as that loop. With zero duration, a finite tween does all its loops in this step
    // and an endless one does one more per step.
    int64_t done = d > 0 ? static_cast<int64_t>(std::floor(t.elapsed_ / d + 1e-9))
                         : (t.loops_ < 0 ? t.completedLoops_ + 1 : t.loops_);
    bool finished = t.loops_ >= 0 && done >= t.loops_;
    float progress;
    int64_t loop;
    // The last loop is held at its full progress, so a long step lands exactly on the end rather
    // than running into a loop that does not exist.
    if (finished) {
        loop = t.loops_ - 1;
        progress = 1;
    } else {
        loop = done;
        progress = d > 0 ? static_cast<float>((t.elapsed_ - static_cast<double>(done) * d) / d) : 1;
    }
    // Odd loops run backwards. With duration 2 and 3.5 seconds elapsed, done is 1 and progress
    // 0.75, which becomes 0.25.
    if (t.loopType_ == LoopType::Yoyo && (loop % 2) == 1) progress = 1 - progress;
    // Apply can run a user's float setter, so a std::exception from it is logged and ends this
    // tween while the others go on.
    try {
        Apply(t, Evaluate(t.ease_, progress));
    } catch (const std::exception& e) {
        LogError(std::string("a tween's setter threw: ") + e.what() + "; the tween is killed");
        t.dead_ = true;
        return false;
    }
    // Counts the loops that ended in this step. Several may end in one long step, yet
    // onStepComplete is called once: duration 0.1 and a step of 0.35 give 3 new loops and one
    // call.
    int64_t newlyDone = (finished ? t.loops_ : done) - t.completedLoops_;
    t.completedLoops_ = static_cast<int>(finished ? t.loops_ : done);
    if (!Call(t.onUpdate_, t)) return (t.dead_ = true, false);
    if (newlyDone > 0 && !Call(t.onStepComplete_, t)) return (t.dead_ = true, false);
    if (finished) {
        // Set before onComplete, so inside that callback the tween is already over: Find no longer
        // returns it and killing it does nothing.
        t.dead_ = true;
        Call(t.onComplete_, t);
        return false;
    }
    // A callback above may have killed or replaced this tween, so the flag is read again.
    return !t.dead_;
}

// Marks the tween dead before anything else, so a completion callback that kills the same object
// or id cannot finish it twice. Without complete, or with the target gone, it ends with no write
// and no callback.
void TweenSystem::Finish(Tween& t, bool complete) {
    if (t.dead_) return;
    t.dead_ = true;
    if (!complete || (t.needsTarget_ && !t.target_)) return;
    // A tween killed during its delay has no end values yet; Begin works them out, which a
    // relative tween depends on.
    if (!t.started_) Begin(t);
    // A Yoyo with an even finite count ends where it began: 2 loops go out and back, so factor 0
    // is applied. An endless one jumps to its far end.
    bool backAtStart = t.loopType_ == LoopType::Yoyo && t.loops_ > 0 && t.loops_ % 2 == 0;
    Apply(t, backAtStart ? 0.0f : 1.0f);
    Call(t.onComplete_, t);
}

// The counter sends tweens made by callbacks to joining_ and holds back Compact, so tweens_
// neither grows nor shrinks during the walk. It is a count and not a flag because a kill made
// inside a callback raises it again.
void TweenSystem::Advance(TweenUpdate kind, double dt) {
    ++advancing_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.update_ == kind) Step(t, dt);
    }
    --advancing_;
    Compact();
}

// Does nothing until the outermost walk is over. Joining tweens go behind the survivors, which
// keeps the list in the order of creation.
void TweenSystem::Compact() {
    if (advancing_) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead_; });
    for (auto& t : joining_)
        if (!t->dead_) tweens_.push_back(std::move(t));
    joining_.clear();
}

void TweenSystem::OnFixedUpdate(World&) {
    Advance(TweenUpdate::Fixed, Time::fixedDeltaTime());
}

void TweenSystem::OnAnimate(World&) {
    Advance(TweenUpdate::Normal, Time::deltaTime());
    Advance(TweenUpdate::Unscaled, Time::unscaledDeltaTime());
}

// ---------------------------------------------------------------- ending and asking

Tween* TweenSystem::Find(TweenId id) const {
    for (auto* list : {&tweens_, &joining_})
        for (auto& t : *list)
            if (t->id_ == id && !t->dead_) return t.get();
    return nullptr;
}

// Matches by owner, so it takes in tweens on every component of the object. The walk uses indexes
// because a completion callback may append to joining_, which would invalidate iterators.
int TweenSystem::Kill(GameObject* object, bool complete) {
    if (!object) return 0;
    int n = 0;
    ++advancing_;  // completion callbacks may make tweens
    for (auto* list : {&tweens_, &joining_})
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = *(*list)[i];
            if (!t.dead_ && t.owner_.Get() == object) Finish(t, complete), ++n;
        }
    --advancing_;
    Compact();
    return n;
}

int TweenSystem::Kill(Object* target, bool complete) {
    if (!target) return 0;
    // A GameObject that arrives as a plain Object is matched by owner; as a target it would miss
    // the tweens on its components.
    if (auto* object = dynamic_cast<GameObject*>(target)) return Kill(object, complete);
    int n = 0;
    ++advancing_;
    for (auto* list : {&tweens_, &joining_})
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = *(*list)[i];
            if (!t.dead_ && t.target_.Get() == target) Finish(t, complete), ++n;
        }
    --advancing_;
    Compact();
    return n;
}

bool TweenSystem::Kill(TweenId id, bool complete) {
    Tween* t = Find(id);
    if (!t) return false;
    // Keeps Compact from erasing the tween while Finish still uses it, should its callback kill
    // other tweens.
    ++advancing_;
    Finish(*t, complete);
    --advancing_;
    Compact();
    return true;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    ++advancing_;
    for (auto* list : {&tweens_, &joining_})
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = *(*list)[i];
            if (!t.dead_) Finish(t, complete), ++n;
        }
    --advancing_;
    Compact();
    return n;
}

bool TweenSystem::IsActive(TweenId id) const {
    Tween* t = Find(id);
    // A target can vanish between updates, before Step has marked the tween dead, so that is
    // tested here too.
    return t && (!t->needsTarget_ || t->target_);
}

// A tween still waiting in its delay counts as well.
bool TweenSystem::IsTweening(const GameObject* object) const {
    if (!object) return false;
    for (auto* list : {&tweens_, &joining_})
        for (auto& t : *list)
            if (!t->dead_ && t->owner_.Get() == object) return true;
    return false;
}

size_t TweenSystem::count() const {
    size_t n = 0;
    for (auto* list : {&tweens_, &joining_})
        for (auto& t : *list)
            if (!t->dead_ && (!t->needsTarget_ || t->target_)) ++n;
    return n;
}

}  // namespace eng
