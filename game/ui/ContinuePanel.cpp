/*
 * Runs a timed offer with two independent routines, one draining the ring and the number, the
 * other playing ticks. SetUp freezes the level before starting them, and both answers go through
 * Leave, which thaws it before the run is retried or rewound. The visibility of the refusal button
 * doubles as the state that OnBack tests.
 */
#include "game/ui/ContinuePanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Play.h"
#include "game/services/ScreenServices.h"
#include "game/ui/GameUI.h"
#include "game/ui/ScrollBackPanel.h"

namespace game {

void ContinuePanel::PostInit() {
    Instance = this;
}

void ContinuePanel::SetUp() {
    widgets::SetFill(fillImg, 1);
    widgets::SetVisible(noTksBtn, false);
    // The level behind the offer stands still: no delayed restart, no input.
    SetCanTap(false);
    // Must be matched by the Thaw in Leave, or the level would stay frozen after the offer closes.
    Play::Current().Freeze(this);
    Active();
    StartRoutine(Countdown());
    StartRoutine(Ticks());
}

// Real time: the level's own time is frozen behind the offer.
eng::Routine ContinuePanel::Countdown() {
    currentTime = timeCountdown;
    while (currentTime > 0) {
        // With 3.2 of 5 seconds left the ring is filled to 0.64 and the text, rounded up, reads 4.
        widgets::SetFill(fillImg, currentTime / timeCountdown);
        widgets::SetText(timeText, std::to_string(static_cast<int>(std::ceil(currentTime))));
        co_await eng::NextFrame();
        currentTime -= eng::Time::unscaledDeltaTime();
    }
    currentTime = 0;
    widgets::SetFill(fillImg, 0);
    widgets::SetText(timeText, "0");
    widgets::SetVisible(noTksBtn, true);
}

// The first tick comes after half a second, then one each second: 0.5, 1.5, 2.5, 3.5 and 4.5. The
// count is fixed at five and does not follow timeCountdown.
eng::Routine ContinuePanel::Ticks() {
    co_await eng::WaitRealtime(0.5f);
    for (int i = 0; i < 5; ++i) {
        PlaySfx(SFX::timerContinue, 1);
        co_await eng::WaitRealtime(1);
    }
}

void ContinuePanel::Leave() {
    Play::Current().Thaw();
    Deactive();
}

void ContinuePanel::OnClickContinueBtn() {
    OnReward();
    if (!IsNoAdsBuild()) ShowVideoIgnoringResult("level continued");
}

void ContinuePanel::OnReward() {
    Leave();
    PlaySfx(SFX::clickSFX, 1);
    if (auto* gc = GameController::Instance.Get()) {
        gc->currentHeart = 3;
        gc->Retry();
    }
}

void ContinuePanel::OnClickNoTksBtn() {
    Leave();
    auto* gc = GameController::Instance.Get();
    if (!gc) return;
    // Packs hold ten levels: pack 0 begins at level 1 and pack 2 at 21. On any other level the
    // rewind panel takes over, if there is one.
    if (Play::Current().level != 10 * gc->currentIQPack + 1) {
        if (auto* rewind = ScrollBackPanel::Instance.Get()) {
            rewind->SetUp();
            return;
        }
    }
    // The first level of a pack has nothing to rewind: the run starts again here, as after a
    // rewind.
    gc->currentHeart = 3;
    if (auto* hud = GameUI::Instance.Get()) hud->UpdateHeart(3);
    gc->Retry();
}

void ContinuePanel::OnBack() {
    if (widgets::IsVisible(noTksBtn)) OnClickNoTksBtn();
}

void ContinuePanel::Bind(eng::ClassBuilder<ContinuePanel>& b) {
    b.Base<Panel>()
        .Field("timeCountdown", &ContinuePanel::timeCountdown)
        .Field("noTksBtn", &ContinuePanel::noTksBtn)
        .Field("timeText", &ContinuePanel::timeText)
        .Field("fillImg", &ContinuePanel::fillImg)
        .Method("OnClickContinueBtn", &ContinuePanel::OnClickContinueBtn)
        .Method("OnClickNoTksBtn", &ContinuePanel::OnClickNoTksBtn);
}

}  // namespace game
