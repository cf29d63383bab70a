/*
 * Sizes the cameras for the screen and runs two motions that do not disturb each other. Zooms are
 * routines that move the rig's own transform and change the orthographic size, while Update shakes
 * the cameras' local positions under the rig. Awake picks the size, but Start applies it, because
 * the cameras are collected only there. One routine id, zoom_, serves both zoom directions, so
 * starting either stops the other.
 */
#include "game/effects/CameraShake.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "game/core/PrefInfo.h"

namespace game {
namespace {
constexpr float ARRIVED = 0.03f;   // zooms end when the rig is this close to where it goes
constexpr float SETTLED = 0.001f;  // a settling camera snaps home this close to it

float Length(eng::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
eng::Vec2 Flat(eng::Vec3 v) {
    return {v.x, v.y};
}
}  // namespace

float CameraShake::SizeForAspect(float aspect, std::string* label) {
    struct Row {
        float upTo;
        const char* name;
        float size;
    };
    static const Row ROWS[] = {
        {0.451f, "9:20", 6.4f}, {0.474f, "9:19", 6.2f}, {0.5f, "9:18", 5.7f}, {0.563f, "9:16", 5}};
    // The first row that fits wins, so the rows must stay in rising order. 1080 by 2400 is 0.45
    // and gets 6.4; 1080 by 1920 is 0.5625 and gets 5; 0.75 passes every row and gets 6.
    for (const Row& r : ROWS) {
        if (aspect <= r.upTo) {
            if (label) *label = r.name;
            return r.size;
        }
    }
    if (label) *label = "3:4";
    return 6;
}

void CameraShake::Awake() {
    Instance = this;
    wrongMoves_ = Listen<WrongMove>([this](const WrongMove&) { Shake(WRONG_MOVE_POWER, WRONG_MOVE_SECONDS); });
    eng::Camera* main = eng::Camera::main(world());
    if (!main) main = gameObject()->GetComponentInChildren<eng::Camera>(true);
    // Without any camera, 9:16 is assumed, which gives size 5.
    float aspect = main ? main->aspect() : 0.5625f;
    std::string label;
    aspectSize = defaultSize = SizeForAspect(aspect, &label);
    eng::Log(label);
}

void CameraShake::CollectCameras() {
    if (cams.empty())
        for (eng::Camera* c : gameObject()->GetComponentsInChildren<eng::Camera>(true)) cams.push_back(c->transform());
    // Emptied first so that collecting again does not add the same cameras twice.
    cameras.clear();
    restPositions_.clear();
    for (auto& t : cams) {
        if (!t) continue;
        if (eng::Camera* c = t->gameObject()->GetComponent<eng::Camera>()) cameras.push_back(c);
        restPositions_.push_back(t->localPosition());
    }
    if (!cams.empty() && cams[0]) defaultPos = cams[0]->localPosition();
}

void CameraShake::Start() {
    CollectCameras();
    SetSize(aspectSize);
}

void CameraShake::SetSize(float size) {
    for (auto& c : cameras)
        if (c) c->orthographicSize = size;
}

// One camera can speak for all, since SetSize gives every camera the same size.
float CameraShake::CurrentSize() const {
    for (auto& c : cameras)
        if (c) return c->orthographicSize;
    return defaultSize;
}

void CameraShake::Restore() {
    // The routine must stop first, or its next step would move the rig off the origin again.
    StopRoutine(zoom_);
    zoom_ = 0;
    zoomed_ = false;
    transform()->SetLocalPosition({0, 0, 0});
    defaultSize = aspectSize;
    SetSize(aspectSize);
}

void CameraShake::ZoomIn(eng::Vec2 position, float size) {
    // The size to come back to is the one before the first zoom, not one caught half-way.
    if (!zoomed_) defaultSize = CurrentSize();
    zoomed_ = true;
    StopRoutine(zoom_);
    zoom_ = StartRoutine(ZoomInRoutine(position, size));
}

eng::Routine CameraShake::ZoomInRoutine(eng::Vec2 position, float size) {
    for (;;) {
        eng::Vec3 p = transform()->localPosition();
        // Leaves 85 % of the distance each frame: from 0 towards 10 the rig goes to 1.5, then
        // 2.775. The size instead shrinks by time, 1.5 units a second, so the loop waits until
        // both have arrived.
        eng::Vec2 now{position.x + 0.85f * (p.x - position.x), position.y + 0.85f * (p.y - position.y)};
        transform()->SetLocalPosition({now.x, now.y, p.z});
        float current = CurrentSize();
        if (current > size) SetSize(std::max(size, current - 1.5f * eng::Time::deltaTime()));
        if (CurrentSize() <= size && Length({now.x - position.x, now.y - position.y}) < ARRIVED) {
            transform()->SetLocalPosition({position.x, position.y, p.z});
            break;
        }
        co_await eng::NextFrame();
    }
    zoom_ = 0;
}

void CameraShake::ZoomOut() {
    StopRoutine(zoom_);
    zoom_ = StartRoutine(ZoomOutRoutine());
}

eng::Routine CameraShake::ZoomOutRoutine() {
    for (;;) {
        eng::Vec3 p = transform()->localPosition();
        transform()->SetLocalPosition({0.9f * p.x, 0.9f * p.y, p.z});
        float current = CurrentSize();
        // Grows by 2 units a second and is capped at defaultSize, so a long frame cannot
        // overshoot.
        if (current < defaultSize) SetSize(std::min(defaultSize, current + 2 * eng::Time::deltaTime()));
        if (CurrentSize() >= defaultSize && Length({0.9f * p.x, 0.9f * p.y}) < ARRIVED) {
            transform()->SetLocalPosition({0, 0, p.z});
            SetSize(defaultSize);
            break;
        }
        co_await eng::NextFrame();
    }
    // Cleared only when the zoom out is complete. A ZoomIn that interrupts it still finds zoomed_
    // set and keeps the old defaultSize instead of a half-grown one.
    zoomed_ = false;
    zoom_ = 0;
}

void CameraShake::Shake(float power, float time) {
    if (PrefInfo::IsReducedMotion()) return;
    // A new shake replaces the power and the remaining time of a running one; they do not add up.
    shakePower = power;
    shakeTimer = time;
}

void CameraShake::Update() {
    if (shakeTimer >= 0) {
        // A random point inside the unit sphere; its x and y move the cameras.
        eng::Vec3 r;
        // Draws from the enclosing cube until the point falls inside the sphere: (0.9, 0.9, 0) has
        // a squared length of 1.62 and is drawn again.
        do {
            r = {eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f)};
        } while (r.x * r.x + r.y * r.y + r.z * r.z > 1);
        // All cameras get the same offset, so their pictures stay aligned with each other.
        for (auto& t : cams) {
            if (!t) continue;
            eng::Vec3 p = t->localPosition();
            t->SetLocalPosition({p.x + r.x * shakePower, p.y + r.y * shakePower, p.z});
        }
        shakeTimer -= eng::Time::deltaTime();
        return;
    }
    // Settle every camera back towards where it rests, half the way a frame.
    for (size_t i = 0; i < cams.size() && i < restPositions_.size(); ++i) {
        if (!cams[i]) continue;
        eng::Vec3 p = cams[i]->localPosition(), rest = restPositions_[i];
        // Halving alone would approach the rest position for many frames, so the last bit is a
        // jump. From 0.08 away, seven halvings give 0.000625, and the next frame snaps. A camera
        // already home is not written again.
        if (Length(Flat(p) - Flat(rest)) < SETTLED) {
            if (p.x != rest.x || p.y != rest.y) cams[i]->SetLocalPosition(rest);
            continue;
        }
        cams[i]->SetLocalPosition({(p.x + rest.x) / 2, (p.y + rest.y) / 2, p.z});
    }
}

void CameraShake::Bind(eng::ClassBuilder<CameraShake>& b) {
    // The bound Shake takes only a power and lasts 0.3 seconds.
    b.Field("cams", &CameraShake::cams)
        .Field("waterCam", &CameraShake::waterCam)
        .Method("Restore", &CameraShake::Restore)
        .Method("ZoomOut", &CameraShake::ZoomOut)
        .Method("Shake", [](CameraShake& c, float power) { c.Shake(power, 0.3f); });
}

}  // namespace game
