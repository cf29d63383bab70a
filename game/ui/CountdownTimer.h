#pragma once
// The cool-down on the lose screen: a draining ring with the seconds left and a tick each second;
// at 0 the refusal button appears (in the main series, with a heart left). It stops ticking when
// the win or the lose screen closes.

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/panels/Widgets.h"

namespace game {

class CountdownTimer : public eng::Component {
    ENG_CLASS(CountdownTimer)

public:
    /// The animator that plays "HideCoolDown" at 0 (any component with PlayState).
    eng::Ref<eng::Component> anim;
    float timeCountdown = 5;
    eng::Ref<eng::GameObject> noTksBtn;
    widgets::TextRef timerText;
    float currentTime = 0;
    widgets::ImageRef countdownImg;

    void OnEnable() override;
    void OnDisable() override;
    void StopAudio();

    static void Bind(eng::ClassBuilder<CountdownTimer>& b);

private:
    eng::Routine Countdown();
    eng::Routine Ticks();
    eng::RoutineId ticks_ = 0;
    int resultListener_ = 0, failListener_ = 0;
};

}  // namespace game
