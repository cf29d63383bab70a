/*
 * Runs the lose screen: opening it costs one stored heart unless hearts are unlimited, and the
 * exits close it and pass the next step to the game controller. SetUp works out the hearts left
 * and sets the buttons to match, then UpdateHeart draws the row and starts HeartPopIn for hearts
 * that come back. The heart-clock listener calls UpdateHeart and OnAddHeart again when a heart
 * refills while the panel is open. The stored heart count is the shared state, and Retry reads it
 * afresh.
 */
#include "game/ui/ResultPanelFail.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"
#include "game/ui/ScreenRules.h"

namespace game {

void ResultPanelFail::SetUp(int level) {
    OnLoseGame.Raise();
    for (auto& o : cooldownObj) widgets::SetVisible(o, true);
    canClick = true;
    SetCanTap(false);
    widgets::SetVisible(more5Heart, false);
    widgets::SetVisible(less5Heart, false);
    int h = PrefInfo::GetHeart();
    GameMode mode = Play::Current().mode;
    widgets::SetVisible(playNormalBtn, mode != GameMode::ReverOroz && h > 0);

    widgets::SetText(levelText, eng::Localization::Get("/Common/Mode" + std::to_string(static_cast<int>(mode))) + " " +
                                    rules::PadLevel(level));
    widgets::SetText(levelText2, rules::LevelCaption(NormalLevel()));
    widgets::SetText(challengeLevelText, rules::LevelCaption(level));
    Active();
    RequestInterstitial();

    // Unlimited play leaves here, before SetHeart, so no heart is spent.
    if (PrefInfo::IsUnlimited()) {
        widgets::SetVisible(heartObj, false);
        widgets::SetVisible(liveBtn, false);
        widgets::SetVisible(heartBtnObj, false);
        return;
    }
    // b is the stock before this loss and c the stock after it. Lifting b to at least 1 keeps c
    // from going below 0: 3 hearts give b = 3, c = 2, and 0 hearts give b = 1, c = 0.
    int b = std::max(h, 1), c = b - 1, most = PrefInfo::TotalExtraLife();
    widgets::SetVisible(heartObj, true);
    PrefInfo::SetHeart(c);
    widgets::SetText(currentLiveText, "x" + std::to_string(c));
    bool few = c < 6 || most < 6;
    widgets::SetVisible(less5Heart, few);
    widgets::SetVisible(more5Heart, !few);
    widgets::SetInteractable(adBtn, true);
    widgets::SetVisible(liveBtn, c <= 0);
    widgets::SetVisible(heartBtnObj, c <= 0);
    // No heart is left after this loss. This must come after the first playNormalBtn line, which
    // still shows the button for a stock of 1.
    if (b == 1) {
        widgets::SetVisible(continueBtn, false);
        widgets::SetVisible(playNormalBtn, false);
        widgets::SetVisible(skipObj, false);
    }
    // The refill time is stamped only when the stock was full before this loss; otherwise the
    // earlier stamp stays. With most = 5, a stock of 5 stamps it, while 6 drops to a still full 5
    // and just clears liveText.
    if (b == most) {
        PrefInfo::SetLastDieTime(eng::clock::Current().Now());
    } else if (c == most) {
        widgets::SetText(liveText, "");
        return;
    }
    UpdateHeart(PrefInfo::GetHeart());
}

// An image's alpha doubles as its state: a kept heart at alpha 0 was hidden before, so it pops in,
// each index 0.15 s after the one before (index 2 waits 0.7 s). The others are set at once. A
// count above the number of images lights the whole row.
void ResultPanelFail::UpdateHeart(int current) {
    for (size_t b = 0; b < heartImgs.size(); ++b) {
        bool kept = static_cast<int>(b) < current;
        if (kept && widgets::GetColor(heartImgs[b]).a == 0) {
            StartRoutine(HeartPopIn(b, 0.4f + 0.15f * static_cast<float>(b)));
            continue;
        }
        if (eng::Transform* t = widgets::TransformOf(heartImgs[b])) t->SetLocalScale({1, 1, 1});
        eng::Color c = heartColor;
        c.a = kept ? 1 : 0;
        widgets::SetColor(heartImgs[b], c);
    }
}

eng::Routine ResultPanelFail::HeartPopIn(size_t index, float delay) {
    widgets::ImageRef image = heartImgs[index];
    eng::Transform* t = widgets::TransformOf(image);
    eng::Color c = heartColor;
    c.a = 0;
    widgets::SetColor(image, c);
    if (t) t->SetLocalScale({0, 0, 0});
    co_await eng::Wait(delay);
    // Each step covers a fifth of the gap to 1.1 (0, 0.22, 0.396), which is approached but not
    // reached, so the loop stops at 1.09. Alpha is full after five steps.
    while (t && t->localScale().x < 1.09f) {
        eng::Vec3 s = t->localScale();
        t->SetLocalScale({0.22f + 0.8f * s.x, 0.22f + 0.8f * s.y, 1});
        c.a = std::min(1.0f, c.a + 0.2f);
        widgets::SetColor(image, c);
        co_await eng::NextFrame();
    }
    c.a = 1;
    widgets::SetColor(image, c);
    if (!t) co_return;
    while (t->localScale().x > 1.01f) {
        eng::Vec3 s = t->localScale();
        t->SetLocalScale({0.15f + 0.85f * s.x, 0.15f + 0.85f * s.y, 1});
        co_await eng::NextFrame();
    }
    t->SetLocalScale({1, 1, 1});
}

// The heart was spent when the panel opened, so this only checks that one is left. With none,
// canClick is given back so that the player can press again once a heart arrives.
void ResultPanelFail::Retry() {
    if (!canClick) return;
    canClick = false;
    if (PrefInfo::GetHeart() > 0) {
        Close();
        if (auto* gc = GameController::Instance.Get()) gc->Retry();
        return;
    }
    canClick = true;
    widgets::SetVisible(liveBtn, true);
    widgets::SetVisible(heartBtnObj, true);
    MessagePanel::ShowMessage(eng::Localization::Get("/Common/NoHeart"));
}

// With no heart left, back does nothing and shows no message.
void ResultPanelFail::OnBack() {
    if (PrefInfo::GetHeart() > 0) Retry();
}

void ResultPanelFail::RetryNoHeart() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->Retry();
}

void ResultPanelFail::Home() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->Close();
    RequestInterstitial();
}

// The skip is carried out before the video is requested, so it does not wait for a result.
// OnContinue keeps the same order.
void ResultPanelFail::FreeGift() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->QuickSkip();
    ShowVideoIgnoringResult("level skipped");
}

void ResultPanelFail::OnContinue() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->QuickContinue();
    ShowVideoIgnoringResult("level continued");
}

void ResultPanelFail::PlayNormalMode() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->SetUp(NormalLevel(), GameMode::ReverOroz);
}

// Acts only when both are visible, the pair that SetUp and Retry show together when hearts run
// out.
void ResultPanelFail::OnAddHeart() {
    if (widgets::IsVisible(heartBtnObj) && widgets::IsVisible(liveBtn)) {
        widgets::SetVisible(heartBtnObj, false);
        widgets::SetVisible(liveBtn, false);
    }
}

void ResultPanelFail::Close() {
    OnClose.Raise();
    Panel::Close();
}

void ResultPanelFail::Bind(eng::ClassBuilder<ResultPanelFail>& b) {
    b.Base<Panel>()
        .Field("liveText", &ResultPanelFail::liveText)
        .Field("levelText", &ResultPanelFail::levelText)
        .Field("challengeLevelText", &ResultPanelFail::challengeLevelText)
        .Field("levelText2", &ResultPanelFail::levelText2)
        .Field("priceText", &ResultPanelFail::priceText)
        .Field("currentLiveText", &ResultPanelFail::currentLiveText)
        .Field("adBtn", &ResultPanelFail::adBtn)
        .Field("liveBtn", &ResultPanelFail::liveBtn)
        .Field("skipObj", &ResultPanelFail::skipObj)
        .Field("continueBtn", &ResultPanelFail::continueBtn)
        .Field("playNormalBtn", &ResultPanelFail::playNormalBtn)
        .Field("heartBtnObj", &ResultPanelFail::heartBtnObj)
        .Field("heartObj", &ResultPanelFail::heartObj)
        .Field("more5Heart", &ResultPanelFail::more5Heart)
        .Field("less5Heart", &ResultPanelFail::less5Heart)
        .Field("heartImgs", &ResultPanelFail::heartImgs)
        .Field("cooldownObj", &ResultPanelFail::cooldownObj)
        .Field("heartColor", &ResultPanelFail::heartColor)
        .Method("Retry", &ResultPanelFail::Retry)
        .Method("RetryNoHeart", &ResultPanelFail::RetryNoHeart)
        .Method("Home", &ResultPanelFail::Home)
        .Method("FreeGift", &ResultPanelFail::FreeGift)
        .Method("OnContinue", &ResultPanelFail::OnContinue)
        .Method("PlayNormalMode", &ResultPanelFail::PlayNormalMode);
}

}  // namespace game
