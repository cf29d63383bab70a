#pragma once
// The lose screen, opened by levels that end in a loss screen rather than a restart. It spends
// one persisted heart, shows the hearts left with their refill, and offers retry, home, the free
// skip and the continue; with no heart left retry answers with a message instead.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "game/core/ScreenEvent.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class ResultPanelFail : public Panel {
    ENG_CLASS(ResultPanelFail)

public:
    static inline eng::Ref<ResultPanelFail> Instance;
    static inline ScreenEvent OnLoseGame;
    static inline ScreenEvent OnClose;

    widgets::TextRef liveText, levelText, challengeLevelText, levelText2, priceText, currentLiveText;
    widgets::ButtonRef adBtn;
    eng::Ref<eng::GameObject> liveBtn, skipObj, continueBtn, playNormalBtn, heartBtnObj, heartObj, more5Heart,
        less5Heart;
    std::vector<widgets::ImageRef> heartImgs;
    std::vector<eng::Ref<eng::GameObject>> cooldownObj;
    bool canClick = false;
    eng::Color heartColor = eng::Color::White();

    void PostInit() override { Instance = this; }
    void SetUp(int level);
    void Retry();
    void RetryNoHeart();
    void Home();
    void FreeGift();
    void OnContinue();
    void PlayNormalMode();
    void OnBack() override;
    void Close() override;
    /// The persisted hearts, as on the HUD; images not popping in are also reset to scale 1.
    void UpdateHeart(int current);
    void OnAddHeart();

    static void Bind(eng::ClassBuilder<ResultPanelFail>& b);

private:
    eng::Routine HeartPopIn(size_t index, float delay);
};

}  // namespace game
