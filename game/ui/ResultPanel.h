#pragma once
// The win screen. It shows the level, the coins earned and the IQ score, pays the earned coins
// with their fly-in to the coin counter, offers a newly opened challenge and records a completed
// IQ pack. The coins of a won level are paid exactly once, whichever way the player leaves; one
// navigation per opening (canClick) guards every button that leaves the screen.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "game/core/Events.h"
#include "game/core/ScreenEvent.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"
#include "game/ui/ScreenRules.h"

namespace game {

class ResultPanel : public Panel {
    ENG_CLASS(ResultPanel)

public:
    static inline eng::Ref<ResultPanel> Instance;
    /// Raised when the win screen closes.
    static inline ScreenEvent OnClose;
    /// Real seconds after the opening at which the earned coins fly to the counter.
    static constexpr float COLLECT_DELAY = 0.6f;
    /// Coin icons of the fly-in (the pool bounds it).
    static constexpr int COIN_ICONS = 10;

    widgets::TextRef totalHintText, levelText, earnedCoinText, newChallengeLevelText;
    widgets::TextRef normalLevelTextSmall, normalLevelTextBig, iqText, iqText2, winText, notiIQText;
    widgets::ButtonRef getMoreHintBtn;
    bool canClick = false;
    std::vector<eng::Ref<eng::GameObject>> activeNormalMode, activeIQMode;
    eng::Ref<eng::GameObject> noti, playNormalBig, playNormalSmall, playNextPackIQ, replayBtn, homeBtn, nextLevelBtn,
        homeTopBtn, playChallengeSmall;
    widgets::ImageRef modeIcon;
    std::vector<widgets::SpriteRef> iconList;

    void PostInit() override;
    /// Opens the win screen for the level just won (the arguments are not used: the level-play
    /// flow holds the level and its coins).
    void SetUp(int level, long earnedCoin);
    void ChangeWinText(const std::string& str);
    void ShowHintStock(const std::string& text);

    void Next();
    void Retry();
    void ToHome();
    void OnBack() override;
    void Close() override;
    /// Pays the coins of the level just won, once; later calls pay nothing.
    void SkipEndGame();
    void WatchAds();
    void OnReward();
    void PlayNormalMode();
    void PlayChallengeMode();
    void PlayNextPack();
    void Share();

    static void Bind(eng::ClassBuilder<ResultPanel>& b);

private:
    /// Takes the one navigation of this opening; false when it was taken already.
    bool TakeClick();
    void Apply(const rules::WinButtons& b);
    eng::Routine IQDisplay();
    eng::Routine CollectCoins();
    Subscription hintStock_;
};

}  // namespace game
