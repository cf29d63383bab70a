/*
 * Fills and animates the win screen, then hands control back to the game controller when the
 * player picks a way out. SetUp gathers the facts of the won level, lets rules::WinButtonsFor
 * decide what to show, passes the decision to Apply and starts two routines, one for the IQ
 * count-up and one for the delayed coins. The exits take the canClick flag first, then show the
 * coins, close the panel and start or leave a level. The controller's currentEarnedCoin is shared
 * state: SkipEndGame zeroes it, so timer and buttons can both call it.
 */
#include "game/ui/ResultPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardEffect.h"
#include "game/effects/EffectManager.h"
#include "game/panels/BackButtonController.h"
#include "game/services/ScreenServices.h"
#include "game/ui/IQPackPanel.h"

namespace game {
namespace {
// The value is cut, not rounded, so 12.349 shows as 12.34.
std::string IqText(double value) {
    return eng::Localization::Get("/Result/IQ") + rules::TruncateTwoDecimals(value);
}

}  // namespace

void ResultPanel::PostInit() {
    Instance = this;
    hintStock_ = Listen<HintStockChanged>(
        [this](const HintStockChanged& e) { ShowHintStock(PrefInfo::PanelHintText(e.stock)); });
}

void ResultPanel::SetUp(int, long) {
    auto* gc = GameController::Instance.Get();
    GameMode mode = Play::Current().mode;
    int level = Play::Current().level;

    widgets::SetText(totalHintText, PrefInfo::PanelHintText(PrefInfo::TotalHint()));
    RequestInterstitial();
    Play::Current().Thaw();
    SetCanTap(false);
    widgets::SetInteractable(getMoreHintBtn, true);

    widgets::SetLocalizedText(levelText, rules::LevelCaption(level));
    // Read before SkipEndGame can set the amount to zero; the label then keeps the full sum while
    // the coins fly.
    widgets::SetText(earnedCoinText, "+" + std::to_string(gc ? gc->currentEarnedCoin : 0));
    canClick = true;
    Active();
    widgets::SetLocalizedText(normalLevelTextSmall, rules::LevelCaption(NormalLevel()));
    widgets::SetLocalizedText(normalLevelTextBig, rules::LevelCaption(NormalLevel()));

    PlaySfx(SFX::firework, 0.5f);
    if (auto* effects = EffectManager::Instance.Get()) effects->PlayFireWork();

    rules::WinFacts facts;
    facts.mode = mode;
    facts.level = level;
    facts.usingAds = PrefInfo::IsUsingAd() && !IsNoAdsBuild();
    facts.unlockedNormal = PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz);
    if (mode == GameMode::ReverOroz) {
        bool isFirst = false;
        // The row is -1 when this level opens no challenge; otherwise it is one below the GameMode
        // value, so row 0 stands for mode 1.
        facts.challengeRow = Controller::IsAtUnlockLevel(level, isFirst);
        if (facts.challengeRow != -1) {
            auto m = static_cast<GameMode>(facts.challengeRow + 1);
            // The unlocked count includes the level still to be played, hence the minus one. With
            // a limit of 8 levels, a count of 8 gives 7 < 8 and the offer stands; 9 gives 8 < 8
            // and it is dropped.
            facts.challengeHasOpenLevels =
                PrefInfo::GetTotalUnlockedLevel(m) - 1 < std::min(Controller::GetMaxLevel(m), TotalLevels(m));
        }
    }
    if (mode == GameMode::iqPack && gc) {
        facts.iqPack = gc->currentIQPack;
        if (auto* packs = IQPackPanel::Instance.Get()) {
            facts.packsAvailable = packs->totalPackAvalble;
            size_t next = static_cast<size_t>(gc->currentIQPack + 1);
            // The threshold belongs to the pack after the current one. Past the end of unlockPack
            // it becomes 0 instead of an out-of-range read.
            facts.nextPackThreshold = next < packs->unlockPack.size() ? packs->unlockPack[next] : 0;
        }
    }
    rules::WinButtons shown = rules::WinButtonsFor(facts);
    Apply(shown);
    if (shown.packComplete && gc) PrefInfo::SetInt(prefkey::CompletePack, 1, std::to_string(gc->currentIQPack));
    StartRoutine(IQDisplay());
    StartRoutine(CollectCoins());
}

// Writes both outcomes, shown and hidden, for the widgets it handles, so a button from the
// previous opening cannot linger.
void ResultPanel::Apply(const rules::WinButtons& b) {
    widgets::SetVisible(homeTopBtn, b.homeTop);
    for (auto& o : activeNormalMode) widgets::SetVisible(o, b.normalModeObjects);
    for (auto& o : activeIQMode) widgets::SetVisible(o, b.iqModeObjects);
    eng::Ref<eng::GameObject> hintObject =
        getMoreHintBtn ? eng::Ref<eng::GameObject>(widgets::ObjectOf(getMoreHintBtn)) : nullptr;
    widgets::SetVisible(hintObject, b.hintForVideo);
    widgets::SetVisible(nextLevelBtn, b.nextLevel);
    widgets::SetVisible(homeBtn, b.home);
    widgets::SetVisible(replayBtn, b.replay);
    widgets::SetVisible(playNextPackIQ, b.playNextPack);
    widgets::SetVisible(playNormalSmall, b.playNormalSmall);
    widgets::SetVisible(playNormalBig, b.playNormalBig);
    widgets::SetVisible(playChallengeSmall, b.challengeOffer);
    widgets::SetVisible(noti, b.noti);
    if (b.noti) {
        // A threshold above 0 is announced as the number that opens the next pack; otherwise the
        // all-complete text is used.
        widgets::SetLocalizedText(notiIQText, b.notiThreshold > 0 ? eng::Localization::Get("/Result/NewPack") + " " +
                                                                        std::to_string(b.notiThreshold) + "!"
                                                                  : eng::Localization::Get("/Result/CompleteAllPack"));
    }
    if (b.challengeOffer) {
        widgets::SetLocalizedText(newChallengeLevelText,
                                  Controller::MODE_NAMES[static_cast<size_t>(b.offeredMode)] + "-" +
                                      eng::Localization::Get("/Result/NewLevelsAreUnlockedText"));
        // offeredMode indexes MODE_NAMES directly, while iconList starts one lower: mode 1 uses
        // icon 0. If the list is too short, the sprite is left as it was.
        size_t icon = static_cast<size_t>(b.offeredMode - 1);
        if (icon < iconList.size()) widgets::SetSprite(modeIcon, iconList[icon], true);
    }
}

// Counts the score up, then pulses the label. Each frame closes a tenth of the remaining gap: a
// score of 100 goes 10, 19, 27.1 and so on until it is within 1. A score of 1 or less skips the
// count.
eng::Routine ResultPanel::IQDisplay() {
    double iq = PrefInfo::GetIQ();
    double a = 0;
    while (a < iq - 1) {
        a = 0.1 * iq + 0.9 * a;
        std::string shown = IqText(a);
        widgets::SetText(iqText, shown);
        widgets::SetText(iqText2, shown);
        co_await eng::NextFrame();
    }
    widgets::SetText(iqText, IqText(iq));
    eng::Transform* t = widgets::TransformOf(iqText);
    if (!t) co_return;
    constexpr double PI = 3.14159265358979323846;
    // One full sine wave in about 40 frames: the scale rises to about 1.14, falls to about 0.86
    // and returns. The reset after the loop removes any remainder.
    for (double s = 0; s < 2 * PI; s += PI / 20) {
        float k = static_cast<float>(1 + std::sin(s) / 7);
        t->SetLocalScale({k, k, 1});
        co_await eng::NextFrame();
    }
    t->SetLocalScale({1, 1, 1});
}

// If a button was quicker than the delay, SkipEndGame finds zero coins and returns.
eng::Routine ResultPanel::CollectCoins() {
    co_await eng::WaitRealtime(COLLECT_DELAY);
    SkipEndGame();
}

bool ResultPanel::TakeClick() {
    if (!canClick) return false;
    canClick = false;
    return true;
}

// The order counts: the coins start from earnedCoinText, so they are shown before the panel
// closes, and before NextLevel can touch the controller's coin count. Retry follows the same
// steps.
void ResultPanel::Next() {
    if (!TakeClick()) return;
    SkipEndGame();
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->NextLevel();
    PlaySfx(SFX::clickSFX, 1);
}

void ResultPanel::Retry() {
    if (!TakeClick()) return;
    SkipEndGame();
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->Retry();
    PlaySfx(SFX::clickSFX, 1);
}

void ResultPanel::OnBack() {
    ToHome();
}

void ResultPanel::ToHome() {
    if (!TakeClick()) return;
    SkipEndGame();
    PlaySfx(SFX::clickSFX, 1);
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->Close();
    RequestInterstitial();
}

void ResultPanel::Close() {
    if (auto* back = BackButtonController::Instance.Get(); back && !back->canBack) back->SetBack();
    OnClose.Raise();
    Panel::Close();
}

void ResultPanel::SkipEndGame() {
    auto* gc = GameController::Instance.Get();
    if (!gc || gc->currentEarnedCoin == 0) return;
    int amount = gc->currentEarnedCoin;
    gc->currentEarnedCoin = 0;  // shown: a second call shows nothing
    // The coins were stored with the win; the counter counts them in as they land (all at once
    // when there is no fly-in).
    auto* coins = CoinManager::Instance.Get();
    if (coins) coins->ShowStored(amount);
    auto* effect = RewardEffect::Instance.Get();
    // At most COIN_ICONS icons fly, but the whole amount goes with them: 25 coins fly as 10 icons,
    // 4 coins as 4. When no flight starts, nothing lands later, so CoinsArrived must be called
    // right away or the counter would stay behind.
    bool flying = effect && effect->SetUp(std::min(amount, COIN_ICONS), widgets::TransformOf(earnedCoinText), false, 0,
                                          0, 0, amount);
    if (coins && !flying) coins->CoinsArrived(amount);
}

// The hint is given before the video starts, so it does not depend on the outcome. Test builds get
// it without a video.
void ResultPanel::WatchAds() {
    OnReward();
    if (!IsTestBuild()) ShowVideoIgnoringResult("1 hint");
}

void ResultPanel::OnReward() {
    // Allows one hint per opening; SetUp enables the button again.
    widgets::SetInteractable(getMoreHintBtn, false);
    if (auto* effect = RewardEffect::Instance.Get())
        effect->SetUp(1, widgets::TransformOf(earnedCoinText), true, 1, 0, 1);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sound->GetCoinClip(), 0.85f);
    PrefInfo::SetHint(1);
}

void ResultPanel::PlayNormalMode() {
    if (!TakeClick()) return;
    SkipEndGame();
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->SetUp(NormalLevel(), GameMode::ReverOroz);
}

void ResultPanel::PlayChallengeMode() {
    if (!TakeClick()) return;
    SkipEndGame();
    Close();
    // The row is worked out again from the level in Play, not kept from SetUp, so that level must
    // still be the won one here.
    bool isFirst = false;
    int c = Controller::IsAtUnlockLevel(Play::Current().level, isFirst);
    auto* gc = GameController::Instance.Get();
    if (c != -1 && gc) {
        auto m = static_cast<GameMode>(c + 1);
        gc->SetUp(PrefInfo::GetTotalUnlockedLevel(m), m);
    }
}

void ResultPanel::PlayNextPack() {
    if (!TakeClick()) return;
    SkipEndGame();
    auto* gc = GameController::Instance.Get();
    // Packs count from zero and hold ten levels: raising the index from 1 to 2 starts level 10 * 2
    // + 1 = 21. The index must go up before the level number is computed.
    if (gc) gc->currentIQPack += 1;
    Close();
    if (gc) gc->SetUp(10 * gc->currentIQPack + 1, GameMode::iqPack);
}

void ResultPanel::Share() {
    eng::Log("SHARE");
}

// Ignores its argument and builds the text from the level in Play.
void ResultPanel::ChangeWinText(const std::string&) {
    widgets::SetLocalizedText(winText,
                              eng::Localization::Get("/EndGame/Level") + std::to_string(Play::Current().level));
}

void ResultPanel::ShowHintStock(const std::string& text) {
    widgets::SetText(totalHintText, text);
}

void ResultPanel::Bind(eng::ClassBuilder<ResultPanel>& b) {
    b.Base<Panel>()
        .Field("totalHintText", &ResultPanel::totalHintText)
        .Field("levelText", &ResultPanel::levelText)
        .Field("earnedCoinText", &ResultPanel::earnedCoinText)
        .Field("newChallengeLevelText", &ResultPanel::newChallengeLevelText)
        .Field("normalLevelTextSmall", &ResultPanel::normalLevelTextSmall)
        .Field("normalLevelTextBig", &ResultPanel::normalLevelTextBig)
        .Field("iqText", &ResultPanel::iqText)
        .Field("iqText2", &ResultPanel::iqText2)
        .Field("winText", &ResultPanel::winText)
        .Field("notiIQText", &ResultPanel::notiIQText)
        .Field("getMoreHintBtn", &ResultPanel::getMoreHintBtn)
        .Field("activeNormalMode", &ResultPanel::activeNormalMode)
        .Field("activeIQMode", &ResultPanel::activeIQMode)
        .Field("noti", &ResultPanel::noti)
        .Field("playNormalBig", &ResultPanel::playNormalBig)
        .Field("playNormalSmall", &ResultPanel::playNormalSmall)
        .Field("playNextPackIQ", &ResultPanel::playNextPackIQ)
        .Field("replayBtn", &ResultPanel::replayBtn)
        .Field("homeBtn", &ResultPanel::homeBtn)
        .Field("nextLevelBtn", &ResultPanel::nextLevelBtn)
        .Field("homeTopBtn", &ResultPanel::homeTopBtn)
        .Field("playChallengeSmall", &ResultPanel::playChallengeSmall)
        .Field("modeIcon", &ResultPanel::modeIcon)
        .Field("iconList", &ResultPanel::iconList)
        .Method("Next", &ResultPanel::Next)
        .Method("Retry", &ResultPanel::Retry)
        .Method("ToHome", &ResultPanel::ToHome)
        .Method("SkipEndGame", &ResultPanel::SkipEndGame)
        .Method("WatchAds", &ResultPanel::WatchAds)
        .Method("PlayNormalMode", &ResultPanel::PlayNormalMode)
        .Method("PlayChallengeMode", &ResultPanel::PlayChallengeMode)
        .Method("PlayNextPack", &ResultPanel::PlayNextPack)
        .Method("Share", &ResultPanel::Share);
}

}  // namespace game
