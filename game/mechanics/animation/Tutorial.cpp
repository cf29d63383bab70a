/*
 * Runs the tutorial hand and remembers which tutorials have been shown. HandMove loops without a
 * phase variable: each Update works out the phase from the two delays, the distance to `b` and the
 * current scale. HandTut is placed and hidden by other code, while TutController stores a flag in
 * Prefs under Key, which a later Awake reads to stay hidden.
 */
#include "game/mechanics/animation/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"

namespace game {

void HandMove::Awake() {
    if (a) transform()->SetLocalPosition(a->localPosition());
    transform()->SetLocalScale({0, 0, 0});
}

void HandMove::Update() {
    if (!a || !b) return;
    eng::Transform* t = transform();
    if (delay > 0) {
        delay -= eng::Time::deltaTime();
        return;
    }
    eng::Vec3 to = b->localPosition();
    eng::Vec3 at = t->localPosition();
    if ((to - at).Length() > 0.02f) {
        // Grows fully before it moves. Each call closes a tenth of the gap to 1 (0.1, 0.19,
        // 0.271...) and so only nears it; 0.98 counts as grown, after about 38 calls.
        if (t->localScale().x < 0.98f) {
            t->SetLocalScale(eng::Vec3::Lerp(t->localScale(), {1, 1, 1}, 0.1f));
        } else {
            eng::Vec3 step = to - at;
            float length = step.Length();
            // Caps the step, and the last one lands exactly: a distance of 0.25 goes to 0.16,
            // 0.07, then 0.
            if (length > 0.09f) step = step * (0.09f / length);
            t->SetLocalPosition(at + step);
        }
        return;
    }
    if (delay2 > 0) {
        delay2 -= eng::Time::deltaTime();
        return;
    }
    t->SetLocalScale(eng::Vec3::Lerp(t->localScale(), {0, 0, 0}, 0.1f));
    if (t->localScale().x < 0.02f) {
        t->SetLocalPosition(a->localPosition());
        t->SetLocalScale({0, 0, 0});
        // The countdowns use up the fields themselves, so the configured delays serve the first
        // round and later rounds wait 0.5 s each.
        delay = delay2 = 0.5f;
    }
}

void HandMove::Bind(eng::ClassBuilder<HandMove>& b) {
    b.Field("a", &HandMove::a)
        .Field("b", &HandMove::b)
        .Field("delay", &HandMove::delay)
        .Field("delay2", &HandMove::delay2);
}

void HandTut::Awake() {
    // Set before hiding, so SetUp can be reached through Instance while the hand is inactive.
    Instance = this;
    gameObject()->SetActive(false);
}

void HandTut::SetUp(eng::Vec3 position) {
    transform()->SetLocalPosition(position);
    gameObject()->SetActive(true);
}

void HandTut::Hide() {
    gameObject()->SetActive(false);
}

void HandTut::Bind(eng::ClassBuilder<HandTut>& b) {
    b.Method("Hide", &HandTut::Hide);  // SetUp takes a point: code only
}

std::string TutController::Key() const {
    if (!nameTut.empty()) return nameTut;
    const LevelMap* map = SelectedLevelMap();
    // A map object named "Map" at level 3 gives "tut_Map_3"; without a map the key uses this
    // object's own name.
    return "tut_" + (map ? map->gameObject()->name() + "_" + std::to_string(map->level) : gameObject()->name());
}

void TutController::Awake() {
    if (!isAlwayActive && eng::Prefs::GetInt(Key()) != 0) gameObject()->SetActive(false);
}

void TutController::Update() {
    // Recorded here rather than in Awake, so a tutorial hidden at the start is not written. It
    // comes before the press test, so a press in the very first frame still leaves the record.
    if (!recorded_) {  // shown: the hand has been on screen for a frame
        recorded_ = true;
        if (!isAlwayActive) eng::Prefs::SetInt(Key(), 1);
    }
    // A held button counts, not just a new press; presses on the interface leave the tutorial up.
    if (eng::Input::GetMouseButton() && !PointerOverUI()) gameObject()->SetActive(false);
}

void TutController::Bind(eng::ClassBuilder<TutController>& b) {
    b.Field("nameTut", &TutController::nameTut).Field("isAlwayActive", &TutController::isAlwayActive);
}

}  // namespace game
