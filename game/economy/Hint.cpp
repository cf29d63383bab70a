/*
 * Runs an object's actions when the level announces its hint, and draws line hints that pulse.
 * HintObj listens only between OnEnable and OnDisable. A HintSegment starts hidden and is switched
 * by its own Active and Deactive, while Hint::Update gives all activated segments in its list the
 * same alpha.
 */
#include "game/economy/Hint.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/core/ReverOrozLevelMap.h"

namespace game {

void HintObj::OnEnable() {
    listener_ = ReverOrozLevelMap::OnShowHint.Add(this, [this] { ShowHint(); });
}

void HintObj::OnDisable() {
    ReverOrozLevelMap::OnShowHint.Remove(listener_);
    listener_ = 0;
}

void HintObj::Bind(eng::ClassBuilder<HintObj>& b) {
    b.Field("actionHint", &HintObj::actionHint).Method("ShowHint", &HintObj::ShowHint);
}

HintSegment::HintSegment(eng::GameObject* o, eng::LineRenderer* line, eng::Vec3 a, eng::Vec3 b,
                         std::vector<eng::Ref<eng::SpriteRenderer>> texts, int i, float time)
    : lr(line), pointA(a), pointB(b), index(i), hintTexts(std::move(texts)), obj(o) {
    if (o) o->SetActive(false);
    eng::Vec3 d = a - b;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Two equal points have no direction; the zero vector avoids a division by zero and leaves
    // both ends where they are.
    eng::Vec3 n = length > 0 ? d * (1 / length) : eng::Vec3{};
    if (line) {
        line->SetPositionCount(2);
        line->SetPosition(0, a - n * (1.0f / 11));
        line->SetPosition(1, b + n * (1.0f / 11));
    }
    timeSinceStart = time;
    if (o && o->childCount() >= 2) {
        o->GetChild(0)->transform()->SetLocalPosition({a.x, a.y, -2});
        o->GetChild(1)->transform()->SetLocalPosition({b.x, b.y, -2});
    }
}

void HintSegment::Active() {
    eng::Log("ACTIVE HINT");
    isActivated = true;
    if (obj) obj->SetActive(true);
}

void HintSegment::Deactive() {
    isActivated = false;
    if (obj) obj->SetActive(false);
}

void HintSegment::SetAlpha(float a) {
    c.a = a;
    if (auto* line = lr.Get()) line->startColor = line->endColor = c;
}

void Hint::Clean() {
    for (auto& segment : list) segment.Deactive();
}

void Hint::Update() {
    // The step is per frame, so one full sine cycle takes about 63 frames whatever the frame rate.
    angle += 0.1f;
    float a = std::sin(angle);
    for (auto& segment : list)
        if (segment.isActivated) segment.SetAlpha(a);
}

void Hint::Bind(eng::ClassBuilder<Hint>& b) {
    b.Field("isTutorial", &Hint::isTutorial)
        .Method("Clean", &Hint::Clean)
        .Method("Active", &Hint::Active)
        .Method("Deactive", &Hint::Deactive);
}

}  // namespace game
