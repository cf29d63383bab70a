/*
 * Moves a grabber through patrol, fall, and either a catch or a flight back. MovableObj owns the
 * patrol, and TapFallController switches it off at the tap and on again only when FlyBack ends.
 * Two flags carry the state: isTap bars further taps, and move is true only while falling, which
 * is when FixedUpdate steps and the trigger can catch. After a catch, Judge waits briefly and
 * Check decides between winning and losing; isTap stays set, so there is no second drop.
 */
#include "game/mechanics/tap/Grabber.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/tap/TapTriggers.h"

namespace game {

// --- the patrol ---

void MovableObj::Awake() {
    if (!rb) rb = gameObject()->GetComponent<eng::Rigidbody2D>();
    // The children's world positions are read once, so moving a waypoint later doesn't change the
    // route. Points already filled in take precedence.
    if (points.empty() && waypoint)
        for (int i = 0; i < waypoint->childCount(); ++i) points.push_back(waypoint->GetChild(i)->position().xy());
    if (points.size() < 2) {
        eng::LogError(gameObject()->name() + ": MovableObj needs two patrol points or more, has " +
                      std::to_string(points.size()));
        move = false;
    }
}

void MovableObj::StepTo(eng::Vec2 p) {
    // A step a frame, wherever the physics steps fall: the patrol's pace is speed x frame rate.
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    // The body is set along with the transform, so that the two agree on where the object is.
    if (rb) rb->SetPosition(p);
}

void MovableObj::Update() {
    if (!move || points.size() < 2) return;
    if (timer_ > 0) {
        timer_ -= eng::Time::deltaTime();
        return;
    }
    eng::Vec2 here = transform()->position().xy();
    // The modulo keeps the index in range even if count was set past the last point.
    eng::Vec2 to = points[static_cast<size_t>(count) % points.size()];
    eng::Vec2 d = to - here;
    // Arrival is judged by distance, without snapping to the point, and the next point is chosen
    // before the pause begins.
    if (d.Length() <= 0.2f) {
        count = (count + 1) % static_cast<int>(points.size());
        timer_ = delay;
        return;
    }
    // Only long steps are shortened. With speed 0.7 and a point 2 away, the distance goes 1.3,
    // 0.6, 0; from 1.5 it goes 0.8, 0.1, and the patrol halts there, 0.1 short.
    if (d.Length() > speed) d = d * (speed / d.Length());
    StepTo(here + d);
}

void MovableObj::Bind(eng::ClassBuilder<MovableObj>& b) {
    b.Field("rb", &MovableObj::rb)
        .Field("waypoint", &MovableObj::waypoint)
        .Field("points", &MovableObj::points)
        .Field("delay", &MovableObj::delay, eng::AtLeast(0))
        .Field("speed", &MovableObj::speed, eng::Range(0.0001, 10))
        .Field("move", &MovableObj::move)
        .Method("Stop", &MovableObj::Stop)
        .Method("Resume", &MovableObj::Resume);
}

// --- the drop ---

void TapFallController::Awake() {
    if (!mObj) mObj = gameObject()->GetComponent<MovableObj>();
    float length = direct.Length();
    // A unit direction makes speed the true length of each step, and a zero direct falls straight
    // down.
    direct = length > 1e-6f ? direct * (1 / length) : eng::Vec2{0, -1};
}

void TapFallController::Update() {
    if (isTap || !eng::Input::GetMouseButtonDown() || !TapTaken()) return;
    isTap = true;
    if (mObj) mObj->Stop();
    // Remembers where the patrol was left; FlyBack returns here and FixedUpdate measures the 20
    // units from here.
    start_ = transform()->position().xy();
    PlayClip("fly", 0.5f);
    onOpen.Invoke();
    move = true;
}

void TapFallController::FixedUpdate() {
    if (!move) return;
    eng::Vec2 next = transform()->position().xy() + direct * speed;
    // Below its bound (or far off sideways): nothing caught, so back up and patrol again.
    if (next.y < bound || (next - start_).Length() > 20) {
        move = false;
        StartRoutine(FlyBack());
        return;
    }
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody2D>())
        body->MovePosition(next);
    else
        transform()->SetPosition({next.x, next.y, transform()->position().z});
}

eng::Routine TapFallController::FlyBack() {
    eng::Log(gameObject()->name() + ": caught nothing");
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody2D>())
        eng::Tweens::MoveBody(body, start_, 0.6f);
    else
        eng::Tweens::Move(transform(), {start_.x, start_.y, transform()->position().z}, 0.6f);
    // Slightly longer than the 0.6 second flight, so the patrol doesn't start moving the object
    // while the tween still does. Until then isTap also blocks a new drop, and with move off
    // nothing is caught on the way back.
    co_await eng::Wait(0.65f);
    isTap = false;
    if (mObj) mObj->Resume();
}

void TapFallController::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!move) return;
    auto* d = other->gameObject()->GetComponent<DragableObj>();
    if (!d) return;
    // Clearing this first stops the fall and makes the trigger ignore any further object, so one
    // drop catches one thing.
    move = false;
    caught_ = d;
    eng::Log(gameObject()->name() + " caught " + d->gameObject()->name());
    d->transform()->SetParent(transform(), true);  // it goes where the grabber goes
    onClose.Invoke();
    StartRoutine(Judge());
}

eng::Routine TapFallController::Judge() {
    co_await eng::Wait(0.3f);
    Check();
}

void TapFallController::Check() {
    // The caught object may be gone after the pause, or Check may be called by name with nothing
    // caught; both count as a wrong catch.
    DragableObj* x = caught_.Get();
    if (x && x->id == id) {
        eng::Log("True");
        FinishOnce(onWin);
    } else {
        eng::Log("False");
        ShowLXObj();
        OnLose();
    }
}

void TapFallController::ShowLXObj() {
    if (!xObj || !caught_) return;
    eng::Vec3 p = caught_->transform()->position();
    // The mark takes the caught object's x and y but keeps its own z, and so its depth.
    xObj->transform()->SetPosition({p.x, p.y, xObj->transform()->position().z});
    xObj->SetActive(true);
}

void TapFallController::OnLose() {
    // Once a finish has begun, a further loss stops here, so onLose isn't run for it.
    if (!BeginFinish()) return;
    onLose.Invoke();
    IGame::OnLose();
}

void TapFallController::Bind(eng::ClassBuilder<TapFallController>& b) {
    b.Base<IGame>()
        .Field("id", &TapFallController::id)
        .Field("mObj", &TapFallController::mObj)
        .Field("direct", &TapFallController::direct)
        .Field("speed", &TapFallController::speed, eng::Range(0.001, 5))
        .Field("bound", &TapFallController::bound)
        .Field("xObj", &TapFallController::xObj)
        .Field("onWin", &TapFallController::onWin)
        .Field("onLose", &TapFallController::onLose)
        .Field("onOpen", &TapFallController::onOpen)
        .Field("onClose", &TapFallController::onClose)
        .Method("Check", &TapFallController::Check);
}

}  // namespace game
