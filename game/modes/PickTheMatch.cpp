/*
 * Turns a tap on a candidate into a win or a wrong answer, with Level91 as the state shared by
 * both kinds of tap target. SubmitLevel91 and MatchShadown each ask Tappable() first, then judge
 * the tap themselves. SubmitLevel91 closes canTap at once and goes on to either Level91::OnWin()
 * or its own Wrong() routine, which reports to the level after the cross has been shown.
 * MatchShadown leaves canTap alone on a miss, and on a hit it finishes the level directly, without
 * OnWin().
 */
#include "game/modes/PickTheMatch.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Play.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
/// Whether a candidate of this level may take the tap now.
bool Tappable(const Level91* level) {
    // The null test comes first because the later terms read through level; an unset controller
    // simply refuses the tap.
    return level && level->canTap && !PointerOverUI() && LevelLive(level->levelMap.Get());
}
}  // namespace

// --- Level91 ---

void Level91::OnEnable() {
    hintListener_ = ReverOrozLevelMap::OnShowHint.Add(this, [this] { ShowHint(); });
}

// Without this removal a disabled level would go on answering hints, and enabling it again would
// add a second listener.
void Level91::OnDisable() {
    ReverOrozLevelMap::OnShowHint.Remove(hintListener_);
    hintListener_ = 0;
}

void Level91::Start() {
    if (isScale) StartRoutine(Pulse());
}

// Candidates swell one after another, 0.6 s each: 0.2 s up, then 0.4 s that covers the 0.2 s
// shrink and a short rest, so three of them make a round of 1.8 s. The loop stays inside
// objectList across its waits, so the list must not be resized while it runs.
eng::Routine Level91::Pulse() {
    while (canTap && !objectList.empty()) {
        for (auto& candidate : objectList) {
            if (!canTap) co_return;
            if (eng::Transform* t = candidate.Get()) {
                eng::Tweens::Scale(t, targetScaleNew, 0.2f);
                co_await eng::Wait(0.2f);
                // The candidate may have been destroyed during the wait, so the reference is
                // tested again before t is used.
                if (candidate) eng::Tweens::Scale(t, originScale, 0.2f);
                co_await eng::Wait(0.4f);
            }
        }
    }
}

void Level91::ShowHint() {
    if (trueMaskImg) eng::Tweens::Color(trueMaskImg.Get(), hintColor, 0.2f);
}

void Level91::OnWin() {
    canTap = false;
    // A trueId outside the list gives no right candidate, and then every one of them slides off.
    eng::Transform* right =
        trueId >= 0 && trueId < static_cast<int>(objectList.size()) ? objectList[trueId].Get() : nullptr;
    for (auto& candidate : objectList) {
        eng::Transform* t = candidate.Get();
        if (!t || t == right) continue;
        eng::Tweens::Kill(t);
        // The sign of x picks the side: a candidate at -3 leaves to -10, one at 3 or exactly 0
        // leaves to 10.
        eng::Tweens::MoveX(t, t->position().x < 0 ? -10.0f : 10.0f, 1);
    }
    if (moveToCenterOnWin && right) {
        // This has to precede the new tweens: a pulse that woke later would scale the right
        // candidate to originScale while it is growing to targetScale.
        StopAllRoutines();  // the pulse ends
        eng::Tweens::Kill(right);
        eng::Tweens::Move(right, {endMove.x, endMove.y, right->position().z}, 0.5f);
        eng::Tweens::Scale(right, targetScale, 0.5f);
    }
    if (winParticle) winParticle->Play();
    // Called as soon as the tweens have started; nothing here waits for the slide or the move to
    // end.
    FinishLevel();
}

void Level91::Bind(eng::ClassBuilder<Level91>& b) {
    b.Base<BaseLevel>()
        .Field("objectList", &Level91::objectList)
        .Field("canTap", &Level91::canTap)
        .Field("trueId", &Level91::trueId)
        .Field("winParticle", &Level91::winParticle)
        .Field("trueMaskImg", &Level91::trueMaskImg)
        .Field("hintColor", &Level91::hintColor)
        .Field("moveToCenterOnWin", &Level91::moveToCenterOnWin)
        .Field("endMove", &Level91::endMove)
        .Field("targetScale", &Level91::targetScale)
        .Field("isScale", &Level91::isScale)
        .Field("originScale", &Level91::originScale)
        .Field("targetScaleNew", &Level91::targetScaleNew)
        .Method("OnWin", &Level91::OnWin)
        .Method("ShowHint", &Level91::ShowHint);
}

// --- SubmitLevel91 ---

void SubmitLevel91::Awake() {
    if (!col) col = gameObject()->GetComponent<eng::Collider2D>();
}

void SubmitLevel91::OnMouseUpAsButton() {
    Level91* level = controller.Get();
    if (!Tappable(level)) return;
    // Closed before the answer is judged, so a second tap cannot start another answer while this
    // one plays out; it also ends the pulse at its next check.
    level->canTap = false;
    if (mask) eng::Tweens::Color(mask.Get(), noColor, 0.25f);
    // OnWin() uses the same trueId as an index into objectList, so id must equal this candidate's
    // position there, or the wrong object would stay on stage.
    if (id != level->trueId) {
        level->PlayFalseClip();
        StartRoutine(Wrong());
        return;
    }
    level->PlayTrueClip();
    if (col) col->SetEnabled(false);
    if (tickTrue) eng::Tweens::Scale(tickTrue.Get(), 1, 0.2f);
    level->OnWin();
}

eng::Routine SubmitLevel91::Wrong() {
    if (tickFalse) eng::Tweens::Scale(tickFalse.Get(), 1, 0.2f);
    co_await eng::Wait(0.5f);
    if (mask) eng::Tweens::Color(mask.Get(), haveColor, 0.2f);
    if (tickFalse) eng::Tweens::Scale(tickFalse.Get(), 0, 0.2f);
    co_await eng::Wait(0.2f);
    // The controller is read again because 0.7 s have passed since the tap and the level may be
    // gone.
    Level91* level = controller.Get();
    if (!level) co_return;
    if (Play::Current().mode == GameMode::iqPack) {
        // A heart a wrong pick; the last one opens the continue offer, with no replay behind it.
        level->ShowFalse();
        level->ShowFalseIQ(true, 1);
    } else {
        level->ShowFalseAndReplay(1);
    }
}

void SubmitLevel91::Bind(eng::ClassBuilder<SubmitLevel91>& b) {
    b.Field("controller", &SubmitLevel91::controller)
        .Field("id", &SubmitLevel91::id)
        .Field("mask", &SubmitLevel91::mask)
        .Field("tickTrue", &SubmitLevel91::tickTrue)
        .Field("tickFalse", &SubmitLevel91::tickFalse)
        .Field("col", &SubmitLevel91::col)
        .Field("noColor", &SubmitLevel91::noColor)
        .Field("haveColor", &SubmitLevel91::haveColor);
}

// --- MatchShadown ---

void MatchShadown::OnMouseDown() {
    Level91* level = control.Get();
    if (!canClick || !Tappable(level)) return;
    if (!isTrue) {
        AnswerWrongMove(1);
        // The pause belongs to this shadow alone, since canClick is a field of each one.
        canClick = false;
        RestartMarker(loseObj.Get());
        StartRoutine(Flash());
        return;
    }
    if (winObj) eng::Tweens::Scale(winObj.Get(), {1, 1, 1}, 0.2f);
    PlaySfx(SFX::trueAnswer, 1);
    level->canTap = false;
    level->FinishLevel();
}

eng::Routine MatchShadown::Flash() {
    auto* sr = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (sr) eng::Tweens::Color(sr, eng::Color::White(), 0.1f);
    co_await eng::Wait(0.4f);
    if (sr) eng::Tweens::Color(sr, eng::Color::Black(), 0.2f);
    co_await eng::Wait(0.2f);
    // Ends the pause begun in OnMouseDown(), 0.4 + 0.2 = 0.6 s after the miss; an early exit added
    // above would leave this shadow closed.
    canClick = true;
}

void MatchShadown::Bind(eng::ClassBuilder<MatchShadown>& b) {
    b.Field("control", &MatchShadown::control)
        .Field("isTrue", &MatchShadown::isTrue)
        .Field("loseObj", &MatchShadown::loseObj)
        .Field("winObj", &MatchShadown::winObj)
        .Field("canClick", &MatchShadown::canClick);
}

}  // namespace game
