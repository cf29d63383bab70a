#pragma once
// The continue offer of an IQ-pack run that has no hearts left: three new hearts for a video, or,
// after a five-second countdown, the refusal, which rewinds the run up to three levels. While the
// offer is open the level behind it is frozen, and the back key counts as the refusal once the
// refusal is offered (before that it does nothing): the offer cannot be escaped otherwise.

#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class ContinuePanel : public Panel {
    ENG_CLASS(ContinuePanel)

public:
    static inline eng::Ref<ContinuePanel> Instance;

    float timeCountdown = 5;
    float currentTime = 0;
    eng::Ref<eng::GameObject> noTksBtn;
    widgets::TextRef timeText;
    widgets::ImageRef fillImg;

    void PostInit() override;
    void SetUp();
    void OnClickContinueBtn();
    void OnReward();
    void OnClickNoTksBtn();
    void OnBack() override;

    static void Bind(eng::ClassBuilder<ContinuePanel>& b);

private:
    /// Unfreezes the level and closes the offer.
    void Leave();
    eng::Routine Countdown();
    eng::Routine Ticks();
};

}  // namespace game
