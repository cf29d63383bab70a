/*
 * Dresses the HUD for one level and mode in SetUp, after which Update waits to draw attention to
 * the hint button and the button handlers pass requests to the game controller, the played map or
 * other panels. canBack is set by SetUp and cleared when a result is requested, which keeps the
 * back key from pausing during the hand-over delay. The hand-overs run as routines of the HUD,
 * which closes itself as part of them. Hint stock changes arrive as events, apart from the setup
 * of a level.
 */
#include "game/ui/GameUI.h"

#include <algorithm>

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "engine/physics/Collider2D.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/core/ReverOrozLevelMap.h"
#include "game/economy/HintPanel.h"
#include "game/effects/EffectManager.h"
#include "game/panels/BackButtonController.h"
#include "game/services/ScreenServices.h"
#include "game/services/SettingPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/ScreenRules.h"

namespace game {
namespace {
LevelMap* SelectedMap() {
    return Play::Current().map();
}
// Level 1 when no flow runs (a HUD shown on its own).
int PlayedLevel() {
    return Play::Current().HasFlow() ? Play::Current().level : 1;
}
}  // namespace

void GameUI::PostInit() {
    Instance = this;
    hintStock_ = Listen<HintStockChanged>(
        [this](const HintStockChanged& e) { ShowHintStock(PrefInfo::HudHintText(e.stock), e.stock > 0); });
    // Once for the life of the HUD, not at every level.
    if (!languageSubscribed_) {
        eng::Localization::Subscribe(this, [this] { OnLanguageChanged(); });
        languageSubscribed_ = true;
    }
}

void GameUI::SetUp(int level, GameMode mode) {
    canBack = true;
    // The HUD receives the back key as the fallback handler instead of as a stack entry; Deactive
    // takes this registration back.
    if (auto* back = BackButtonController::Instance.Get()) back->SetFallback(this);
    canShowHintAnim = false;
    // The idle wait and the press count start over at every level. Otherwise a wait used up on an
    // earlier level would keep the animation from ever starting on this one.
    currentTime = 0;
    totalClickHint = 0;
    StopHintAnim();

    int stock = PrefInfo::TotalHint();
    widgets::SetText(totalHintText, std::to_string(stock));
    widgets::SetLocalizedText(challengeLevelText, rules::LevelCaption(level));

    auto* map = dynamic_cast<ReverOrozLevelMap*>(SelectedMap());
    // Only a ReverOrozLevelMap marked NoHint hides the button; with another kind of map, or none,
    // it stays visible.
    widgets::SetVisible(hintButton, !map || map->hintType != HintType::NoHint);
    widgets::SetVisible(hintBg, stock > 0);
    Show();

    widgets::SetVisible(reverOrozGroup, mode == GameMode::ReverOroz);
    widgets::SetVisible(iqPackGroup, mode == GameMode::iqPack);
    widgets::SetVisible(heartGroup, mode == GameMode::iqPack);
    widgets::SetVisible(emojiGroup, mode == GameMode::emoji || mode == GameMode::question);
    // At the start of a level the badge shows the stock, even at 0; a change of the stock hides
    // it again at 0.
    widgets::SetVisible(hintBg, true);

    auto* gc = GameController::Instance.Get();
    if (mode == GameMode::iqPack) {
        // Every heart is made transparent first because UpdateHeart pops in only hearts whose
        // alpha is 0. Hearts still opaque from the previous level would just stay as they are.
        for (auto& heart : heartImgs) widgets::SetColor(heart, {1, 1, 1, 0});
        UpdateHeart(gc ? gc->currentHeart : 0);
        UpdateLevelIQPack();
        // Level 10 of the first pack shows a number object in place of the hint badge and enables
        // its collider. This has to come after the badge is switched on above, or the badge would
        // reappear.
        if (gc && gc->currentIQPack == 0 && Play::Current().level == 10) {
            widgets::SetVisible(hintBg, false);
            widgets::SetVisible(numberForLevel10PackIQ1, true);
            if (auto* number = numberForLevel10PackIQ1.Get())
                if (auto* collider = number->GetComponentInChildren<eng::Collider2D>(true)) collider->SetEnabled(true);
        }
    } else if (mode == GameMode::question || mode == GameMode::emoji) {
        widgets::SetText(modeNameText, eng::Localization::Get(mode == GameMode::question ? "/GameUI/QuestionMode"
                                                                                         : "/GameUI/EmojiMode"));
        widgets::SetLocalizedText(levelEmojiText, rules::LevelCaption(level));
    }
}

void GameUI::Active() {
    gameObject()->SetActive(true);
}

void GameUI::Hide() {
    PlayCloseMotion();
}

void GameUI::Deactive() {
    PlaySfx(SFX::popUpClose, 0.5f);
    if (auto* back = BackButtonController::Instance.Get()) {
        back->UnRegister(this);
        back->ClearFallback(this);
    }
    Panel::Deactive();
}

void GameUI::Update() {
    // Past the limit this returns at once, so the check below runs only in the frame that crosses
    // it. With a limit of 15 that is the step from, say, 14.99 to 15.01. If the hint button is
    // hidden or was already pressed in that frame, the animation is not started later in the level
    // either.
    if (currentTime >= timeToPlayHintAnim) return;
    currentTime += eng::Time::deltaTime();
    if (currentTime < timeToPlayHintAnim) return;
    if (widgets::IsVisible(hintButton) && !canShowHintAnim && totalClickHint == 0) {
        canShowHintAnim = true;
        ShowHintAnim();
    }
}

// With three images and current at 2, hearts 0 and 1 are kept and heart 2 vanishes. Kept hearts
// that were transparent pop in after 0.4 and 0.55 seconds, while those already visible are not
// animated again.
void GameUI::UpdateHeart(int current) {
    for (size_t b = 0; b < heartImgs.size(); ++b) {
        bool kept = static_cast<int>(b) < current;
        if (kept && widgets::GetColor(heartImgs[b]).a == 0) {
            StartRoutine(HeartPopIn(b, 1, 0.4f + 0.15f * static_cast<float>(b)));
        } else {
            widgets::SetColor(heartImgs[b], {1, 1, 1, kept ? 1.0f : 0.0f});
        }
    }
}

// Fades a heart to targetAlpha while it grows slightly past full size, then settles it at 1. The
// steps are per frame, not per second, so the length of the motion depends on the frame rate.
eng::Routine GameUI::HeartPopIn(size_t index, float targetAlpha, float delay) {
    widgets::ImageRef image = heartImgs[index];
    eng::Transform* t = widgets::TransformOf(image);
    widgets::SetColor(image, {1, 1, 1, 1 - targetAlpha});
    if (t) t->SetLocalScale({0, 0, 0});
    co_await eng::Wait(delay);
    for (;;) {
        eng::Color c = widgets::GetColor(image);
        // The step of 0.2 is clamped to the target, so the exact comparison that ends the loop can
        // succeed.
        c.a = c.a < targetAlpha ? std::min(targetAlpha, c.a + 0.2f) : std::max(targetAlpha, c.a - 0.2f);
        widgets::SetColor(image, c);
        // Without a transform there is nothing to scale: the loop ends here and the full alpha is
        // set right after it.
        if (!t) break;
        eng::Vec3 s = t->localScale();
        // Each frame covers a fifth of the remaining way to 1.1: from 0 to 0.22, then 0.396. That
        // only approaches 1.1, so 1.09 counts as arrived and the exact size is set after the loop.
        t->SetLocalScale({0.2f * 1.1f + 0.8f * s.x, 0.2f * 1.1f + 0.8f * s.y, 0.2f + 0.8f * s.z});
        if (c.a == targetAlpha && t->localScale().x >= 1.09f) break;
        co_await eng::NextFrame();
    }
    widgets::SetColor(image, {1, 1, 1, targetAlpha});
    if (!t) co_return;
    t->SetLocalScale({1.1f, 1.1f, 1});
    // Shrinks back by 15 percent of the excess per frame, from 1.1 to 1.085 and so on; the last
    // hundredth is snapped to 1.
    while (t->localScale().x > 1.01f) {
        co_await eng::NextFrame();
        eng::Vec3 s = t->localScale();
        t->SetLocalScale({0.15f + 0.85f * s.x, 0.15f + 0.85f * s.y, 1});
    }
    t->SetLocalScale({1, 1, 1});
}

void GameUI::UpdateLevelIQPack() {
    int level = PlayedLevel();
    widgets::SetText(levelIQText, rules::LevelCaption(rules::PackPosition(level)));
    // The sprite count is passed in because the marks are read below with the same index as the
    // sprites, so one mark is needed for each.
    std::vector<rules::PackMark> marks = rules::PackMarks(level, static_cast<int>(levelSprites.size()));
    for (size_t i = 0; i < levelSprites.size(); ++i) {
        const widgets::SpriteRef& sprite = marks[i] == rules::PackMark::Complete  ? levelComplete
                                           : marks[i] == rules::PackMark::Playing ? levelPlaying
                                                                                  : levelLock;
        widgets::SetSprite(levelSprites[i], sprite);
    }
}

void GameUI::ShowHintStock(const std::string& text, bool badge) {
    widgets::SetText(totalHintText, text);
    widgets::SetVisible(hintBg, badge);
}

// Closes the settings first, since they may be open over the level that was just won.
void GameUI::ShowResult(int level, int earnedCoin) {
    canBack = false;
    if (auto* settings = SettingPanel::Instance.Get()) settings->CloseIfOpen();
    StartRoutine(ResultHandOver(level, earnedCoin));
}

eng::Routine GameUI::ResultHandOver(int level, int earnedCoin) {
    co_await eng::Wait(timeActiveResultPanel);
    PlaySfx(SFX::clap, 1, 0.5f);
    if (auto* effects = EffectManager::Instance.Get()) effects->PlayFireWork2();
    Deactive();
    if (auto* result = ResultPanel::Instance.Get()) result->SetUp(level, earnedCoin);
}

// earnedCoin is not passed on: the hand-over sets the controller's earned coins to 0, and the lose
// screen gets only the level.
void GameUI::ShowResultFail(int level, int earnedCoin) {
    canBack = false;
    StartRoutine(ResultFailHandOver(level));
}

eng::Routine GameUI::ResultFailHandOver(int level) {
    // Done before the wait, so the coins are already cleared during the delay.
    if (auto* gc = GameController::Instance.Get()) gc->currentEarnedCoin = 0;
    co_await eng::Wait(0.5f);
    eng::Log(std::to_string(level));
    if (auto* fail = ResultPanelFail::Instance.Get()) fail->SetUp(level);
    Deactive();
}

void GameUI::OnBack() {
    LevelMap* map = SelectedMap();
    // Pausing needs a visible HUD, no result under way and a played map that is not finished.
    if (!canBack || !gameObject()->activeInHierarchy() || !map || map->isFinished) return;
    OpenPause();
}

// Test builds open the settings instead of the pause panel. The interstitial is requested in both
// cases, whether or not a panel was found.
void GameUI::OpenPause() {
    if (IsTestBuild()) {
        if (auto* settings = SettingPanel::Instance.Get()) settings->SetUp();
    } else if (auto* pause = PausePanel::Instance.Get()) {
        pause->SetUp();
    }
    RequestInterstitial();
}

void GameUI::Retry() {
    LevelMap* map = SelectedMap();
    // A finished level cannot be restarted from the HUD, as its result may already be on the way.
    if (map && map->isFinished) return;
    PlaySfx(SFX::clickSFX, 1);
    if (auto* gc = GameController::Instance.Get()) gc->Retry();
}

void GameUI::Skip() {
    PlaySfx(SFX::clickSFX, 1);
    // The level is finished before the video is requested, so skipping does not depend on how the
    // video ends.
    if (LevelMap* map = SelectedMap()) map->Finish();
    if (!IsTestBuild() && !IsNoAdsBuild()) ShowVideoIgnoringResult("level finished");
}

void GameUI::Hint() {
    // The press is counted here (it ends the attention animation for this level); spending and
    // showing the hint is the hint request's.
    ++totalClickHint;
    RequestHint();
}

void GameUI::ToHome() {
    if (auto* gc = GameController::Instance.Get()) gc->Close();
}

void GameUI::ShowHintAnim() {
    eng::Component* anim = hintAnim.Get();
    if (!anim) return;
    anim->SetEnabled(true);
    if (auto* tween = dynamic_cast<eng::TweenAnimation*>(anim)) tween->Play();
}

// A tween is killed and the scale put back to 1, so that stopping midway does not leave the button
// at an odd size. Any other component is simply disabled.
void GameUI::StopHintAnim() {
    eng::Component* anim = hintAnim.Get();
    if (!anim) return;
    if (auto* tween = dynamic_cast<eng::TweenAnimation*>(anim)) {
        tween->Kill();
        anim->transform()->SetLocalScale({1, 1, 1});
    } else {
        anim->SetEnabled(false);
    }
}

bool GameUI::IsHintAnimPlaying() const {
    eng::Component* anim = hintAnim.Get();
    // The cast of a null component gives null, so a missing animation falls through to the last
    // line and counts as not playing.
    if (auto* tween = dynamic_cast<eng::TweenAnimation*>(anim)) return tween->IsPlaying();
    return anim && anim->enabled();
}

void GameUI::OnLanguageChanged() {
    widgets::SetLocalizedText(challengeLevelText, rules::LevelCaption(PlayedLevel()));
}

void GameUI::Bind(eng::ClassBuilder<GameUI>& b) {
    b.Base<Panel>()
        .Field("challengeLevelText", &GameUI::challengeLevelText)
        .Field("totalHintText", &GameUI::totalHintText)
        .Field("timeActiveResultPanel", &GameUI::timeActiveResultPanel)
        .Field("hintButton", &GameUI::hintButton)
        .Field("hintBg", &GameUI::hintBg)
        .Field("heartGroup", &GameUI::heartGroup)
        .Field("iqPackGroup", &GameUI::iqPackGroup)
        .Field("reverOrozGroup", &GameUI::reverOrozGroup)
        .Field("emojiGroup", &GameUI::emojiGroup)
        .Field("heartImgs", &GameUI::heartImgs)
        .Field("levelSprites", &GameUI::levelSprites)
        .Field("levelLock", &GameUI::levelLock)
        .Field("levelPlaying", &GameUI::levelPlaying)
        .Field("levelComplete", &GameUI::levelComplete)
        .Field("levelIQText", &GameUI::levelIQText)
        .Field("levelEmojiText", &GameUI::levelEmojiText)
        .Field("modeNameText", &GameUI::modeNameText)
        .Field("numberForLevel10PackIQ1", &GameUI::numberForLevel10PackIQ1)
        .Field("timeToPlayHintAnim", &GameUI::timeToPlayHintAnim)
        .Field("hintAnim", &GameUI::hintAnim)
        .Method("OpenPause", &GameUI::OpenPause)
        .Method("Retry", &GameUI::Retry)
        .Method("Skip", &GameUI::Skip)
        .Method("Hint", &GameUI::Hint)
        .Method("ToHome", &GameUI::ToHome);
}

}  // namespace game
