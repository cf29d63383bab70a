#pragma once
// The home screen: the play button that continues the main series (random levels once every
// level is open), the challenge-mode buttons, the IQ packs, the level list, the shop, the daily
// gift with its countdown to midnight, and the settings. It is not a panel: it is shown whenever
// no level or full-screen panel is, and rebuilt (SetUp) each time the player comes back.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/GameTypes.h"
#include "game/panels/Widgets.h"

namespace game {

class IQPackBadge;
class Panel;

class Home : public eng::Component {
    ENG_CLASS(Home)

public:
    static inline eng::Ref<Home> Instance;
    /// Real seconds of the hide motion before the home screen deactivates.
    static constexpr float HIDE_SECONDS = 0.3f;
    /// Real seconds within which a second ClearALl press erases the store.
    static constexpr float CLEAR_CONFIRM_SECONDS = 5;

    eng::Ref<IQPackBadge> notiHome;
    widgets::TextRef levelText;
    int level = 1;
    /// Every main level is open: the play button plays random levels.
    widgets::TextRef homeCountdownText;
    eng::DateTime nextDay;
    /// Set once a level start was asked for from this visit; blocks a second one.
    bool isStarted = false;
    /// A message or end panel stands in for the home screen.
    bool isHome = false;

    /// Called when the menu controller is created.
    void PostInit();
    void Awake() override;
    void SetUp();
    void Show();
    void Active();
    /// Plays the hide motion, then deactivates.
    void Hide();
    void Deactive();
    void OnLanguageChanged();
    /// A panel the home screen had hidden itself for was closed with the back key.
    void ReturnFromPanel();

    void PlayNow();
    void PlayChallenge(int challenge);
    void OnClickSelectLevel();
    void OnClickIQMode();
    void OnClickDailyRewardBtn();
    void OnClickShopSkin();
    void OnClickSetting();
    /// The skin shop.
    void OnClickSkinShop();
    /// The level list of a challenge mode (by its number).
    void OnClickChallengeList(int mode);
    void ShowComingSoonIQ();
    /// Test builds only: the first press asks for confirmation, a second within a few seconds
    /// erases the whole store.
    void ClearALl();
    void SetTimerHome();

    static void Bind(eng::ClassBuilder<Home>& b);

private:
    /// Hides the home screen behind a panel it opened; back on that panel brings it back.
    void HideBehind(eng::Component* opened);
    eng::Routine HideMotion();
    eng::Routine MidnightCountdown();
    eng::RoutineId countdown_ = 0;
    double clearArmedAt_ = -1;
    bool subscribed_ = false;
};

}  // namespace game
