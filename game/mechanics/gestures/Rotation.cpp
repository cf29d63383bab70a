/*
 * Turns objects about z by a circling pointer or by a steady spin. DragToRotate adds up the small
 * angle swept each frame while turning_ holds, and a routine brings the object back to zero on
 * request. Rotator works alone and needs only its speed.
 */
#include "game/mechanics/gestures/Rotation.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
// Brings an angle into 0 to 360: fmod keeps the sign, so -30 stays -30 and then becomes 330.
float Wrap360(float degrees) {
    float e = std::fmod(degrees, 360.0f);
    return e < 0 ? e + 360 : e;
}
}  // namespace

void DragToRotate::Awake() {
    if (!rotateTrans) rotateTrans = transform();
}

float DragToRotate::PointerAngle() const {
    eng::Vec2 v = PointerWorldPoint() - transform()->position().xy();
    return std::atan2(v.y, v.x) * eng::RAD2DEG;
}

void DragToRotate::Update() {
    // Stands before the other checks, so a release ends the turn even while the gesture is off.
    if (!eng::Input::GetMouseButton()) turning_ = false;
    if (!rot || !CanTap() || !rotateTrans) return;
    if (eng::Input::GetMouseButtonDown()) {
        angleOffset = PointerAngle();
        startAngle = rotateTrans->localEulerAngles().z;
        turning_ = !PointerOverUI();
        return;
    }
    if (!turning_) return;
    // Going from 170 to -170 gives a difference of -340, which the remainder turns into a sweep of
    // 20.
    float a = PointerAngle();
    // atan2 jumps from 180 to -180 as the finger passes the left: take the short way round.
    float swept = std::remainder(a - angleOffset, 360.0f);
    angleOffset = a;
    rotateTrans->SetLocalEulerAngles({0, 0, rotateTrans->localEulerAngles().z + swept});
}

void DragToRotate::EndRot() {
    rot = false;
    ResetAngle();
}

void DragToRotate::ResetAngle() {
    if (!rotateTrans) return;
    // Two routines at once would both add their steps.
    if (turningBack_) StopRoutine(turningBack_);
    turningBack_ = StartRoutine(TurnBack());
}

// Turns the shorter way by a fixed step a frame. From 90 with timeEndRot 1, x is 1.5 and the angle
// falls by 1.5 until it is at most 2.5, then snaps to 0; from 270 it climbs past 360 and wraps
// into the same band. With a z speed of 1 the band is wider than a step, so it cannot be jumped
// over. A larger timeEndRot means larger steps and a quicker return.
eng::Routine DragToRotate::TurnBack() {
    float e = Wrap360(rotateTrans->localEulerAngles().z);
    bool forward = e > 180;
    // The step is worked out once; `speed` keeps its configured value for the next return.
    float x = (forward ? 360 - e : e) * timeEndRot / 60;
    eng::Log("Eule: " + std::to_string(e) + " x: " + std::to_string(x));
    eng::Vec3 step = speed * (forward ? x : -x);
    while (rotateTrans && Wrap360(rotateTrans->localEulerAngles().z) > x + 1) {
        rotateTrans->SetLocalEulerAngles(rotateTrans->localEulerAngles() + step);
        co_await eng::NextFrame();
    }
    if (rotateTrans) rotateTrans->SetLocalEulerAngles({0, 0, 0});
    turningBack_ = 0;
}

void DragToRotate::Bind(eng::ClassBuilder<DragToRotate>& b) {
    b.Field("rotateTrans", &DragToRotate::rotateTrans)
        .Field("timeEndRot", &DragToRotate::timeEndRot, eng::Range(0.01, 60))
        .Field("speed", &DragToRotate::speed)
        .Field("rot", &DragToRotate::rot)
        .Method("EndRot", &DragToRotate::EndRot)
        .Method("ResetAngle", &DragToRotate::ResetAngle)
        .Method("SetRot", [](DragToRotate& c, bool on) { c.rot = on; });
}

void Rotator::Update() {
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + speed * eng::Time::deltaTime());
}

void Rotator::Bind(eng::ClassBuilder<Rotator>& b) {
    b.Field("speed", &Rotator::speed);
}

}  // namespace game
