/*
 * Enabling the component starts a countdown and a ticking routine, and disabling it ends both.
 * They share currentTime, which Countdown lowers by scaled game time and Ticks only reads.
 * Countdown is started first because it refills that value, and Ticks ends as soon as it finds it
 * at 0 or below.
 */
#include "game/ui/CountdownTimer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/services/ScreenServices.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"

namespace game {

void CountdownTimer::OnEnable() {
    resultListener_ = ResultPanel::OnClose.Add(this, [this] { StopAudio(); });
    failListener_ = ResultPanelFail::OnClose.Add(this, [this] { StopAudio(); });
    StartRoutine(Countdown());
    ticks_ = StartRoutine(Ticks());
}

void CountdownTimer::OnDisable() {
    ResultPanel::OnClose.Remove(resultListener_);
    ResultPanelFail::OnClose.Remove(failListener_);
    StopAudio();
    StopAllRoutines();
}

// Ends the ticking only; the countdown runs on. Clearing the id makes repeated calls harmless, as
// when a result screen closes and OnDisable follows.
void CountdownTimer::StopAudio() {
    if (ticks_) StopRoutine(ticks_);
    ticks_ = 0;
}

eng::Routine CountdownTimer::Countdown() {
    widgets::SetVisible(noTksBtn, false);
    currentTime = timeCountdown;
    while (currentTime > 0) {
        co_await eng::NextFrame();
        currentTime -= eng::Time::deltaTime();
        // The last frame can overshoot below 0, hence the clamp. With 2.3 of 5 seconds left the
        // fill is 0.46 and the text reads 3.
        widgets::SetFill(countdownImg, std::max(0.0f, currentTime) / timeCountdown);
        widgets::SetText(timerText, std::to_string(static_cast<int>(std::ceil(std::max(0.0f, currentTime)))));
    }
    widgets::SetFill(countdownImg, 0);
    widgets::SetText(timerText, "0");
    widgets::PlayState(anim, "HideCoolDown");
    if (Play::Current().HasFlow() && Play::Current().mode == GameMode::ReverOroz && PrefInfo::GetHeart() > 0)
        widgets::SetVisible(noTksBtn, true);
}

eng::Routine CountdownTimer::Ticks() {
    // The sound setting is read again before each tick, so switching sound off ends the ticking
    // until the component is next enabled.
    while (currentTime > 0 && PrefInfo::GetInt(prefkey::SoundOn) == 1) {
        PlaySfx(SFX::timer, 1);
        co_await eng::Wait(1);
    }
    ticks_ = 0;
}

void CountdownTimer::Bind(eng::ClassBuilder<CountdownTimer>& b) {
    b.Field("anim", &CountdownTimer::anim)
        .Field("timeCountdown", &CountdownTimer::timeCountdown)
        .Field("noTksBtn", &CountdownTimer::noTksBtn)
        .Field("timerText", &CountdownTimer::timerText)
        .Field("countdownImg", &CountdownTimer::countdownImg);
}

}  // namespace game
