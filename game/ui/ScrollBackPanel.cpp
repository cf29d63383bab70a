/*
 * Plays the steps back after a refused continue, then restarts the run. SetUp takes the position
 * in the pack from the running play, shows the panel and starts Rewind, which counts currentLevel
 * down to targetLevel, repainting the row and pulsing the number at each step. The real level
 * moves back only after the panel has hidden, just before Retry.
 */
#include "game/ui/ScrollBackPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Play.h"
#include "game/services/ScreenServices.h"
#include "game/ui/ScreenRules.h"

namespace game {

void ScrollBackPanel::PostInit() {
    Instance = this;
}

void ScrollBackPanel::SetUp() {
    currentLevel = Play::Current().HasFlow() ? rules::PackPosition(Play::Current().level) : 1;
    Active();
    widgets::SetVisible(scrollEffect, true);
    StartRoutine(Rewind());
}

void ScrollBackPanel::UpdateUI(int position) {
    for (size_t i = 0; i < levelList.size(); ++i) {
        int p = static_cast<int>(i) + 1;
        widgets::SetSprite(levelList[i], p < position ? completeSpr : p == position ? currentSpr : lockSpr);
    }
}

eng::Routine ScrollBackPanel::Pulse(eng::Transform* t, float to) {
    if (!t) co_return;
    float from = t->localScale().x;
    for (float e = 0; e < 0.1f; e += eng::Time::deltaTime()) {
        float s = from + (to - from) * (e / 0.1f);
        t->SetLocalScale({s, s, 1});
        co_await eng::NextFrame();
    }
    // The loop ends before it reaches the end value, so the exact scale is set here; otherwise a
    // small error would stay on the number.
    t->SetLocalScale({to, to, 1});
}

eng::Routine ScrollBackPanel::Rewind() {
    // From position 5 the target is 2, from 2 it is 1, and from 1 the loop below does not run.
    targetLevel = rules::RewindTarget(currentLevel);
    widgets::SetText(currentLevelText, rules::TwoDigits(currentLevel));
    UpdateUI(currentLevel);
    PlaySfx(SFX::rewind, 1);
    co_await eng::Wait(1);
    eng::Transform* t = widgets::TransformOf(currentLevelText);
    while (targetLevel < currentLevel) {
        --currentLevel;
        widgets::SetText(currentLevelText, rules::TwoDigits(currentLevel));
        UpdateUI(currentLevel);
        co_await Pulse(t, 1.1f);
        co_await Pulse(t, 1);
        co_await eng::Wait(0.3f);
    }
    widgets::SetVisible(scrollEffect, false);
    co_await eng::Wait(1);
    Hide();
    if (auto* gc = GameController::Instance.Get()) {
        gc->currentHeart = 3;
        // The same three steps on the real level, held at the first level of the pack: in pack 2,
        // level 22 would go to 19 but becomes 21.
        Play::Current().level = std::max(Play::Current().level - 3, 10 * gc->currentIQPack + 1);
        gc->Retry();
    }
}

void ScrollBackPanel::Bind(eng::ClassBuilder<ScrollBackPanel>& b) {
    b.Base<Panel>()
        .Field("scrollEffect", &ScrollBackPanel::scrollEffect)
        .Field("currentLevelText", &ScrollBackPanel::currentLevelText)
        .Field("levelList", &ScrollBackPanel::levelList)
        .Field("lockSpr", &ScrollBackPanel::lockSpr)
        .Field("currentSpr", &ScrollBackPanel::currentSpr)
        .Field("completeSpr", &ScrollBackPanel::completeSpr);
}

}  // namespace game
