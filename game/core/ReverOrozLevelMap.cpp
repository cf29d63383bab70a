/*
 * Runs one level map through repeated plays. SetUp drops the objects of the last play, takes the
 * template content on the first call only, and attaches from tempMap, so the template itself stays
 * ready for the next play. Finish, Lose and IQPackLose each have to pass Decide before anything
 * happens, then hand the outcome to GameController, a loss after a short routine.
 */
#include "game/core/ReverOrozLevelMap.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ResultPanel.h"

namespace game {
namespace {
// Objects of a played clone are switched off at once, so nothing of the old play runs on in the
// rest of the frame, and then freed at the frame's end.
void Drop(eng::Ref<eng::GameObject>& object) {
    if (eng::GameObject* o = object.Get()) {
        o->SetActive(false);
        o->world()->Destroy(o);
    }
    object.Reset();
}
}  // namespace

// isInit is set before the content is taken, so a failed TakeTemplateContent is not tried again by
// a later SetUp.
void ReverOrozLevelMap::Init() {
    if (isInit) return;
    isInit = true;
    if (!tempMap) {
        if (!TakeTemplateContent()) return;
        if (dynamicObj) dynamicObj->SetActive(false);
    }
    if (!tempMap->FindChild("Dynamic")) gameObject()->world()->CreateObject("", tempMap.Get());
}

// The order matters: Clean empties the references to the old play before Attach works on the
// template, and isFinished is cleared last so Check can report a win again. The level number is
// not used.
void ReverOrozLevelMap::SetUp(int) {
    Clean();
    Init();
    Attach(tempMap.Get());
    isFinished = false;
}

void ReverOrozLevelMap::Show() { Active(); }

void ReverOrozLevelMap::Clean() {
    Drop(content);
    Drop(dynamicContent);
    Drop(cloneMap);
    cleaning = true;
    isAttached = false;
}

void ReverOrozLevelMap::Check() {
    if (!isFinished) Finish();
}

void ReverOrozLevelMap::Finish() {
    if (!Decide()) return;
    if (ResultPanel* result = ResultPanel::Instance.Get()) result->ChangeWinText(finishStr);
    if (GameController* flow = GameController::Instance.Get()) flow->FinishLevel();
}

void ReverOrozLevelMap::Lose() {
    if (!Decide()) return;
    StartRoutine(LoseRoutine());
}

// Decide comes before DecreaseHeart, so a report it turns down costs no heart.
void ReverOrozLevelMap::IQPackLose() {
    if (!Decide()) return;
    if (GameController* flow = GameController::Instance.Get()) flow->DecreaseHeart();
    StartRoutine(LoseRoutine());
}

eng::Routine ReverOrozLevelMap::LoseRoutine() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(sound->GetLoseClip(), 0.8f);
    co_await eng::Wait(1.0f);
    // The controller is looked up after the wait, not before it, because it may have gone during
    // that second.
    if (GameController* flow = GameController::Instance.Get()) flow->GameOver();
}

void ReverOrozLevelMap::ShowHint() {
    LevelMap::ShowHint();
    // The hint panel reads hintType and hintSprite itself; only the Other type is broadcast.
    if (hintType == HintType::Other)
        for (auto& listener : OnShowHint) listener();
}

void ReverOrozLevelMap::Bind(eng::ClassBuilder<ReverOrozLevelMap>& b) {
    b.Base<LevelMap>()
        .Field("hintType", &ReverOrozLevelMap::hintType)
        .Field("hintSprite", &ReverOrozLevelMap::hintSprite)
        .Field("isHousePaint", &ReverOrozLevelMap::isHousePaint)
        .Method("IQPackLose", &ReverOrozLevelMap::IQPackLose)
        .Method("Clean", &ReverOrozLevelMap::Clean)
        .Method("OnClean", &ReverOrozLevelMap::OnClean);
}

}  // namespace game
