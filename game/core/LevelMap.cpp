/*
 * Builds the copy of the level content that a play runs on and latches the play's outcome. Attach
 * takes the pristine content on first need, copies it and finds the dynamic and static parts by
 * child order. The base SetUp and Show only record the number and switch the root on; neither
 * attaches a copy.
 */
#include "game/core/LevelMap.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"

namespace game {

bool LevelMap::TakeTemplateContent() {
    eng::GameObject* root = gameObject();
    if (root->childCount() == 0) return false;
    tempMap = root->GetChild(0);
    tempMap->SetActive(false);
    dynamicObj = tempMap->FindChild("Dynamic");
    return true;
}

// Finish and Lose share this latch, so a Lose after a Finish changes nothing. The flag tells that
// a result came, not which one.
bool LevelMap::Decide() {
    if (isFinished) return false;
    isFinished = true;
    return true;
}

void LevelMap::Init() {
    isInit = true;
}

void LevelMap::Finish() {
    Decide();
}

void LevelMap::Lose() {
    Decide();
}

void LevelMap::SetUp(int levelNumber) {
    eng::Log("SETUP " + gameObject()->name());
    level = levelNumber;
    Active();
}

void LevelMap::Show() {
    Active();
}

void LevelMap::Attach(eng::GameObject*) {
    // tempMap may already be set, by the template's data or by an earlier Attach; the root's first
    // child is taken only when it is not.
    if (!tempMap && !TakeTemplateContent()) {
        eng::LogError("LevelMap " + gameObject()->Path() + ": the level has no content to play");
        return;
    }
    // tempMap is inactive, so the copy is built inactive: its hooks run once it is switched on.
    eng::GameObject* copy = eng::Instantiate(tempMap.Get(), gameObject());
    // t is raised only after the naming, so the first copy is "map0" and the second "map1".
    copy->SetName("map" + std::to_string(t));
    content = copy;
    dynamicContent = copy->childCount() > 0 ? copy->GetChild(0) : nullptr;
    // The parts go by position: content with a single child leaves staticContent null.
    staticContent = copy->childCount() > 1 ? copy->GetChild(1) : nullptr;
    // Switched on while its parent is still inactive, so it comes alive together with the rest of
    // the copy below, even if it was authored switched off.
    if (dynamicContent) dynamicContent->SetActive(true);
    t += 1;
    copy->SetActive(true);
    isAttached = true;
}

void LevelMap::MakeClone() {
    eng::World* w = gameObject()->world();
    // The previous snapshots go first, so at most one pair is kept; without content the method
    // ends with none.
    if (cloneMap) w->Destroy(cloneMap.Get());
    if (cloneDynamicObj) w->Destroy(cloneDynamicObj.Get());
    if (!content) return;
    cloneMap = eng::Instantiate(content.Get(), gameObject());
    if (dynamicContent) cloneDynamicObj = eng::Instantiate(dynamicContent.Get(), gameObject());
    cloneMap->SetActive(false);
}

void LevelMap::Active() {
    gameObject()->SetActive(true);
}

void LevelMap::Deactive() {
    gameObject()->SetActive(false);
    eng::Log("DeactiveLEvel");
}

void LevelMap::Bind(eng::ClassBuilder<LevelMap>& b) {
    b.Field("tempMap", &LevelMap::tempMap)
        .Field("hintStr", &LevelMap::hintStr)
        .Field("finishStr", &LevelMap::finishStr)
        .Field("isWater", &LevelMap::isWater)
        .Method("Finish", &LevelMap::Finish)
        .Method("Check", &LevelMap::Check)
        .Method("Lose", &LevelMap::Lose)
        .Method("ShowHint", &LevelMap::ShowHint)
        .Method("ResetPlaySFX", &LevelMap::ResetPlaySFX)
        .Method("MakeClone", &LevelMap::MakeClone);
}

}  // namespace game
