/*
 * Runs a button that has to be hit several times and moves between hits. The controller's Update
 * turns a press into a hit or a miss. A hit clears isActive, and Jump on the button sets it again
 * through the controller's Active, so the two objects hand control back and forth and no press
 * counts during the wait and the flight. The last hit starts no jump and goes to FinishOnce
 * instead.
 */
#include "game/mechanics/tap/MovingButton.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/tap/TapTriggers.h"

namespace game {

namespace {
void ShowAt(eng::GameObject* marker, eng::Vec2 at) {
    if (!marker) return;
    // Switched off and on again so that a marker still showing from the last press starts afresh;
    // it is moved while off and keeps its own z.
    marker->SetActive(false);
    eng::Vec3 p = marker->transform()->position();
    marker->transform()->SetPosition({at.x, at.y, p.z});
    marker->SetActive(true);
}
}  // namespace

void TapButtonController::Update() {
    if (!isActive || finishing() || !button || button->refused) return;
    if (!eng::Input::GetMouseButtonDown() || !LevelLive(map.Get()) || PointerOverUI()) return;
    eng::Collider2D* hit = HitUnderPointer(lay);
    if (hit && hit->gameObject() == button->gameObject())
        OnTapTrue();
    else
        OnTapFalse();
}

void TapButtonController::OnTapFalse() {
    ShowAt(falseObj.Get(), PointerWorldPoint());
    onTapFalse.Invoke();
}

void TapButtonController::OnTapTrue() {
    // Closed before onTapTrue runs; Jump opens it again after the landing.
    isActive = false;
    ShowAt(trueObj.Get(), PointerWorldPoint());
    ++counter;
    onTapTrue.Invoke();
    button->Deactive();
    if (counter < numberOfTap)
        button->NextPos();
    else
        FinishOnce(onWin);
}

void TapButtonController::Bind(eng::ClassBuilder<TapButtonController>& b) {
    b.Base<IGame>()
        .Field("numberOfTap", &TapButtonController::numberOfTap, eng::Range(1, 1000))
        .Field("lay", &TapButtonController::lay)
        .Field("button", &TapButtonController::button)
        .Field("trueObj", &TapButtonController::trueObj)
        .Field("falseObj", &TapButtonController::falseObj)
        .Field("onTapTrue", &TapButtonController::onTapTrue)
        .Field("onTapFalse", &TapButtonController::onTapFalse)
        .Field("onWin", &TapButtonController::onWin)
        .Method("Active", &TapButtonController::Active);
}

void ButtonTapObj::Start() {
    if (!sr) sr = gameObject()->GetComponent<eng::SpriteRenderer>();
    // The winning hit needs no jump, so 3 taps need 2 places. Without a controller nothing is
    // needed.
    int needed = controller ? controller->numberOfTap - 1 : 0;
    if (static_cast<int>(listPos.size()) < needed) {
        // The controller's Update ignores presses while this is set.
        refused = true;
        eng::LogError(gameObject()->name() + ": ButtonTapObj has " + std::to_string(listPos.size()) +
                      " places to jump to, " + std::to_string(needed) + " needed");
    }
}

void ButtonTapObj::Active() {
    if (sr && activeSp) sr->SetSprite(activeSp.shared());
}

void ButtonTapObj::Deactive() {
    PlaySfx(SFX::clickAnswer, 0.6f);
    if (sr && deactiveSp) sr->SetSprite(deactiveSp.shared());
}

void ButtonTapObj::NextPos() {
    StartRoutine(Jump());
}

eng::Routine ButtonTapObj::Jump() {
    co_await eng::Wait(timeWaitPress);
    // Places whose transform is gone are dropped before the draw, so listPos[i] can be read. Start
    // counted them too, so the list can run empty early; the button then stays put but still
    // becomes active again below.
    std::erase_if(listPos, [](const eng::Ref<eng::Transform>& t) { return !t; });
    if (!listPos.empty()) {
        size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(listPos.size())));
        eng::Vec3 to = listPos[i]->position();
        listPos.erase(listPos.begin() + static_cast<long>(i));
        // Only x and y come from the place; the button keeps its own z and so its depth.
        eng::Tweens::Move(transform(), {to.x, to.y, transform()->position().z}, timeMove);
        PlayClip("fly", 0.6f);
    }
    // Waits 0.01 s longer than the flight so that presses open only after it. With the default
    // times that is 0.2 + 0.4 + 0.01 = 0.61 s after the hit.
    co_await eng::Wait(timeMove + 0.01f);
    Active();
    if (controller) controller->Active();
}

void ButtonTapObj::Bind(eng::ClassBuilder<ButtonTapObj>& b) {
    b.Field("controller", &ButtonTapObj::controller)
        .Field("listPos", &ButtonTapObj::listPos)
        .Field("sr", &ButtonTapObj::sr)
        .Field("activeSp", &ButtonTapObj::activeSp)
        .Field("deactiveSp", &ButtonTapObj::deactiveSp)
        .Field("timeWaitPress", &ButtonTapObj::timeWaitPress, eng::AtLeast(0))
        .Field("timeMove", &ButtonTapObj::timeMove, eng::AtLeast(0));
}

}  // namespace game
