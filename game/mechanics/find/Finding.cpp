/*
 * Turns taps into level results for three kinds of puzzle. In the first two, a tapped object marks
 * itself and reports to its control, which counts a total down and calls FinishLevel at zero;
 * isDone on the objects keeps one find from counting twice. In the third, clues raise isActived
 * when tapped, and an answer asks the EnvidenceControl instance whether a clue is still open
 * before it runs its actions. Objects reach their control through a bound field, answers through
 * Instance.
 */
#include "game/mechanics/find/Finding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/tap/TapTriggers.h"

namespace game {

namespace {
// Switching the object off first sends an already active one through activation again.
void Restart(eng::GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}
// Moves the effect in x and y only; it keeps its own z, and so its depth in the scene.
void PlayAt(eng::ParticleSystem* p, eng::Vec3 at) {
    if (!p) return;
    p->transform()->SetPosition({at.x, at.y, p->transform()->position().z});
    p->Play();
}
}  // namespace

// --- hidden objects ---

void FindObjectControl::OnCheck() {
    if (totalTarget <= 0) return;  // found already: a late tap changes nothing
    --totalTarget;
    if (totalTarget > 0) return;
    if (isDelay)
        StartRoutine(DelayWin());
    else
        Win();
}

// Waits as long as the last object's circle and tick do, since both waits start within the same
// tap.
eng::Routine FindObjectControl::DelayWin() {
    co_await eng::Wait(timeDelay);
    Win();
}

void FindObjectControl::Win() {
    if (winParticle) winParticle->Play();
    FinishLevel();
}

void FindObjectControl::PlayParticle(eng::Transform* at) {
    if (at) PlayAt(starParticle.Get(), at->position());
}

// Disables the listed colliders only; the count and each object's isDone stay as they are.
void FindObjectControl::DeActiveCol() {
    for (auto& c : collider)
        if (c) c->SetEnabled(false);
}

void FindObjectControl::ShowHint() {
    eng::Log("hint show");
    if (hintObj) hintObj->SetActive(true);
}

// The range for totalTarget starts at 1 because OnCheck ignores a total of 0, so such a level
// could not be won through it.
void FindObjectControl::Bind(eng::ClassBuilder<FindObjectControl>& b) {
    b.Base<BaseLevel>()
        .Field("totalTarget", &FindObjectControl::totalTarget, eng::Range(1, 1000))
        .Field("starParticle", &FindObjectControl::starParticle)
        .Field("winParticle", &FindObjectControl::winParticle)
        .Field("isDelay", &FindObjectControl::isDelay)
        .Field("timeDelay", &FindObjectControl::timeDelay, eng::AtLeast(0))
        .Field("collider", &FindObjectControl::collider)
        .Method("DeActiveCol", &FindObjectControl::DeActiveCol)
        .Method("ShowHint", &FindObjectControl::ShowHint);
}

void TriggerObjectFind::Awake() {
    if (!col) col = gameObject()->GetComponent<eng::Collider2D>();
    if (circle) circle->SetActive(false);
    if (tick) tick->SetActive(false);
}

// The object is counted at the tap even when its marks wait: with isDelay and timeDelay 2, the
// total drops now and the circle appears two seconds later. isDone is set before that wait, so a
// second tap meanwhile changes nothing. Without a control the object still marks itself, at once.
void TriggerObjectFind::OnMouseUpAsButton() {
    if (isDone || !TapTaken()) return;
    isDone = true;
    if (col) col->SetEnabled(false);
    FindObjectControl* c = findObjectControl.Get();
    if (c && c->isDelay)
        StartRoutine(Delayed(c->timeDelay));
    else
        DelayCheck();
    // Comes after the marks are shown or scheduled, because this call may finish the level.
    if (c) c->OnCheck();
}

eng::Routine TriggerObjectFind::Delayed(float seconds) {
    co_await eng::Wait(seconds);
    DelayCheck();
}

void TriggerObjectFind::DelayCheck() {
    PlaySfx(SFX::dragpin, 1);
    if (circle) circle->SetActive(true);
    if (tick) tick->SetActive(true);
    if (findObjectControl) findObjectControl->PlayParticle(transform());
}

void TriggerObjectFind::Bind(eng::ClassBuilder<TriggerObjectFind>& b) {
    b.Field("findObjectControl", &TriggerObjectFind::findObjectControl)
        .Field("circle", &TriggerObjectFind::circle)
        .Field("tick", &TriggerObjectFind::tick)
        .Field("col", &TriggerObjectFind::col);
}

// --- differences ---

void FindDifferentControl::CheckWin(eng::Vec3 position) {
    // After the last find, a further call gives no sound, no effect and no second FinishLevel.
    if (totalDifferentObject <= 0) return;
    PlaySfx(SFX::trueAnswer, 1);
    --totalDifferentObject;
    PlayAt(foundEffect.Get(), position);
    if (totalDifferentObject <= 0) FinishLevel();
}

void FindDifferentControl::ShowHint() {
    eng::Log("hint show");
    if (hintObj) hintObj->SetActive(true);
}

void FindDifferentControl::Bind(eng::ClassBuilder<FindDifferentControl>& b) {
    b.Base<BaseLevel>()
        .Field("totalDifferentObject", &FindDifferentControl::totalDifferentObject, eng::Range(1, 1000))
        .Field("foundEffect", &FindDifferentControl::foundEffect)
        .Method("ShowHint", &FindDifferentControl::ShowHint);
}

// A configured mark wins over the first child; whichever is used stays hidden until OnDone.
void DifferentObject::Awake() {
    if (!collider) collider = gameObject()->GetComponent<eng::Collider2D>();
    if (!mark && transform()->childCount() > 0) mark = transform()->GetChild(0)->gameObject();
    if (mark) mark->SetActive(false);
}

// Only the tapped twin calls CheckWin. The other gets OnDone directly, which blocks its own later
// tap, so a pair takes one off the total. OnDone does not pass the call on, so twins that refer to
// each other cannot loop.
void DifferentObject::OnMouseDown() {
    if (isDone || !TapTaken()) return;
    if (control) control->CheckWin(transform()->position());
    OnDone();
    if (other) other->OnDone();
}

void DifferentObject::OnDone() {
    isDone = true;
    if (collider) collider->SetEnabled(false);
    if (mark) mark->SetActive(true);
}

void DifferentObject::Bind(eng::ClassBuilder<DifferentObject>& b) {
    b.Field("control", &DifferentObject::control)
        .Field("other", &DifferentObject::other)
        .Field("collider", &DifferentObject::collider)
        .Field("mark", &DifferentObject::mark);
}

// --- evidence ---

void AnimShowEvidence::Fade() {
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(Run());
}

// Alpha moves every 0.02 seconds by 0.02 / timeAppear, later by 0.02 / timeHide: with 0.2 that is
// 0.1 a step, about ten steps each way. The floor of 0.02 turns a time of 0 into a single full
// step instead of a division by zero. Clamping makes both loops end exactly on 1 and 0. The text
// object stays active afterwards, only transparent.
eng::Routine AnimShowEvidence::Run() {
    eng::TextRenderer* text = textObj.Get();
    if (!text) co_return;
    eng::Color c = startColor;
    c.a = 0;
    text->color = c;
    text->gameObject()->SetActive(true);
    while (c.a < 1) {
        co_await eng::Wait(0.02f);
        c.a = std::min(1.0f, c.a + 0.02f / std::max(timeAppear, 0.02f));
        text->color = c;
    }
    co_await eng::Wait(timeHold);
    while (c.a > 0) {
        co_await eng::Wait(0.02f);
        c.a = std::max(0.0f, c.a - 0.02f / std::max(timeHide, 0.02f));
        text->color = c;
    }
    running_ = 0;
}

void AnimShowEvidence::Bind(eng::ClassBuilder<AnimShowEvidence>& b) {
    b.Field("textObj", &AnimShowEvidence::textObj)
        .Field("startColor", &AnimShowEvidence::startColor)
        .Field("timeAppear", &AnimShowEvidence::timeAppear, eng::AtLeast(0))
        .Field("timeHold", &AnimShowEvidence::timeHold, eng::AtLeast(0))
        .Field("timeHide", &AnimShowEvidence::timeHide, eng::AtLeast(0))
        .Method("Fade", &AnimShowEvidence::Fade);
}

// Stops at the first clue still open, so one call starts one fade however many are left. Null
// entries are skipped, and an empty list passes.
bool EnvidenceControl::Check() {
    for (auto& e : listEnvidences)
        if (e && !e->isActived) {
            ShowObj();
            return false;
        }
    return true;
}

void EnvidenceControl::ShowObj() {
    if (showObj) showObj->Fade();
}

void EnvidenceControl::Bind(eng::ClassBuilder<EnvidenceControl>& b) {
    b.Base<IGame>()
        .Field("listEnvidences", &EnvidenceControl::listEnvidences)
        .Field("showObj", &EnvidenceControl::showObj)
        .Method("ShowObj", &EnvidenceControl::ShowObj);
}

// Without isOnceTimeTap, a repeated tap runs onActive again.
void EnvidenceObj::OnMouseDown() {
    if ((isActived && isOnceTimeTap) || !TapTaken()) return;
    Active();
}

void EnvidenceObj::Active() {
    if (isFirst && !sfx.empty()) PlayClip(sfx, 0.7f);
    // Both flags change before the actions run, so an action that leads to EnvidenceControl::Check
    // finds this clue done.
    isActived = true;
    isFirst = false;
    onActive.Invoke();
}

void EnvidenceObj::Bind(eng::ClassBuilder<EnvidenceObj>& b) {
    b.Field("isOnceTimeTap", &EnvidenceObj::isOnceTimeTap)
        .Field("sfx", &EnvidenceObj::sfx)
        .Field("onActive", &EnvidenceObj::onActive)
        .Method("Active", &EnvidenceObj::Active);
}

// TapTaken is asked first, so a refused tap does not bring up the reminder. With no
// EnvidenceControl, answers count at once.
void AnswerObj::OnMouseDown() {
    EnvidenceControl* evidence = EnvidenceControl::Instance.Get();
    if (!TapTaken() || (evidence && !evidence->Check())) return;
    Active();
}

// timeDelay holds a moment, not a duration: an answer at 10.0 sets it to 10.5, and calls before
// then are dropped. A call through the bound method skips the clue check but not this pause.
void AnswerObj::Active() {
    if (eng::Time::time() < timeDelay) return;
    timeDelay = eng::Time::time() + 0.5f;
    Restart(resultObj.Get());
    onActive.Invoke();
}

void AnswerObj::Bind(eng::ClassBuilder<AnswerObj>& b) {
    b.Field("resultObj", &AnswerObj::resultObj)
        .Field("onActive", &AnswerObj::onActive)
        .Method("Active", &AnswerObj::Active);
}

}  // namespace game
