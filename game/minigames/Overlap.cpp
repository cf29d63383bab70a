/*
 * Wins a level once the blocks have been cleared off a set of points. The points keep their counts
 * from trigger events, and OverLapGame reads them every frame.
 */
#include "game/minigames/Overlap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"

namespace game {

void CheckOverlapPoint::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag("Block")) ++count;
}

void CheckOverlapPoint::OnTriggerExit2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag("Block") && count > 0) --count;  // never below empty
}

void OverLapGame::Update() {
    if (finishing() || !LevelLive(map.Get())) return;
    // Adds up only while the level is live, so the start delay does not run before that.
    elapsed_ += eng::Time::deltaTime();
    // Counts start at 0, so without the delay the points could look clear before the first enter
    // events arrive.
    if (elapsed_ < startDelay) return;
    // Empty references are passed over as clear.
    for (auto& point : listPoints)
        if (point && point->IsOverlap()) return;
    OnFinish();
}

void OverLapGame::OnFinish() {
    FinishOnce(onWin);
}

void OverLapGame::Bind(eng::ClassBuilder<OverLapGame>& b) {
    b.Base<IGame>()
        .Field("startDelay", &OverLapGame::startDelay, eng::Range(0, 3600))
        .Field("listPoints", &OverLapGame::listPoints)
        .Field("onWin", &OverLapGame::onWin);
}

}  // namespace game
