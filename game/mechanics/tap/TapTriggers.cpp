/*
 * Turns presses on an object's collider into action lists or a level result. Each OnMouseDown
 * passes the shared TapTaken gate before it acts, and the components differ in what they remember
 * between presses: TapToActionNew latches isTap itself, while TapToAction only reads its flags.
 */
#include "game/mechanics/tap/TapTriggers.h"

#include "engine/core/GameObject.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"

namespace game {

bool TapTaken() {
    return LevelLive(SelectedLevelMap()) && !PointerOverUI();
}

void TapToAction::OnMouseDown() {
    if (isDeactive || isTap || !TapTaken()) return;
    onTap.Invoke();
}

void TapToAction::Bind(eng::ClassBuilder<TapToAction>& b) {
    b.Field("isTap", &TapToAction::isTap)
        .Field("isDeactive", &TapToAction::isDeactive)
        .Field("onTap", &TapToAction::onTap)
        .Method("Deactive", &TapToAction::Deactive);
}

void TapToActionNew::OnMouseDown() {
    if (isTap || !TapTaken()) return;
    // Latched before the actions run, so an action that calls OnTrue or Delay starts the 0.5 s
    // wait with the latch already set.
    isTap = true;
    onTap.Invoke();
}

void TapToActionNew::OnTrue() {
    RestartMarker(trueObj.Get());
    if (multiTap) Delay();
}

void TapToActionNew::Onfalse() {
    RestartMarker(falseObj.Get());
    if (multiTap) Delay();
}

// Does not look at multiTap, so an action list can call it to allow another press on a
// single-press object.
void TapToActionNew::Delay() {
    StartRoutine(Rearm());
}

eng::Routine TapToActionNew::Rearm() {
    co_await eng::Wait(0.5f);
    isTap = false;
}

void TapToActionNew::Bind(eng::ClassBuilder<TapToActionNew>& b) {
    b.Field("isTap", &TapToActionNew::isTap)
        .Field("multiTap", &TapToActionNew::multiTap)
        .Field("trueObj", &TapToActionNew::trueObj)
        .Field("falseObj", &TapToActionNew::falseObj)
        .Field("onTap", &TapToActionNew::onTap)
        .Method("OnTrue", &TapToActionNew::OnTrue)
        .Method("Onfalse", &TapToActionNew::Onfalse)
        .Method("Delay", &TapToActionNew::Delay);
}

void SpriteButton::OnMouseDown() {
    if (TapTaken()) action.Invoke();
}

void SpriteButton::Bind(eng::ClassBuilder<SpriteButton>& b) {
    b.Field("action", &SpriteButton::action);
}

void SelectionHandler::OnMouseDown() {
    LevelMap* map = SelectedLevelMap();
    // The map is tested on its own because it is dereferenced below.
    if (!map || !TapTaken()) return;
    if (isCorrect)
        map->Check();
    else
        map->Lose();
}

void SelectionHandler::Bind(eng::ClassBuilder<SelectionHandler>& b) {
    b.Field("isCorrect", &SelectionHandler::isCorrect);
}

}  // namespace game
