/*
 * Prepares the main menu, starts levels from it and opens the other panels. A menu button sets up
 * its panel and then calls HideBehind, which gives the panel a way back and hides the menu;
 * ReturnFromPanel later runs SetUp and Show again. SetUp decides between the next unlocked level
 * and random ones, a choice PlayNow reads from the shared play state. isStarted blocks a second
 * start until the menu is set up, shown or deactivated.
 */
#include "game/ui/Home.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "engine/store/Prefs.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/economy/ChallengePanels.h"
#include "game/economy/CoinShopPanel.h"
#include "game/economy/HeartPanel.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/UIDailyGiftPanel.h"
#include "game/effects/CameraShake.h"
#include "game/panels/Panel.h"
#include "game/services/MessagePanel.h"
#include "game/services/RatePanel.h"
#include "game/services/ScreenServices.h"
#include "game/services/SettingPanel.h"
#include "game/ui/IQPackPanel.h"
#include "game/ui/ScreenRules.h"
#include "game/ui/SelectLevelPanel.h"

namespace game {
namespace {
int Unlocked() {
    return PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz);
}
}  // namespace

void Home::PostInit() {
    Instance = this;
    // Awake also calls PostInit, so this can run more than once; the flag keeps it to one language
    // subscription.
    if (!subscribed_) {
        eng::Localization::Subscribe(this, [this] { OnLanguageChanged(); });
        subscribed_ = true;
    }
}

void Home::Awake() {
    PostInit();
}

void Home::SetUp() {
    if (auto* badge = notiHome.Get()) badge->SetUp();
    // ReturnFromPanel calls SetUp before Show. Started right away, the timer could find its label
    // still hidden, or be ended by the StopAllRoutines in Active.
    Invoke(
        "SetTimerHome", [this] { SetTimerHome(); }, 0.02f);
    PlayMusic(SFX::menutheme, 1);
    if (auto* camera = CameraShake::Instance.Get()) camera->Restore();
    int u = Unlocked();
    level = u;
    // Once the unlocked level lies beyond the last one of the main series, the caption announces a
    // random level and PlayNow draws one.
    Play::Current().randomLevels = u > TotalLevels(GameMode::ReverOroz);
    widgets::SetText(levelText, Play::Current().randomLevels ? eng::Localization::Get("/Common/RandomLevel")
                                                             : rules::LevelCaption(u));
    isStarted = false;
    RatePanel::AskFromHome();
}

void Home::Show() {
    if (auto* camera = CameraShake::Instance.Get()) camera->Restore();
    isStarted = false;
    Active();
}

void Home::Active() {
    // Ends a HideMotion still under way, which would otherwise deactivate the screen just after it
    // was shown again.
    StopAllRoutines();
    transform()->SetLocalScale({1, 1, 1});
    gameObject()->SetActive(true);
    isStarted = false;
}

void Home::Hide() {
    if (gameObject()->activeInHierarchy()) StartRoutine(HideMotion());
}

// Shrinks the screen to nine tenths, passing 0.95 halfway, and then deactivates it. Unscaled time
// keeps the motion going when game time is slowed or stopped.
eng::Routine Home::HideMotion() {
    for (float t = 0; t < HIDE_SECONDS; t += eng::Time::unscaledDeltaTime()) {
        float s = 1 - 0.1f * (t / HIDE_SECONDS);
        transform()->SetLocalScale({s, s, 1});
        co_await eng::NextFrame();
    }
    bool started = isStarted;
    Deactive();
    isStarted = started;  // the start asked for is still under way
}

void Home::Deactive() {
    transform()->SetLocalScale({1, 1, 1});
    gameObject()->SetActive(false);
    isStarted = false;
}

void Home::OnLanguageChanged() {
    widgets::SetText(levelText, rules::LevelCaption(NormalLevel()));
}

void Home::ReturnFromPanel() {
    SetUp();
    Show();
}

// Call this after the panel's own SetUp or Show: a panel that is not open yet is left alone and
// gets no way back.
void Home::HideBehind(eng::Component* opened) {
    // Screens still waiting for their own issue open nothing: the home screen then stays.
    auto* panel = dynamic_cast<Panel*>(opened);
    if (!panel || !panel->IsOpen()) return;
    // The callback looks the home screen up when it runs instead of holding a pointer to this one.
    panel->returnOnBack = [] {
        if (auto* home = Home::Instance.Get()) home->ReturnFromPanel();
    };
    Deactive();
}

void Home::PlayNow() {
    if (isStarted) return;
    isStarted = true;
    level = Unlocked();
    if (Play::Current().randomLevels)
        if (auto* gc = GameController::Instance.Get()) level = gc->RandomLevelIndex();
    PlayFromMenu(level, GameMode::ReverOroz);
}

void Home::PlayChallenge(int challenge) {
    // The number arrives from a bound button, so it is checked before it is cast to a mode.
    if (!IsMode(challenge)) return;
    auto mode = static_cast<GameMode>(challenge);
    // Called before the heart count is read below. With no heart left the heart panel opens and no
    // level starts.
    if (auto* gc = GameController::Instance.Get()) gc->CheckHeart();
    if (PrefInfo::GetHeart() <= 0) {
        if (auto* hearts = HeartPanel::Instance.Get()) hearts->SetUp();
        return;
    }
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(PrefInfo::GetTotalUnlockedLevel(mode), mode, true);
    StopMusic();
}

void Home::OnClickSelectLevel() {
    auto* list = SelectLevelPanel::Instance.Get();
    if (!list) return;
    list->SetUp(GameMode::ReverOroz);
    HideBehind(list);
}

void Home::OnClickIQMode() {
    auto* packs = IQPackPanel::Instance.Get();
    // The gate is the first entry of the pack panel's unlock list, or 30 without one. At 30, a
    // player with level 29 unlocked gets the message and one with level 30 gets the packs; test
    // builds skip the gate.
    int firstGate = packs && !packs->unlockPack.empty() ? packs->unlockPack[0] : 30;
    if (IsTestBuild() || Unlocked() >= firstGate) {
        if (!packs) return;
        packs->Show();
        HideBehind(packs);
        return;
    }
    isHome = true;
    MessagePanel::ShowMessage(eng::Localization::Get("/Common/UnlockIQMode") + " " + std::to_string(firstGate));
}

void Home::OnClickDailyRewardBtn() {
    if (auto* gift = UIDailyGiftPanel::Instance.Get()) {
        gift->SetUp();
        HideBehind(gift);
    }
}

void Home::OnClickShopSkin() {
    if (auto* shop = CoinShopPanel::Instance.Get()) {
        shop->SetUp();
        HideBehind(shop);
    }
}

void Home::OnClickSkinShop() {
    if (auto* skins = ShopPanel::Instane.Get()) {
        skins->SetUp();
        HideBehind(skins);
    }
}

void Home::OnClickChallengeList(int mode) {
    auto* list = LevelChallengePanel::Instance.Get();
    if (!list || !IsMode(mode)) return;
    list->SetUp(static_cast<GameMode>(mode));
    HideBehind(list);
}

void Home::OnClickSetting() {
    if (auto* settings = SettingPanel::Instance.Get()) {
        settings->SetUp();
        HideBehind(settings);
    }
}

void Home::ShowComingSoonIQ() {
    MessagePanel::ShowMessage(eng::Localization::Get("/Common/AvailableNextUpdateText"));
}

// Erasing takes two presses within CLEAR_CONFIRM_SECONDS. The first stores its time and asks for
// confirmation; the second erases. A press after the window counts as a first one again, and -1
// means that none is pending.
void Home::ClearALl() {
    if (!IsTestBuild()) {
        eng::Log("HOME: erasing the store is for test builds only");
        return;
    }
    double now = eng::Time::realtimeAsDouble();
    if (clearArmedAt_ < 0 || now - clearArmedAt_ > CLEAR_CONFIRM_SECONDS) {
        clearArmedAt_ = now;
        MessagePanel::ShowMessage(eng::Localization::Get("/Home/ClearAllConfirm"));
        return;
    }
    clearArmedAt_ = -1;
    eng::Log("HOME: the whole store is erased");
    eng::Prefs::DeleteAll();
}

void Home::SetTimerHome() {
    if (!widgets::IsVisible(homeCountdownText ? eng::Ref<eng::GameObject>(widgets::ObjectOf(homeCountdownText))
                                              : nullptr))
        return;
    // Replaces the running countdown, so repeated setups do not leave several routines writing the
    // same label.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(MidnightCountdown());
}

// Reads the clock anew each second instead of subtracting, so inexact waits do not add up. The
// outer loop has no wait of its own: NextMidnight must return a time still ahead, or the routine
// would spin without yielding.
eng::Routine Home::MidnightCountdown() {
    for (;;) {
        nextDay = rules::NextMidnight(eng::clock::Current().Now());
        for (;;) {
            std::string left = rules::CountdownText(eng::clock::Current().Now(), nextDay);
            if (left.empty()) break;  // midnight passed: count down to the next one
            widgets::SetText(homeCountdownText, left);
            co_await eng::WaitRealtime(1);
        }
    }
}

void Home::Bind(eng::ClassBuilder<Home>& b) {
    b.Field("notiHome", &Home::notiHome)
        .Field("levelText", &Home::levelText)
        .Field("homeCountdownText", &Home::homeCountdownText)
        .Method("PlayNow", &Home::PlayNow)
        .Method("PlayChallenge", &Home::PlayChallenge)
        .Method("OnClickSelectLevel", &Home::OnClickSelectLevel)
        .Method("OnClickIQMode", &Home::OnClickIQMode)
        .Method("OnClickDailyRewardBtn", &Home::OnClickDailyRewardBtn)
        .Method("OnClickShopSkin", &Home::OnClickShopSkin)
        .Method("OnClickSetting", &Home::OnClickSetting)
        .Method("OnClickChallengeList", &Home::OnClickChallengeList)
        .Method("OnClickSkinShop", &Home::OnClickSkinShop)
        .Method("ShowComingSoonIQ", &Home::ShowComingSoonIQ)
        .Method("ClearALl", &Home::ClearALl);
}

}  // namespace game
