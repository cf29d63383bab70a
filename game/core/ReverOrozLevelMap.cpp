/*
 * Runs the plays of one level on clones of its content and reports how each play ends. SetUp
 * clears the last clone, prepares the template if needed and attaches a new clone. Win and loss
 * reports then have to pass Decide before they reach the GameController. Hints take a separate
 * path: hintType is turned into a HintView, which goes either to the level's own listeners or to
 * the hint panel.
 */
#include "game/core/ReverOrozLevelMap.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Events.h"
#include "game/core/GameController.h"
#include "game/core/Play.h"

namespace game {
namespace {
// Objects of a played clone are switched off at once, so nothing of the old play runs on in the
// rest of the frame, and then freed at the frame's end.
void Drop(eng::Ref<eng::GameObject>& object) {
    if (eng::GameObject* o = object.Get()) {
        o->SetActive(false);
        o->world()->Destroy(o);
    }
    // Outside the test, so a reference whose object is already gone is cleared too.
    object.Reset();
}
}  // namespace

void ReverOrozLevelMap::Init() {
    // SetUp calls this for every play, but the template is prepared only once.
    if (isInit) return;
    isInit = true;
    if (!tempMap) {
        if (!TakeTemplateContent()) return;
        if (dynamicObj) dynamicObj->SetActive(false);
    }
    if (!tempMap->FindChild("Dynamic")) gameObject()->world()->CreateObject("", tempMap.Get());
}

void ReverOrozLevelMap::SetUp(int) {
    // Cleaning comes first, so the old clone is switched off before the new one is attached.
    // Clearing isFinished lets Check report a win again.
    Clean();
    Init();
    Attach(tempMap.Get());
    isFinished = false;
}

void ReverOrozLevelMap::Show() {
    Active();
}

void ReverOrozLevelMap::Clean() {
    // Only what belongs to the played clone is dropped. tempMap stays, because the next SetUp
    // attaches from it.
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
    if (GameController* flow = GameController::Instance.Get()) flow->FinishLevel();
}

void ReverOrozLevelMap::Lose() {
    if (!Decide()) return;
    StartRoutine(LoseRoutine());
}

void ReverOrozLevelMap::IQPackLose() {
    if (!Decide()) return;
    // Comes after Decide, so a refused report costs no heart, and before the routine, so the heart
    // is gone at once rather than a second later.
    if (GameController* flow = GameController::Instance.Get()) flow->DecreaseHeart();
    StartRoutine(LoseRoutine());
}

eng::Routine ReverOrozLevelMap::LoseRoutine() {
    Announce(LossDecided{});
    co_await eng::Wait(1.0f);
    // Looked up after the wait, because the controller may have gone during that second.
    if (GameController* flow = GameController::Instance.Get()) flow->GameOver();
}

// Only the Text type uses the mode and number: level 12 gives a key ending in "/12/Hint". The
// result holds a key, not the translated text.
HintView ReverOrozLevelMap::ViewOfHint(GameMode mode, int levelNumber) const {
    using Kind = HintView::Kind;
    auto text = [](std::string key) { return HintView{Kind::Text, std::move(key)}; };
    switch (hintType) {
        case HintType::Text:
            // Each level's own hint sits beside its question in the level texts.
            if (mode == GameMode::emoji) return {};
            return text("/Levels/" + std::string(ModeName(mode)) + "/" + std::to_string(levelNumber) + "/Hint");
        case HintType::SwipeToMove: return text("/Hint/SwipeToMove");
        case HintType::SwipeToRotate: return text("/Hint/LevelSwipeToRotate");
        case HintType::Sushi: return text("/Hint/LevelSushi");
        case HintType::BouncyDog: return text("/Hint/LevelBouncyDog");
        case HintType::BouncyPad: return text("/Hint/level29");
        case HintType::Flag: return text("/Hint/Flag");
        // Without a picture, or for Other without a listener, the view is Nothing, so ShowHint
        // opens no empty panel. Listeners come and go, so the answer for Other can change during a
        // level.
        case HintType::Image: return hintSprite ? HintView{Kind::Picture, ""} : HintView{};
        case HintType::Other: return OnShowHint.HasListeners() ? HintView{Kind::Listeners, ""} : HintView{};
        case HintType::SwipeToErase: return text("/Hint/RotateToEraser");
        case HintType::NoHint: return {};
        case HintType::DragTo: return text("/Hint/Level21_drag_obj_to_position");
        case HintType::DragToFit: return text("/Hint/DragToFitImg");
        case HintType::Draw: return text("/Hint/Draw");
        case HintType::TapToFillColor: return text("/Hint/TapToFillColor");
        case HintType::DragToMove2: return text("/Hint/DragToMove2");
        case HintType::FindPicture: return text("/Hint/FindPicture");
        case HintType::ParkCar: return text("/Hint/ParkCar");
        case HintType::Find: return text("/Hint/Magnifying");
    }
    // Reached only when hintType holds a value outside the listed ones.
    return {};
}

HintView ReverOrozLevelMap::CurrentHint() const {
    const Play& play = Play::Current();
    // Without a flow, Play's level and mode describe no running play, so the map's own level
    // number is used.
    return play.HasFlow() ? ViewOfHint(play.mode, play.level) : ViewOfHint(GameMode::ReverOroz, level);
}

void ReverOrozLevelMap::ShowHint() {
    LevelMap::ShowHint();
    HintView view = CurrentHint();
    // Listeners are raised directly and need no panel. The other branch tests showHintPanel
    // because calling an empty std::function throws.
    if (view.kind == HintView::Kind::Listeners)
        OnShowHint.Raise();
    else if (view.kind != HintView::Kind::Nothing && showHintPanel)
        showHintPanel(view, hintSprite);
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
