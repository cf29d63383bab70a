/*
 * Checks whether blocks lie in a zigzag over two rows of spots, and separately records whether a
 * line was being drawn over a spot. Trigger events keep each spot's isTrigger up to date;
 * CheckWin, bound as a method, reads the flags when called and finishes the level if the pattern
 * holds.
 */
#include "game/minigames/PatternPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/LevelMap.h"
#include "game/minigames/DrawingManager.h"

namespace game {

void PointCheckTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag("Block")) isTrigger = true;
}

void PointCheckTrigger::OnTriggerExit2D(eng::Collider2D* other) {
    if (other->gameObject()->CompareTag("Block")) isTrigger = false;
}

bool CheckListPoint::CheckFromIndex(int index, const std::vector<eng::Ref<PointCheckTrigger>>& points) {
    // Tests every second spot: from index 0 in a row of five these are 0, 2 and 4, from index 1
    // they are 1 and 3. A start past the end tests nothing and returns true.
    for (size_t i = static_cast<size_t>(index); i < points.size(); i += 2)
        if (!points[i] || !points[i]->isTrigger) return false;
    return true;
}

bool CheckListPoint::Check() const {
    // Also guards the reads of topPoints[0] below.
    if (topPoints.empty() || botPoints.empty()) {
        eng::LogError("CheckListPoint " + gameObject()->Path() + ": a row has no spots");
        return false;
    }
    // The top row leads if its first spot is covered, otherwise the bottom row must. With four
    // spots each, top 0 and 2 plus bottom 1 and 3 win; the spots in between are not looked at.
    bool topFirst = topPoints[0] && topPoints[0]->isTrigger;
    const auto& first = topFirst ? topPoints : botPoints;
    const auto& second = topFirst ? botPoints : topPoints;
    const char* firstName = topFirst ? "Top" : "Bot";
    const char* secondName = topFirst ? "Bot" : "Top";
    if (!CheckFromIndex(0, first)) {
        eng::Log(std::string(firstName) + ": 0: false");
        return false;
    }
    bool rest = CheckFromIndex(1, second);
    eng::Log(std::string(firstName) + ": 0True/" + secondName + ": 1" + (rest ? "True" : "False"));
    return rest;
}

void CheckListPoint::CheckWin() {
    // Check comes last because it writes to the log.
    if (!finishing() && !(map && map->isFinished) && Check()) OnFinish();
}

void CheckListPoint::OnFinish() {
    FinishOnce(onWin);
}

void CheckListPoint::Bind(eng::ClassBuilder<CheckListPoint>& b) {
    b.Base<IGame>()
        .Field("topPoints", &CheckListPoint::topPoints)
        .Field("botPoints", &CheckListPoint::botPoints)
        .Field("onWin", &CheckListPoint::onWin)
        .Method("CheckWin", &CheckListPoint::CheckWin);
}

void PointCheckLv130::OnTriggerStay2D(eng::Collider2D*) {
    // A manager set on the spot takes precedence over the shared one.
    DrawingManager* manager = drawingManager ? drawingManager.Get() : DrawingManager::Instance.Get();
    if (manager && manager->drawing) isDraw = true;
}

void PointCheckLv130::Bind(eng::ClassBuilder<PointCheckLv130>& b) {
    b.Field("drawingManager", &PointCheckLv130::drawingManager);
}

}  // namespace game
