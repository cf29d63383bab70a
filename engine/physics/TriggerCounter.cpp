/*
 * Tallies trigger enters and exits on its object and logs them once, with the position and angle
 * of each watched object. The tag test is the same for both events. The report comes from Update,
 * OnDestroy or a call to Report, whichever is first; later events still change the counters but
 * are not logged.
 */
#include "engine/physics/TriggerCounter.h"

#include <cstdio>
#include "engine/data/ClassBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace eng {

void TriggerCounter::OnTriggerEnter2D(Collider2D* other) {
    if (countTag.empty() || other->gameObject()->CompareTag(countTag)) enters++;
}

void TriggerCounter::OnTriggerExit2D(Collider2D* other) {
    if (countTag.empty() || other->gameObject()->CompareTag(countTag)) exits++;
}

void TriggerCounter::Update() {
    // At or past the frame, not exactly on it, so a component that first updates late still
    // reports.
    if (reportAtFrame > 0 && Time::frameCount() >= reportAtFrame) Report();
}

void TriggerCounter::OnDestroy() {
    Report();
}

void TriggerCounter::Report() {
    if (reported_) return;
    reported_ = true;
    Log(gameObject()->Path() + ": trigger enters " + std::to_string(enters) + ", exits " + std::to_string(exits));
    for (auto& ref : watch) {
        GameObject* o = ref.Get();
        // A reference that yields no object is skipped without a line.
        if (!o) continue;
        Vec3 p = o->transform()->position();
        char text[96];
        std::snprintf(text, sizeof text, "(%.2f, %.2f) angle %.1f", p.x, p.y, o->transform()->angle());
        Log(o->Path() + ": at " + text);
    }
}

void TriggerCounter::Bind(ClassBuilder<TriggerCounter>& b) {
    b.Field("countTag", &TriggerCounter::countTag)
        .Field("reportAtFrame", &TriggerCounter::reportAtFrame, Range(0, 1e7))
        .Field("watch", &TriggerCounter::watch)
        .Method("Report", &TriggerCounter::Report);
}

}  // namespace eng
